#ifndef SHOTENGINE_HIGHLIGHTERMARK_H
#define SHOTENGINE_HIGHLIGHTERMARK_H

#include "marks/strokemark.h"

namespace shotengine {

// A wide freehand stroke that tints the picture as a highlighter pen does: the style's colour is
// multiplied with the pixels beneath, so white turns to the colour and dark text stays as dark
// (black stays black), readable through it. Crossing the stroke over itself does not darken it.
class HighlighterMark : public StrokeMark {
 public:
  using StrokeMark::StrokeMark;

  void paint(QPainter& painter) const override;
  std::unique_ptr<Mark> clone() const override { return std::make_unique<HighlighterMark>(*this); }
  ToolKind kind() const override { return ToolKind::Highlighter; }
};

}  // namespace shotengine

#endif  // SHOTENGINE_HIGHLIGHTERMARK_H
