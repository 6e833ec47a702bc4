#include "pin/pinlook.h"

#include <QGuiApplication>

namespace shotengine::pinlook {

bool translucentWindows() {
  // Asked on every paint of a frame or bubble; the platform stays for the process's life.
  static const bool translucent = [] {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("windows") || platform == QLatin1String("cocoa") ||
           platform.startsWith(QLatin1String("wayland"));
  }();
  return translucent;
}

}  // namespace shotengine::pinlook
