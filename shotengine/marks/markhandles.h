#ifndef SHOTENGINE_MARKHANDLES_H
#define SHOTENGINE_MARKHANDLES_H

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <Qt>

namespace shotengine {

// The geometry of a chosen mark's handles: a box has eight (its corners and the middles of its
// edges), a line its two ends. All in device pixels of the picture.
namespace markhandles {

// A box's handles, clockwise from the top-left corner (the order of the region's handles).
enum BoxHandle { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

// The centres of the eight handles of `box`, in BoxHandle order.
QList<QPointF> ofBox(const QRectF& box);
// The handle within `tolerance` of `point` both ways (the first of several), -1 for none.
int at(const QList<QPointF>& handles, const QPointF& point, qreal tolerance);
// `box` with the edges that `handle` touches moved by `delta`, the other edges kept. A handle
// dragged past the opposite edge turns the box over: the result is normalised.
QRectF resizedBox(const QRectF& box, BoxHandle handle, const QPointF& delta);
// The pointer's shape over a box handle: the way it resizes.
Qt::CursorShape boxCursor(BoxHandle handle);
// The pointer's shape over an end of `line`: the way the line runs.
Qt::CursorShape lineCursor(const QLineF& line);

}  // namespace markhandles
}  // namespace shotengine

#endif  // SHOTENGINE_MARKHANDLES_H
