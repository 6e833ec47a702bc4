/*
 * Draws an unfilled rectangle whose square caps and miter joins keep the corners sharp, and
 * derives its bounds from the same crispRect() it paints.
 */
#include "tools/rectanglemark.h"

#include <QPainter>

namespace shotengine {

void RectangleMark::paint(QPainter& painter) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(style().color, strokeWidth(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(crispRect());
  painter.restore();
}

QRectF RectangleMark::boundingRect() const {
  return withStrokeMargin(crispRect());
}

}  // namespace shotengine
