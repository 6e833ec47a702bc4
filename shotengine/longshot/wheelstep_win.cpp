#include <windows.h>

#include "longshot/wheelstep.h"

namespace shotengine::native {

bool wheelStepDown(int x, int y) {
  if (!SetCursorPos(x, y)) {
    return false;
  }
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_WHEEL;
  input.mi.mouseData = static_cast<DWORD>(-WHEEL_DELTA);
  return SendInput(1, &input, sizeof(input)) == 1;
}

}  // namespace shotengine::native
