#ifndef SHOTENGINE_OVALMARK_H
#define SHOTENGINE_OVALMARK_H

#include "marks/dragmark.h"

namespace shotengine {

// An ellipse outline inscribed in the dragged rectangle, filled when the style is; Shift makes
// it a circle.
class OvalMark : public DragMark {
 public:
  using DragMark::DragMark;

  void paint(QPainter& painter) const override;
  std::unique_ptr<Mark> clone() const override { return std::make_unique<OvalMark>(*this); }
  ToolKind kind() const override { return ToolKind::Oval; }
};

}  // namespace shotengine

#endif  // SHOTENGINE_OVALMARK_H
