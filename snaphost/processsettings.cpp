#include "processsettings.h"

#include <QGuiApplication>

void applyProcessSettings() {
  QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
}
