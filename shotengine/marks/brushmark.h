#ifndef SHOTENGINE_BRUSHMARK_H
#define SHOTENGINE_BRUSHMARK_H

#include "marks/strokemark.h"

namespace shotengine {

// A freehand line in the style's colour, as wide as the style's size.
class BrushMark : public StrokeMark {
 public:
  explicit BrushMark(const ToolStyle& style) : style_(style) {}

  void paint(QPainter& painter) const override;
  std::unique_ptr<Mark> clone() const override { return std::make_unique<BrushMark>(*this); }
  ToolKind kind() const override { return ToolKind::Brush; }
  ToolStyle style() const override { return style_; }
  void setStyle(const ToolStyle& style) override { style_ = style; }

 protected:
  qreal strokeWidth() const override { return qMax(1, style_.size); }

 private:
  ToolStyle style_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_BRUSHMARK_H
