#ifndef SHOTENGINE_TEST_ROOTWINDOW_H
#define SHOTENGINE_TEST_ROOTWINDOW_H

#include <QImage>
#include <QRect>

#include <xcb/xcb.h>

namespace shotest {

// The root window of the X server in $DISPLAY, through a connection of this object's own (not
// Qt's), in X pixels, which are device pixels whatever scale factors Qt is given.
class RootWindow {
 public:
  RootWindow();
  ~RootWindow();
  RootWindow(const RootWindow&) = delete;
  RootWindow& operator=(const RootWindow&) = delete;

  bool isConnected() const { return connection_ != nullptr; }
  // Covers `area` of the root with a window showing `picture` (of the area's size) pixel for
  // pixel. The picture is the window's background, kept and drawn by the server itself, so it
  // shows without this process answering anything; it stays until this object goes. Windows
  // mapped later lie above it. False with a warning when the server's pixels are not 32-bit
  // little-endian words, as QImage::Format_RGB32 has them.
  bool showPicture(const QRect& area, const QImage& picture);
  // What the root shows in `area`, as Format_RGB32; null on failure.
  QImage grab(const QRect& area) const;
  // Where a window's corner is on the root; null on failure.
  QPoint positionOf(xcb_window_t window) const;

 private:
  bool pixelsAreRgb32() const;

  xcb_connection_t* connection_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
  xcb_window_t window_ = 0;
};

}  // namespace shotest

#endif  // SHOTENGINE_TEST_ROOTWINDOW_H
