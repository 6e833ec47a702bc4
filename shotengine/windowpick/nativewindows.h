#ifndef SHOTENGINE_NATIVEWINDOWS_H
#define SHOTENGINE_NATIVEWINDOWS_H

#include <cstdint>
#include <vector>

// The platform half of the window list, free of Qt so that each platform's file compiles on its
// own (the Windows form is checked with MinGW, where no Qt is at hand).
namespace shotengine::native {

// A top-level window: its native id (X window or HWND) and its outer rectangle, frame included,
// in device pixels of the virtual desktop.
struct Window {
  std::uintptr_t id;
  int x;
  int y;
  int width;
  int height;
};

// The top-level windows now shown, bottom first, without those whose id is in |excluded|.
// Empty when there is no desktop to ask.
std::vector<Window> visibleTopLevelWindows(const std::vector<std::uintptr_t>& excluded);

}  // namespace shotengine::native

#endif  // SHOTENGINE_NATIVEWINDOWS_H
