#ifndef SHOTENGINE_DRAGMARK_H
#define SHOTENGINE_DRAGMARK_H

#include "marks/mark.h"

namespace shotengine {

// A mark defined by where the drag started and where it is now: the rectangle, the oval, the
// line, the arrow and the mosaic's area. Shift held while moving constrains the end point
// (constrain()).
class DragMark : public StyledMark {
 public:
  using StyledMark::StyledMark;

  void press(const QPointF& point) override;
  void move(const QPointF& point, Qt::KeyboardModifiers modifiers) override;
  void release(const QPointF& point) override;
  bool isEmpty() const override;
  void translate(const QPointF& delta) override;
  // The crisp rectangle with the stroke around it; the line has its own.
  QRectF boundingRect() const override;
  // The eight handles of the dragged rectangle; the line has its own.
  QList<QPointF> handles() const override;
  std::unique_ptr<Mark> reshaped(int index, const QPointF& delta) const override;

 protected:
  // The end point Shift gives for a pointer at `point`; by default the corner of a square.
  virtual QPointF constrain(const QPointF& point) const;

  QPointF start() const { return start_; }
  QPointF end() const { return end_; }
  // Sets both ends of a finished mark, as a reshaping copy does.
  void setEnds(const QPointF& start, const QPointF& end);
  // The rectangle spanned by start and end, its edges on pixel centres for an odd stroke width
  // and on pixel borders for an even one, so a straight stroke covers whole pixels.
  QRectF crispRect() const;
  // Sets an antialiased outline pen of the style's colour and width, and that colour as the
  // brush when the style is filled.
  void setOutlinePen(QPainter& painter, Qt::PenCapStyle cap, Qt::PenJoinStyle join) const;

 private:
  QPointF start_;
  QPointF end_;
  bool constrained_ = false;
};

}  // namespace shotengine

#endif  // SHOTENGINE_DRAGMARK_H
