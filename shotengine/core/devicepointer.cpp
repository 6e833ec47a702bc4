/*
 * Shifts the pointer through the primary screen's platform cursor, and does nothing when there is
 * no screen or no cursor.
 */
#include "core/devicepointer.h"

#include <QGuiApplication>
#include <QScreen>

#include <qpa/qplatformcursor.h>
#include <qpa/qplatformscreen.h>

namespace shotengine {

void moveDevicePointerBy(const QPoint& delta) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  QPlatformCursor* cursor = screen ? screen->handle()->cursor() : nullptr;
  if (cursor) {
    cursor->setPos(cursor->pos() + delta);
  }
}

}  // namespace shotengine
