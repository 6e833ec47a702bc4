/*
 * Returns 0 for each event, reading no argument and keeping no state.
 */
#include "CMirrorDataCB.h"

CMirrorDataCB::~CMirrorDataCB() {}

int CMirrorDataCB::OnMirrorData(int, int, int) {
  return 0;
}
