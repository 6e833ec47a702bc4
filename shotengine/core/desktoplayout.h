#ifndef SHOTENGINE_DESKTOPLAYOUT_H
#define SHOTENGINE_DESKTOPLAYOUT_H

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>

namespace shotengine {

// Where each screen lies in the frozen picture of the virtual desktop, in device pixels.
//
// Qt 5 keeps a screen's top-left corner at its native position and scales only its size by the
// screen's device pixel ratio, so a screen's device rectangle is its geometry's top-left with the
// size times the ratio. The picture is the bounding box of those rectangles; its pixel (0, 0) is
// the box's top-left. Gaps between screens stay in the picture (black) so every screen keeps its
// place.
class DesktopLayout {
 public:
  struct Screen {
    QRect geometry;  // logical, as QScreen::geometry() gives it
    qreal ratio;     // QScreen::devicePixelRatio()
  };

  DesktopLayout() = default;
  explicit DesktopLayout(const QList<Screen>& screens);
  // The layout of the screens Qt sees now.
  static DesktopLayout current();

  int screenCount() const { return screens_.size(); }
  const Screen& screen(int index) const { return screens_.at(index); }
  // The screen's rectangle in the picture.
  QRect deviceRect(int index) const { return deviceRects_.at(index); }
  // The picture's size; empty without screens.
  QSize pictureSize() const { return bounds_.size(); }
  // The picture's top-left corner on the native virtual desktop.
  QPoint pictureOrigin() const { return bounds_.topLeft(); }

  // A point given in the logical coordinates of a window covering screen `index` (its own
  // top-left is 0, 0), as a position in the picture. Points beyond the screen continue with that
  // screen's ratio, as Qt reports them for a window that holds the pointer grab.
  QPointF toPicture(int index, const QPointF& local) const;
  // A picture rectangle in the logical coordinates of the window covering screen `index`.
  QRectF toLocal(int index, const QRectF& picture) const;
  // The screen holding a picture point, or the nearest one.
  int screenAt(const QPoint& picture) const;

 private:
  QList<Screen> screens_;
  QList<QRect> deviceRects_;
  QRect bounds_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_DESKTOPLAYOUT_H
