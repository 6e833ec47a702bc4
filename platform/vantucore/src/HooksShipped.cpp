/*
 * Ignores the call details, keeps no trace and never invokes the data callback.
 */
#include "Hooks.h"

namespace vantu::hooks {

MIRROR_RETURN_TYPE_EM Answer(const std::string&, const std::string&) {
  return MIRROR_RETURN_SUCCESS;
}

void MirrorStarted(IMirrorDataCB*) {}

}  // namespace vantu::hooks
