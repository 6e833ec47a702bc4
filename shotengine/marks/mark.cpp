#include "marks/mark.h"

#include "marks/arrowmark.h"
#include "marks/brushmark.h"
#include "marks/highlightermark.h"
#include "marks/mosaicmark.h"
#include "marks/ovalmark.h"
#include "marks/rectanglemark.h"
#include "marks/stepmark.h"
#include "marks/textmark.h"

namespace shotengine {

std::unique_ptr<Mark> Mark::reshaped(int, const QPointF&) const {
  return clone();
}

std::unique_ptr<Mark> createMark(ToolKind kind,
                                 const ToolStyle& style,
                                 const QImage& frozen,
                                 const MosaicJitter& jitter) {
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
