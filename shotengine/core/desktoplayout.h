#ifndef SHOTENGINE_DESKTOPLAYOUT_H
#define SHOTENGINE_DESKTOPLAYOUT_H

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRegion>

namespace shotengine {

// Where each screen lies in the frozen picture of the virtual desktop, in device pixels.
//
// A screen's device rectangle is the one the windowing system gives (Qt's platform screen), never
// its logical size times its ratio: at a fractional ratio that product is rounded and may gain
// or lose a column. The picture is the bounding box of the device rectangles; its pixel (0, 0) is
// the box's top-left. Parts of the box that no screen shows stay in the picture, so every screen
// keeps its place; they are transparent there.
class DesktopLayout {
 public:
  struct Screen {
    QRect native;    // device pixels on the virtual desktop, from the windowing system
    QRect geometry;  // logical, as QScreen::geometry() gives it
    qreal ratio;     // QScreen::devicePixelRatio()
  };

  DesktopLayout() = default;
  explicit DesktopLayout(const QList<Screen>& screens);
  // The layout of the screens Qt sees now.
  static DesktopLayout current();

  // The same screens in the same order at the same device rectangles and ratios.
  bool operator==(const DesktopLayout& other) const;

  int screenCount() const { return screens_.size(); }
  const Screen& screen(int index) const { return screens_.at(index); }
  // The screen's rectangle in the picture.
  QRect deviceRect(int index) const { return deviceRects_.at(index); }
  // The picture's size; empty without screens.
  QSize pictureSize() const { return bounds_.size(); }
  // The picture's top-left corner on the native virtual desktop.
  QPoint pictureOrigin() const { return bounds_.topLeft(); }
  // The picture pixels some screen shows.
  QRegion shown() const { return shown_; }
  // True when every pixel of the picture is on a screen (no gaps, no corners left over).
  bool coversPicture() const;

  // The logical geometry of a window that covers screen `index`: at the screen's logical corner,
  // its device size over the ratio rounded up. Qt rounds a window's device size from its logical
  // one, so at a fractional ratio the screen's own logical size may miss a device column or row;
  // this one never does, and the part that reaches past the screen is clipped
  // (clipWindowToDevice()).
  QRect coveringGeometry(int index) const;
  // The part of that window which screen `index` shows, in whole logical pixels from the window's
  // corner: what is placed in the window stays within it, whereas the window may reach a
  // fraction of a logical pixel further.
  QRect shownArea(int index) const;

  // A point given in the logical coordinates of a window covering screen `index` (its own
  // top-left is 0, 0), as a position in the picture. Points beyond the screen continue with that
  // screen's ratio, as Qt reports them for a window that holds the pointer grab: the windowing
  // system gives them in device pixels from the window's corner, so the result is the device
  // position on the whole desktop, whichever screen the pointer is on.
  QPointF toPicture(int index, const QPointF& local) const;
  // A picture rectangle in the logical coordinates of the window covering screen `index`.
  QRectF toLocal(int index, const QRectF& picture) const;
  // The screen holding a picture point, or the nearest one.
  int screenAt(const QPoint& picture) const;

 private:
  QList<Screen> screens_;
  QList<QRect> deviceRects_;
  QRect bounds_;
  QRegion shown_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_DESKTOPLAYOUT_H
