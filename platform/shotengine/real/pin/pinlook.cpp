/*
 * Decides by Qt platform name whether windows may be translucent; the prefix test also accepts
 * names like wayland-egl.
 */
#include "pinlook.h"

#include <QGuiApplication>

namespace shotengine::pinlook {

bool translucentWindows() {
  const QString platform = QGuiApplication::platformName();
  return platform == QLatin1String("windows") || platform == QLatin1String("cocoa") ||
         platform.startsWith(QLatin1String("wayland"));
}

}  // namespace shotengine::pinlook
