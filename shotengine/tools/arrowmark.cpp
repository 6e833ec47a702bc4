#include "tools/arrowmark.h"

#include <QLineF>
#include <QPainter>
#include <QtMath>

namespace shotengine {

void ArrowMark::paint(QPainter& painter) const {
  if (isEmpty())
    return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(style().color);
  painter.drawPolygon(outline());
  painter.restore();
}

QRectF ArrowMark::boundingRect() const {
  // The outline is filled without a pen: one pixel of antialiasing around it.
  return outline().boundingRect().adjusted(-1, -1, 1, 1);
}

QPointF ArrowMark::constrain(const QPointF& point) const {
  const QLineF free(start(), point);
  QLineF snapped = free;
  snapped.setAngle(qRound(free.angle() / 45.0) * 45.0);
  return snapped.p2();
}

QPolygonF ArrowMark::outline() const {
  const QLineF line(start(), end());
  const qreal length = line.length();
  if (length <= 0)
    return QPolygonF();
  const qreal width = strokeWidth();
  // The head is about four widths long; on an arrow shorter than its head the head shrinks.
  const qreal headLength = qMin(4.0 * width + 8.0, length);
  const qreal headScale = headLength / (4.0 * width + 8.0);
  const qreal headHalfWidth = (2.0 * width + 4.0) * headScale;
  const qreal shaftHalfWidth = qMin(width / 2.0, headHalfWidth * 0.6);
  const qreal tailHalfWidth = shaftHalfWidth * 0.3;
  // Where the shaft meets the head: inside the head, so the barbs sweep back.
  const qreal notchDistance = headLength * 0.75;

  const QPointF along = (end() - start()) / length;
  const QPointF across(-along.y(), along.x());
  const QPointF tip = end();
  const QPointF base = tip - along * headLength;
  const QPointF notch = tip - along * notchDistance;
  return QPolygonF({start() + across * tailHalfWidth, notch + across * shaftHalfWidth,
                    base + across * headHalfWidth, tip, base - across * headHalfWidth,
                    notch - across * shaftHalfWidth, start() - across * tailHalfWidth});
}

}  // namespace shotengine
