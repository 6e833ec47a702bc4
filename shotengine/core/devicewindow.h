#ifndef SHOTENGINE_DEVICEWINDOW_H
#define SHOTENGINE_DEVICEWINDOW_H

#include <QSize>

class QWindow;

namespace shotengine {

// Clips a created top-level window to its first `deviceSize` device pixels, counted from its
// corner in the windowing system's own pixels. Qt's window geometry and masks are logical and
// rounded; this one is exact, so a window of DesktopLayout::coveringGeometry() ends where its
// screen ends instead of covering a column of the next screen.
void clipWindowToDevice(QWindow* window, const QSize& deviceSize);

}  // namespace shotengine

#endif  // SHOTENGINE_DEVICEWINDOW_H
