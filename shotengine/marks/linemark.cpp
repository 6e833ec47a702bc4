#include "marks/linemark.h"

#include <QLineF>
#include <QPainter>

namespace shotengine {

namespace {

// A point on the pixel grid for a pen of `width`: on a pixel's centre for an odd width, on a
// pixel's corner for an even one, so a horizontal or vertical line covers whole pixels.
QPointF crisp(const QPointF& point, int width) {
  const QPointF corner(qRound(point.x()), qRound(point.y()));
  return width % 2 ? corner + QPointF(0.5, 0.5) : corner;
}

}  // namespace

void LineMark::paint(QPainter& painter) const {
  if (isEmpty())
    return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(style().color, penWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawLine(QLineF(crisp(start(), penWidth()), crisp(end(), penWidth())));
  painter.restore();
}

QRectF LineMark::boundingRect() const {
  // The round ends reach half the pen past the ends, a pixel of antialiasing and the half pixel
  // of the grid beyond that.
  const qreal margin = penWidth() / 2.0 + 2.0;
  return QRectF(start(), end()).normalized().adjusted(-margin, -margin, margin, margin);
}

std::unique_ptr<Mark> LineMark::reshaped(int index, const QPointF& delta) const {
  std::unique_ptr<Mark> copy = clone();
  static_cast<LineMark*>(copy.get())
      ->setEnds(index == 0 ? start() + delta : start(), index == 1 ? end() + delta : end());
  return copy;
}

QPointF LineMark::constrain(const QPointF& point) const {
  const QLineF free(start(), point);
  QLineF snapped = free;
  snapped.setAngle(qRound(free.angle() / 45.0) * 45.0);
  return snapped.p2();
}

}  // namespace shotengine
