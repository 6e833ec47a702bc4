#ifndef SHOTENGINE_HIGHLIGHTERMARK_H
#define SHOTENGINE_HIGHLIGHTERMARK_H

#include "marks/strokemark.h"

namespace shotengine {

// A wide freehand stroke that tints the picture as a highlighter pen does: the style's colour is
// multiplied with the pixels beneath, so white turns to the colour and dark text stays as dark
// (black stays black), readable through it. Crossing the stroke over itself does not darken it.
class HighlighterMark : public StrokeMark {
 public:
  explicit HighlighterMark(const ToolStyle& style) : style_(style) {}

  void paint(QPainter& painter) const override;
  std::unique_ptr<Mark> clone() const override { return std::make_unique<HighlighterMark>(*this); }
  ToolKind kind() const override { return ToolKind::Highlighter; }
  ToolStyle style() const override { return style_; }
  void setStyle(const ToolStyle& style) override { style_ = style; }

 protected:
  qreal strokeWidth() const override { return qMax(1, style_.size); }

 private:
  ToolStyle style_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_HIGHLIGHTERMARK_H
