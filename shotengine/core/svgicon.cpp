#include "svgicon.h"

#include <QPainter>
#include <QSvgRenderer>

// The engine's own icons live in this static library; nothing refers to their resource data, so
// it is registered by name.
static void registerOwnIcons() {
  Q_INIT_RESOURCE(icons);
}

namespace shotengine {

QPixmap svgIcon(const QString& path, const QSize& logicalSize, qreal ratio) {
  static const bool registered = (registerOwnIcons(), true);
  Q_UNUSED(registered);
  QPixmap pixmap(logicalSize * ratio);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(path);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  painter.end();
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

}  // namespace shotengine
