#ifndef SHOTENGINE_STROKEMARK_H
#define SHOTENGINE_STROKEMARK_H

#include <QPainterPath>

#include "marks/mark.h"

namespace shotengine {

// A mark that follows the pointer: the brush, the highlighter and the mosaic. The points the
// pointer passed are joined by a smooth curve (quadratic segments through the midpoints), stroked
// with round caps and joins at strokeWidth().
class StrokeMark : public StyledMark {
 public:
  using StyledMark::StyledMark;

  void press(const QPointF& point) override;
  void move(const QPointF& point, Qt::KeyboardModifiers modifiers) override;
  void release(const QPointF& point) override;
  QRectF boundingRect() const override;
  // A click leaves a single point: nothing to keep.
  bool isEmpty() const override { return pointCount_ < 2; }
  void translate(const QPointF& delta) override;

 protected:
  // By default the style's size.
  virtual qreal strokeWidth() const { return penWidth(); }
  const QPainterPath& path() const { return path_; }
  // A round-capped, round-joined pen of strokeWidth() painting with `brush`.
  QPen pen(const QBrush& brush) const;

 private:
  void append(const QPointF& point);

  int pointCount_ = 0;
  QPointF last_;
  // The curve up to the midpoint of the last two points, and that curve plus a line to the last
  // point: the painted path ends at the pointer, so it follows without lag.
  QPainterPath smooth_;
  QPainterPath path_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_STROKEMARK_H
