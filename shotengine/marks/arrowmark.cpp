#include "marks/arrowmark.h"

#include <QLineF>
#include <QPainter>

namespace shotengine {

void ArrowMark::paint(QPainter& painter) const {
  if (isEmpty())
    return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (style().outlinedHead) {
    painter.setPen(QPen(style().color, penWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(strokes());
  } else {
    painter.setPen(Qt::NoPen);
    painter.setBrush(style().color);
    painter.drawPolygon(outline());
  }
  painter.restore();
}

QRectF ArrowMark::boundingRect() const {
  if (style().outlinedHead) {
    // Half the pen around the path and one pixel of antialiasing.
    const qreal margin = penWidth() / 2.0 + 1.0;
    return strokes().boundingRect().adjusted(-margin, -margin, margin, margin);
  }
  // The outline is filled without a pen: one pixel of antialiasing around it.
  return outline().boundingRect().adjusted(-1, -1, 1, 1);
}

ArrowMark::Head ArrowMark::head() const {
  const qreal length = QLineF(start(), end()).length();
  if (length <= 0)
    return Head();
  const qreal width = penWidth();
  // The head is about four widths long; on an arrow shorter than its head the head shrinks.
  const qreal fullLength = 4.0 * width + 8.0;
  const qreal headLength = qMin(fullLength, length);
  const QPointF along = (end() - start()) / length;
  return {headLength, (2.0 * width + 4.0) * headLength / fullLength, along,
          QPointF(-along.y(), along.x())};
}

QPolygonF ArrowMark::outline() const {
  const Head h = head();
  if (h.length <= 0)
    return QPolygonF();
  const qreal shaftHalfWidth = qMin(penWidth() / 2.0, h.halfWidth * 0.6);
  const qreal tailHalfWidth = shaftHalfWidth * 0.3;
  // Where the shaft meets the head: inside the head, so the barbs sweep back.
  const qreal notchDistance = h.length * 0.75;
  const QPointF tip = end();
  const QPointF base = tip - h.along * h.length;
  const QPointF notch = tip - h.along * notchDistance;
  return QPolygonF({start() + h.across * tailHalfWidth, notch + h.across * shaftHalfWidth,
                    base + h.across * h.halfWidth, tip, base - h.across * h.halfWidth,
                    notch - h.across * shaftHalfWidth, start() - h.across * tailHalfWidth});
}

QPainterPath ArrowMark::strokes() const {
  const Head h = head();
  QPainterPath path;
  if (h.length <= 0)
    return path;
  const QPointF tip = end();
  const QPointF base = tip - h.along * h.length;
  path.moveTo(start());
  path.lineTo(tip);
  path.moveTo(base + h.across * h.halfWidth);
  path.lineTo(tip);
  path.lineTo(base - h.across * h.halfWidth);
  return path;
}

}  // namespace shotengine
