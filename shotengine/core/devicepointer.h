#ifndef SHOTENGINE_DEVICEPOINTER_H
#define SHOTENGINE_DEVICEPOINTER_H

#include <QPoint>

namespace shotengine {

// Moves the pointer by `delta` pixels of the windowing system (device pixels, whatever the
// screen's ratio; QCursor::setPos() counts logical pixels and so cannot move by one device pixel
// at a ratio of 2). The windows under it get the move as if the mouse had made it.
void moveDevicePointerBy(const QPoint& delta);

}  // namespace shotengine

#endif  // SHOTENGINE_DEVICEPOINTER_H
