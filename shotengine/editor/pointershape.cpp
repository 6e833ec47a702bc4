#include "editor/pointershape.h"

#include <QLineF>

#include "marks/markhandles.h"

namespace shotengine {
namespace {

Qt::CursorShape regionShape(Selection::Part part) {
  switch (part) {
    case Selection::Inside:
      return Qt::SizeAllCursor;
    case Selection::Outside:
      return Qt::CrossCursor;
    default:
      // The region's handles come in the order of a box's.
      return markhandles::boxCursor(markhandles::BoxHandle(part - Selection::TopLeft));
  }
}

}  // namespace

Qt::CursorShape pointerShape(const PointerPlace& place) {
  if (place.handle >= 0) {
    // A line's two ends, or a box's eight.
    return place.handles.size() == 2
               ? markhandles::lineCursor(QLineF(place.handles.at(0), place.handles.at(1)))
               : markhandles::boxCursor(markhandles::BoxHandle(place.handle));
  }
  if (place.onMark && place.tool) {
    // A mark of the tool's kind is chosen and moved rather than drawn over.
    return Qt::SizeAllCursor;
  }
  if (place.tool && place.part == Selection::Inside) {
    return *place.tool == ToolKind::Text ? Qt::IBeamCursor : Qt::CrossCursor;
  }
  if (place.noRegion || (place.part != Selection::Outside && !place.regionFixed)) {
    return regionShape(place.part);
  }
  return Qt::ArrowCursor;
}

}  // namespace shotengine
