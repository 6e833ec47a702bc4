// The window list on Windows: EnumWindows walks the top-level windows from the top of the
// z-order down. Invisible, minimised, cloaked (on another virtual desktop, or a suspended store
// app) and tool windows are left out; the rectangle is the visible frame that DWM draws
// (DWMWA_EXTENDED_FRAME_BOUNDS), without the invisible resize borders of GetWindowRect. A
// per-monitor DPI aware process (Qt makes itself one) gets both in device pixels.
#include <windows.h>

#include <dwmapi.h>

#include <algorithm>

#include "windowpick/nativewindows.h"

namespace shotengine::native {
namespace {

struct Walk {
  const std::vector<std::uintptr_t>* excluded;
  std::vector<NativeWindow> topFirst;
};

bool isCloaked(HWND window) {
  DWORD cloaked = 0;
  return SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_CLOAKED, &cloaked, sizeof cloaked)) &&
         cloaked != 0;
}

bool isPickable(HWND window) {
  const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  return IsWindowVisible(window) && !IsIconic(window) && (exStyle & WS_EX_TOOLWINDOW) == 0 &&
         !isCloaked(window);
}

bool frameOf(HWND window, RECT& frame) {
  return SUCCEEDED(
             DwmGetWindowAttribute(window, DWMWA_EXTENDED_FRAME_BOUNDS, &frame, sizeof frame)) ||
         GetWindowRect(window, &frame);
}

BOOL CALLBACK visit(HWND window, LPARAM data) {
  Walk& walk = *reinterpret_cast<Walk*>(data);
  const auto id = reinterpret_cast<std::uintptr_t>(window);
  RECT frame{};
  if (std::find(walk.excluded->begin(), walk.excluded->end(), id) == walk.excluded->end() &&
      isPickable(window) && frameOf(window, frame) && frame.right > frame.left &&
      frame.bottom > frame.top) {
    walk.topFirst.push_back(
        {id, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top});
  }
  return TRUE;
}

}  // namespace

std::vector<NativeWindow> visibleTopLevelWindows(const std::vector<std::uintptr_t>& excluded) {
  Walk walk{&excluded, {}};
  EnumWindows(visit, reinterpret_cast<LPARAM>(&walk));
  return {walk.topFirst.rbegin(), walk.topFirst.rend()};
}

}  // namespace shotengine::native
