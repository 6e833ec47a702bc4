#include "svgicon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace shotengine {

QPixmap svgIcon(const QString& path, const QSize& logicalSize, qreal ratio) {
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
