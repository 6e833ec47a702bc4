#ifndef VANTU_IMIRRORDATACB_H
#define VANTU_IMIRRORDATACB_H

#include "vantu/VantuExport.h"

namespace vantu {

// Receives data from a running mirror. The SDK may call it from any of its threads once the
// callback is registered.
class VANTU_API IMirrorDataCB {
 public:
  virtual ~IMirrorDataCB() = default;
  virtual int OnMirrorData(int type, int param1, int param2) = 0;
};

}  // namespace vantu

#endif  // VANTU_IMIRRORDATACB_H
