/*
 * Keeps one static row for each tool and answers questions about a tool from it. toolRow() finds
 * the row by kind, and defaultStyle(), boundedSize() and createMark() take their answers from that
 * row, so a tool's colour, sizes and way of making marks are set in one place. The rows reach the
 * different mark classes through function pointers of one signature.
 */
#include "marks/tooltable.h"

#include <Qt>

#include <algorithm>

#include "marks/arrowmark.h"
#include "marks/brushmark.h"
#include "marks/highlightermark.h"
#include "marks/linemark.h"
#include "marks/mosaicmark.h"
#include "marks/ovalmark.h"
#include "marks/rectanglemark.h"
#include "marks/stepmark.h"
#include "marks/textmark.h"

namespace shotengine {
namespace {

// The first colours: red for every tool, yellow for the highlighter, as the pens are.
constexpr QRgb kRed = 0xfff5222d;
constexpr QRgb kYellow = 0xfffadb14;

// The engine's own tool icons, drawn as the folder's icons are: a numbered circle, a chisel
// marker over the line it leaves, and a straight line with round ends.
const char kStepIcon[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 24 24">)"
    R"(<path d="M3.5 12a8.5 8.5 0 1 0 17 0a8.5 8.5 0 1 0-17 0M10 9.5l2.5-2V16.5M10 16.5h5" )"
    R"(fill="none" )"
    R"(stroke="#FFFFFF" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/>)"
    R"(</svg>)";
// The row's icon field gets this SVG text itself, where other rows give a file name. The last part
// of the path, from x 4 to x 20 at y 20.5, is the line under the marker.
const char kHighlighterIcon[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 24 24">)"
    R"(<path d="M9.5 13.5L16 3.5l4.5 4.5-10 6.5zM9.5 13.5l-3 3.5h3.5l1-2.5M4 20.5h16" )"
    R"(fill="none" )"
    R"(stroke="#FFFFFF" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/>)"
    R"(</svg>)";
// SVG's y axis points down, so the path from 5,19 to 19,5 rises from bottom left to top right.
const char kLineIcon[] =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 24 24">)"
    R"(<path d="M5 19L19 5" )"
    R"(fill="none" )"
    R"(stroke="#FFFFFF" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/>)"
    R"(</svg>)";

// Fits a constructor that takes only a style to the signature of ToolRow::make; the picture and
// the jitter stay unnamed because these marks are built without them. M must derive from Mark.
template <typename M>
std::unique_ptr<Mark> make(const ToolStyle& style, const QImage&, const MosaicJitter&) {
  return std::make_unique<M>(style);
}

// One tool, two classes: the style's area flag picks the mark, so both share a row with its key
// and size limits. Unlike the marks of the template above, both are built with the picture and the
// jitter.
std::unique_ptr<Mark> makeMosaic(const ToolStyle& style,
                                 const QImage& frozen,
                                 const MosaicJitter& jitter) {
  if (style.area) {
    return std::make_unique<AreaMosaicMark>(style, frozen, jitter);
  }
  return std::make_unique<MosaicMark>(style, frozen, jitter);
}

}  // namespace

// The table is built on the first call and never changed, so references to its rows stay valid
// while the program runs. The values are matched to ToolRow's fields by position: a field added or
// moved there must be added or moved in every row here. Each row's presets rise from small to
// large and lie within its limits, and no key occurs twice.
const std::vector<ToolRow>& toolRows() {
  static const std::vector<ToolRow> rows = {
      {ToolKind::Rectangle,
       Qt::Key_R,
       "rectangle.svg",
       "TRANS_SCREENSHOT_RECT",
       "screenshot_tool_rectangle",
       {2, 4, 8},
       1,
       40,
       kRed,
       false,
       make<RectangleMark>},
      {ToolKind::Oval,
       Qt::Key_O,
       "ellipse.svg",
       "TRANS_SCREENSHOT_OVAL",
       "screenshot_tool_oval",
       {2, 4, 8},
       1,
       40,
       kRed,
       false,
       make<OvalMark>},
      {ToolKind::Arrow,
       Qt::Key_A,
       "arrow_up_right.svg",
       "TRANS_SCREENSHOT_ARROW",
       "screenshot_tool_arrow",
       {2, 4, 8},
       1,
       40,
       kRed,
       false,
       make<ArrowMark>},
      {ToolKind::Line,
       Qt::Key_I,
       kLineIcon,
       "ENGINE_TOOL_LINE",
       "screenshot_tool_line",
       {2, 4, 8},
       1,
       40,
       kRed,
       false,
       make<LineMark>},
      {ToolKind::Brush,
       Qt::Key_P,
       "rename.svg",
       "TRANS_SCREENSHOT_BRUSH",
       "screenshot_tool_brush",
       {2, 4, 8},
       1,
       40,
       kRed,
       true,
       make<BrushMark>},
      {ToolKind::Mosaic,
       Qt::Key_M,
       "mosaic.svg",
       "TRANS_SCREENSHOT_MOSAIC",
       "screenshot_tool_mosaic",
       {8, 14, 24},
       4,
       64,
       kRed,
       true,
       makeMosaic},
      {ToolKind::Text,
       Qt::Key_T,
       "bold.svg",
       "TRANS_SCREENSHOT_TEXT",
       "screenshot_tool_text",
       {16, 24, 36},
       TextMark::kMinimumSize,
       TextMark::kMaximumSize,
       kRed,
       false,
       make<TextMark>},
      {ToolKind::Step,
       Qt::Key_N,
       kStepIcon,
       "ENGINE_TOOL_STEP",
       "screenshot_tool_step",
       {2, 4, 8},
       1,
       40,
       kRed,
       false,
       make<StepMark>},
      {ToolKind::Highlighter,
       Qt::Key_H,
       kHighlighterIcon,
       "ENGINE_TOOL_HIGHLIGHTER",
       "screenshot_tool_highlighter",
       {12, 18, 28},
       4,
       64,
       kYellow,
       true,
       make<HighlighterMark>},
  };
  return rows;
}

// The search result is dereferenced directly, so `kind` must have a row: a new ToolKind needs its
// row in toolRows() before anything looks it up.
const ToolRow& toolRow(ToolKind kind) {
  const std::vector<ToolRow>& rows = toolRows();
  return *std::find_if(rows.begin(), rows.end(),
                       [kind](const ToolRow& row) { return row.kind == kind; });
}

ToolStyle defaultStyle(ToolKind kind) {
  const ToolRow& row = toolRow(kind);
  ToolStyle style;
  // QColor's constructor from a QRgb ignores the alpha byte, so the first colour is opaque
  // whatever the row holds there.
  style.color = QColor(row.colour);
  // The middle preset: 4 for a rectangle, 24 for text.
  style.size = row.sizes[1];
  return style;
}

// With the rectangle's limits of 1 and 40, a size of 0 becomes 1 and 55 becomes 40.
int boundedSize(ToolKind kind, int size) {
  const ToolRow& row = toolRow(kind);
  return qBound(row.minimumSize, size, row.maximumSize);
}

// The style is passed on as it is: the size is not brought within the tool's limits here, which is
// boundedSize()'s work.
std::unique_ptr<Mark> createMark(ToolKind kind,
                                 const ToolStyle& style,
                                 const QImage& frozen,
                                 const MosaicJitter& jitter) {
  return toolRow(kind).make(style, frozen, jitter);
}

}  // namespace shotengine
