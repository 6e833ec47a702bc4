#ifndef CASTPROBE_CMIRRORDATACB_H
#define CASTPROBE_CMIRRORDATACB_H

#include "vantu/IMirrorDataCB.h"

// Accepts whatever the SDK delivers and ignores it.
class CMirrorDataCB : public vantu::IMirrorDataCB {
 public:
  ~CMirrorDataCB() override;
  int OnMirrorData(int type, int param1, int param2) override;
};

#endif  // CASTPROBE_CMIRRORDATACB_H
