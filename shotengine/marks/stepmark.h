#ifndef SHOTENGINE_STEPMARK_H
#define SHOTENGINE_STEPMARK_H

#include "marks/mark.h"

namespace shotengine {

// A numbered step: a filled circle of the style's colour with its number in it, centred where the
// pointer was released (a click places it, a drag carries it). The number is its place among the
// step marks that exist, so it follows undo; MarkStack sets it when it paints.
class StepMark : public StyledMark {
 public:
  using StyledMark::StyledMark;

  void press(const QPointF& point) override;
  void move(const QPointF& point, Qt::KeyboardModifiers modifiers) override;
  void release(const QPointF& point) override;
  void paint(QPainter& painter) const override;
  std::unique_ptr<Mark> clone() const override { return std::make_unique<StepMark>(*this); }
  QRectF boundingRect() const override;
  bool isEmpty() const override { return !placed_; }
  void translate(const QPointF& delta) override { centre_ += delta; }
  ToolKind kind() const override { return ToolKind::Step; }

  void setNumber(int number) { number_ = number; }
  int number() const { return number_; }
  // The circle's radius in device pixels: it grows with the style's size.
  qreal radius() const { return 10 + 2 * penWidth(); }

 private:
  QPointF centre_;
  bool placed_ = false;
  int number_ = 1;
};

}  // namespace shotengine

#endif  // SHOTENGINE_STEPMARK_H
