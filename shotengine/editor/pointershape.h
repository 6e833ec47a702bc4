#ifndef SHOTENGINE_POINTERSHAPE_H
#define SHOTENGINE_POINTERSHAPE_H

#include <QList>
#include <QPointF>
#include <Qt>

#include <optional>

#include "editor/selection.h"
#include "marks/mark.h"

namespace shotengine {

// What lies under the pointer in the editor, as far as its shape goes.
struct PointerPlace {
  // The handle of the chosen mark under the pointer (-1: none), and that mark's handles.
  int handle = -1;
  QList<QPointF> handles;
  // A finished mark that a press there would choose.
  bool onMark = false;
  std::optional<ToolKind> tool;
  // The region's part there, whether there is a region, and whether it is fixed (marked).
  Selection::Part part = Selection::Outside;
  bool noRegion = true;
  bool regionFixed = false;
};

// The pointer's shape there: a handle's resize arrows (a line's ends slant with the line), a
// move over a mark a press would choose, the tool's cursor inside the region, the region's part
// while it can still change, an arrow otherwise.
Qt::CursorShape pointerShape(const PointerPlace& place);

}  // namespace shotengine

#endif  // SHOTENGINE_POINTERSHAPE_H
