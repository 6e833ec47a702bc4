#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>
#include <QGuiApplication>
#include <QScreen>

#include "core/screenscale.h"

namespace shotengine::screenscale {

void applyToScreens() {
  static bool applied = false;
  if (!mayApply(QHighDpiScaling::isActive(), applied)) {
    return;
  }
  for (QScreen* screen : QGuiApplication::screens()) {
    // The platform screen's DPI is the system's; QScreen's is divided by any ratio set before.
    const QPlatformScreen* platform = screen->handle();
    const qreal ratio = platform ? ratioForDpi(platform->logicalDpi().first) : 1;
    if (!qFuzzyCompare(screen->devicePixelRatio(), ratio)) {
      QHighDpiScaling::setScreenFactor(screen, ratio);
      applied = true;
    }
  }
}

}  // namespace shotengine::screenscale
