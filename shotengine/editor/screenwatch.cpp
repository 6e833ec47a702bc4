/*
 * Ties one callback to Qt's signals for screens that come, go or change, with `context` as the
 * receiver that ends the connections.
 */
#include "editor/screenwatch.h"

#include <QGuiApplication>
#include <QScreen>

namespace shotengine {

void watchScreens(QObject* context, const std::function<void()>& changed) {
  QObject::connect(qGuiApp, &QGuiApplication::screenAdded, context, changed);
  QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, context, changed);
  for (const QScreen* screen : QGuiApplication::screens()) {
    // One change can emit several of these signals, so `changed` may run repeatedly for it.
    QObject::connect(screen, &QScreen::geometryChanged, context, changed);
    QObject::connect(screen, &QScreen::virtualGeometryChanged, context, changed);
    QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, context, changed);
    QObject::connect(screen, &QScreen::physicalDotsPerInchChanged, context, changed);
  }
}

}  // namespace shotengine
