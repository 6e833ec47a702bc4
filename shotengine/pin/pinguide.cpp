/*
 * Works out two placements from screen geometry: the side of a button with room for a bubble, and
 * the spot in Qt's coordinates for a rectangle of the native desktop.
 */
#include "pin/pinguide.h"

namespace shotengine {

GuideSide guideSide(const QPoint& button, const QRect& area, const QSize& bubble) {
  // In an area from y 0 to 1079, a button at y 1000 leaves 1079 - 1000 - 16 = 63 below, too little
  // for a bubble 90 high, and 984 above, so Above is chosen.
  const int below = area.bottom() - button.y() - kGuideButtonHalf;
  const int above = button.y() - area.top() - kGuideButtonHalf;
  const int right = area.right() - button.x() - kGuideButtonHalf;
  const int left = button.x() - area.left() - kGuideButtonHalf;
  if (below >= bubble.height()) {
    return GuideSide::Below;
  }
  if (above >= bubble.height()) {
    return GuideSide::Above;
  }
  if (right >= bubble.width()) {
    return GuideSide::Right;
  }
  if (left >= bubble.width()) {
    return GuideSide::Left;
  }
  return GuideSide::Below;
}

QPoint pinPlace(const DesktopLayout& layout, const QRect& desktopRect) {
  const QPoint picture = desktopRect.topLeft() - layout.pictureOrigin();
  const int screen = layout.screenAt(picture);
  const QPointF local = layout.toLocal(screen, QRectF(picture, QSizeF(1, 1))).topLeft();
  return layout.screen(screen).geometry.topLeft() + local.toPoint();
}

}  // namespace shotengine
