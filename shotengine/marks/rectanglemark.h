#ifndef SHOTENGINE_RECTANGLEMARK_H
#define SHOTENGINE_RECTANGLEMARK_H

#include "marks/dragmark.h"

namespace shotengine {

// A rectangle outline with sharp corners, filled when the style is; Shift makes it a square.
class RectangleMark : public DragMark {
 public:
  using DragMark::DragMark;

  void paint(QPainter& painter) const override;
  std::unique_ptr<Mark> clone() const override { return std::make_unique<RectangleMark>(*this); }
  ToolKind kind() const override { return ToolKind::Rectangle; }
};

}  // namespace shotengine

#endif  // SHOTENGINE_RECTANGLEMARK_H
