#ifndef VANTUCORE_SRC_HOOKS_H
#define VANTUCORE_SRC_HOOKS_H

#include <string>

#include "vantu/IMirror.h"

// The two builds of the library differ only here: the shipped one answers every call with
// success, the scripted one records each call and answers what its test asked for.
namespace vantu::hooks {

// Called on entry of every operation with the operation's name and its arguments as one line.
MIRROR_RETURN_TYPE_EM Answer(const std::string& name, const std::string& call);

// Called once mirroring has started, with the registered callback (may be null).
void MirrorStarted(IMirrorDataCB* callback);

}  // namespace vantu::hooks

#endif  // VANTUCORE_SRC_HOOKS_H
