#include "processsettings.h"

#include <QGuiApplication>

void applyProcessSettings() {
  // Qt's X11 plugin loads no GL integration at all; a user's own choice is left alone.
  if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
    qputenv("QT_XCB_GL_INTEGRATION", "none");
  }
  QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
}
