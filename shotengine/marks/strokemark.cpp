#include "marks/strokemark.h"

#include <QLineF>
#include <QPen>

namespace shotengine {

namespace {

// Points closer than this to the previous one (device pixels) add nothing visible.
constexpr qreal kMinimumStep = 1.0;

}  // namespace

void StrokeMark::press(const QPointF& point) {
  pointCount_ = 1;
  last_ = point;
  smooth_ = QPainterPath(point);
  path_ = smooth_;
}

void StrokeMark::move(const QPointF& point, Qt::KeyboardModifiers) {
  append(point);
}

void StrokeMark::release(const QPointF& point) {
  append(point);
}

void StrokeMark::translate(const QPointF& delta) {
  last_ += delta;
  smooth_.translate(delta);
  path_.translate(delta);
}

QRectF StrokeMark::boundingRect() const {
  if (pointCount_ == 0)
    return QRectF();
  // Half the pen around the curve's control points (the curve stays inside their hull), and one
  // pixel of antialiasing.
  const qreal margin = strokeWidth() / 2.0 + 1.0;
  return path_.controlPointRect().adjusted(-margin, -margin, margin, margin);
}

QPen StrokeMark::pen(const QBrush& brush) const {
  return QPen(brush, strokeWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void StrokeMark::append(const QPointF& point) {
  if (pointCount_ == 0 || QLineF(last_, point).length() < kMinimumStep)
    return;
  // Each new point turns the previous one into the control point of the next quadratic segment.
  if (pointCount_ >= 2)
    smooth_.quadTo(last_, (last_ + point) / 2.0);
  else
    smooth_.lineTo((last_ + point) / 2.0);
  ++pointCount_;
  last_ = point;
  path_ = smooth_;
  path_.lineTo(point);
}

}  // namespace shotengine
