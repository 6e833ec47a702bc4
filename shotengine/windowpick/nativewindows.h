#ifndef SHOTENGINE_NATIVEWINDOWS_H
#define SHOTENGINE_NATIVEWINDOWS_H

#include <cstdint>
#include <vector>

// The platform half of the window list, free of Qt so that each platform's file builds and is
// tested on its own: the X11 form against a real X server (tests/shotengine/windowlist_test.cpp),
// the Windows form with MinGW and run under wine64 by scripts/check-windows
// (tests/windows/nativewindows_test.cpp).
#ifndef _WIN32
struct xcb_connection_t;
#endif

namespace shotengine::native {

// A top-level window: its native id (X window or HWND) and its outer rectangle, frame included,
// in device pixels of the virtual desktop.
struct NativeWindow {
  std::uintptr_t id;
  int x;
  int y;
  int width;
  int height;
};

// The top-level windows now shown, bottom first, without those whose id is in |excluded|.
#ifdef _WIN32
std::vector<NativeWindow> visibleTopLevelWindows(const std::vector<std::uintptr_t>& excluded);
#else
// Asked on |connection| (the application's own serves: every reply is read, and no error reaches
// its event queue) about the windows on |root|, each step's requests all sent before the first
// reply is read. Empty when the connection has failed.
std::vector<NativeWindow> visibleTopLevelWindows(xcb_connection_t* connection,
                                                 std::uint32_t root,
                                                 const std::vector<std::uintptr_t>& excluded);
#endif

}  // namespace shotengine::native

#endif  // SHOTENGINE_NATIVEWINDOWS_H
