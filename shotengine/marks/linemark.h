#ifndef SHOTENGINE_LINEMARK_H
#define SHOTENGINE_LINEMARK_H

#include "marks/dragmark.h"

namespace shotengine {

// A straight line from the press point to the pointer in the style's colour, as wide as the
// style's size, with round ends. Shift snaps its direction to a multiple of 45 degrees. Its two
// ends are its handles.
class LineMark : public DragMark {
 public:
  using DragMark::DragMark;

  void paint(QPainter& painter) const override;
  std::unique_ptr<Mark> clone() const override { return std::make_unique<LineMark>(*this); }
  ToolKind kind() const override { return ToolKind::Line; }
  QRectF boundingRect() const override;
  // Its two ends: the start, then the end.
  QList<QPointF> handles() const override { return {start(), end()}; }
  std::unique_ptr<Mark> reshaped(int index, const QPointF& delta) const override;

 protected:
  QPointF constrain(const QPointF& point) const override;
};

}  // namespace shotengine

#endif  // SHOTENGINE_LINEMARK_H
