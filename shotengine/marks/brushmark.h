#ifndef SHOTENGINE_BRUSHMARK_H
#define SHOTENGINE_BRUSHMARK_H

#include "marks/strokemark.h"

namespace shotengine {

// A freehand line in the style's colour, as wide as the style's size.
class BrushMark : public StrokeMark {
 public:
  using StrokeMark::StrokeMark;

  void paint(QPainter& painter) const override;
  std::unique_ptr<Mark> clone() const override { return std::make_unique<BrushMark>(*this); }
  ToolKind kind() const override { return ToolKind::Brush; }
};

}  // namespace shotengine

#endif  // SHOTENGINE_BRUSHMARK_H
