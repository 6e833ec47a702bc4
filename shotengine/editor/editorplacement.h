#ifndef SHOTENGINE_EDITORPLACEMENT_H
#define SHOTENGINE_EDITORPLACEMENT_H

#include <QList>
#include <QMargins>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace shotengine {

// Where the editor's panels go around the selection, as functions over rectangles. Everything
// is in logical pixels of one window: `selection` is the selection there and `area` the part of
// the window the panels must stay within.
namespace placement {

// Logical pixels around a handle that grab it.
constexpr int kHandleReach = 6;

// The toolbar's panels: the first row (tools and commands) and the second row of the active
// tool (empty while none is), and the room their shadow takes around them.
struct ToolbarPanels {
  QSize first;
  QSize second;
  QMargins shadow;
};

struct ToolbarPlace {
  QRect first;
  QRect second;  // empty without a second row
  // The panels with their shadow: what the toolbar's widget covers.
  QRect bounds(const QMargins& shadow) const;
};

// Below the selection with the first row's right edge on the selection's; above it when there is
// no room below; inside along its bottom otherwise. Outside, the panels and their shadow keep
// clear of the handles, or a press on a handle would go to the toolbar. The second row lies
// under the first, both in a column as wide as the wider of them: the first row at its right,
// the second at its left. The column, shadow included, is kept within the area sideways.
ToolbarPlace toolbar(const QRectF& selection, const QRect& area, const ToolbarPanels& panels);

// The selection's size label of `size`: above the selection's top-left corner, inside at that
// corner when there is no room above, within the area; never over the toolbar `bar` (empty when
// no toolbar shows in this window): then inside at the corner, or beside the toolbar.
QRect sizeLabel(const QRectF& selection, const QRect& bar, const QRect& area, const QSize& size);

// The wheel guide of `size`, never over the selection, where the user draws, nor over the
// toolbar `bar` or the size label `label` (empty when another window shows it): the first place
// within the area of below the toolbar, above or below the selection, left or right of it. When
// the selection leaves no room, above or below the toolbar over the selection; the area's
// bottom-right corner when even that does not fit.
QRect wheelGuide(const QRectF& selection,
                 const QRect& bar,
                 const QRect& label,
                 const QRect& area,
                 const QSize& size);

// The magnifier of `size` for the pointer at `pointer`: below right of it, else below left, above
// right or above left, the first of these within the area that keeps clear of the size label
// `label` (empty when another window shows it); within the area when none keeps clear.
QRectF magnifier(const QPointF& pointer,
                 const QRect& label,
                 const QRectF& area,
                 const QSizeF& size);

// A feature's panel of `size` beside the selection (the text read from it): `gap` to its right,
// else to its left, else over its right edge at the area's right; top-aligned with it and kept
// within the area's height.
QRect textPanel(const QRect& selection, const QRect& area, const QSize& size, int gap);

// The panel of a long capture: beside `region` in `area` (both on one screen), `gap` away from
// it, to the right where it fits, else to the left, below, above; never over the region, which
// is grabbed, unless nothing else fits (then at the area's right edge).
QRect longCapturePanel(const QRect& region, const QRect& area, const QSize& panel, int gap);
// The same over several screens' `areas`, the region's own (`home`) first: where the panel fits
// beside the region on none of them but does on another screen clear of the region, it goes
// there, as near the region as it can; over the region on `home` only when nothing else fits.
QRect longCapturePanel(const QRect& region,
                       const QList<QRect>& areas,
                       int home,
                       const QSize& panel,
                       int gap);

}  // namespace placement
}  // namespace shotengine

#endif  // SHOTENGINE_EDITORPLACEMENT_H
