#include "core/devicewindow.h"

#include <qpa/qplatformwindow.h>
#include <QRegion>
#include <QWindow>

namespace shotengine {

void clipWindowToDevice(QWindow* window, const QSize& deviceSize) {
  if (QPlatformWindow* platform = window->handle()) {
    // The platform window's mask is in device pixels of the window.
    platform->setMask(QRegion(QRect(QPoint(0, 0), deviceSize)));
  }
}

}  // namespace shotengine
