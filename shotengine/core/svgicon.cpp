/*
 * Draws an SVG, from a path or from its contents, through one shared template.
 */
#include "core/svgicon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace shotengine {
namespace {

template <typename Source>
QPixmap rendered(const Source& source, const QSize& logicalSize, qreal ratio) {
  // A 20 by 20 icon at ratio 1.5 gets 30 by 30 pixels.
  QPixmap pixmap(logicalSize * ratio);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(source);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  painter.end();
  // Set after painting, so the painter works in plain device pixels.
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

}  // namespace

QPixmap svgIcon(const QString& path, const QSize& logicalSize, qreal ratio) {
  return rendered(path, logicalSize, ratio);
}

QPixmap svgIcon(const QByteArray& svg, const QSize& logicalSize, qreal ratio) {
  return rendered(svg, logicalSize, ratio);
}

}  // namespace shotengine
