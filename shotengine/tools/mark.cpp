/*
 * Maps a tool kind to the mark class that draws it, and gives marks that don't override reshaped()
 * a version that is a plain copy.
 */
#include "tools/mark.h"

#include "tools/arrowmark.h"
#include "tools/brushmark.h"
#include "tools/highlightermark.h"
#include "tools/mosaicmark.h"
#include "tools/ovalmark.h"
#include "tools/rectanglemark.h"
#include "tools/stepmark.h"
#include "tools/textmark.h"

namespace shotengine {

// Both arguments are ignored, but the caller still gets a new mark of its own to keep or change.
std::unique_ptr<Mark> Mark::reshaped(int, const QPointF&) const {
  return clone();
}

std::unique_ptr<Mark> createMark(ToolKind kind,
                                 const ToolStyle& style,
                                 const QImage& frozen,
                                 const MosaicJitter& jitter) {
  // There is no default label, so a compiler can warn when a new ToolKind lacks a case; the return
  // below serves values outside the enumerators.
  switch (kind) {
    case ToolKind::Rectangle:
      return std::make_unique<RectangleMark>(style);
    case ToolKind::Oval:
      return std::make_unique<OvalMark>(style);
    case ToolKind::Arrow:
      return std::make_unique<ArrowMark>(style);
    case ToolKind::Brush:
      return std::make_unique<BrushMark>(style);
    case ToolKind::Mosaic:
      return std::make_unique<MosaicMark>(style, frozen, jitter);
    case ToolKind::Text:
      return std::make_unique<TextMark>(style);
    case ToolKind::Step:
      return std::make_unique<StepMark>(style);
    case ToolKind::Highlighter:
      return std::make_unique<HighlighterMark>(style);
  }
  return nullptr;
}

}  // namespace shotengine
