/*
 * Draws an unfilled ellipse outline and reports its bounds; both start from crispRect(), so the
 * painted shape and the reported area stay in step.
 */
#include "tools/ovalmark.h"

#include <QPainter>

namespace shotengine {

void OvalMark::paint(QPainter& painter) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(style().color, strokeWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(crispRect());
  painter.restore();
}

QRectF OvalMark::boundingRect() const {
  return withStrokeMargin(crispRect());
}

}  // namespace shotengine
