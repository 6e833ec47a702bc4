#ifndef SHOTENGINE_SELECTION_H
#define SHOTENGINE_SELECTION_H

#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <functional>
#include <utility>

namespace shotengine {

// The chosen region of the frozen picture, in device pixels, and the pointer gestures that make,
// move and resize it. A pointer position is a pixel corner: a drag from x = 10 to x = 30 selects
// the 20 pixels 10..29. The pointer cannot pass a screen's last column or row where no screen
// lies beyond it, so a position there is the corner past that pixel: a drag to a screen's
// bottom-right corner takes its last pixel, as one to its top-left takes the first. The region
// always stays inside the picture.
class Selection {
 public:
  // What lies under a pointer position: a handle (corners and edge midpoints), the inside or the
  // outside of the region.
  enum Part {
    Outside,
    Inside,
    TopLeft,
    Top,
    TopRight,
    Right,
    BottomRight,
    Bottom,
    BottomLeft,
    Left
  };

  // The picture's rectangle, and the pixels of it that screens show (the pointer's reach); the
  // whole picture when that is empty.
  explicit Selection(const QRect& bounds, const QRegion& screens = QRegion());

  bool isEmpty() const { return rect_.isEmpty(); }
  QRect rect() const { return rect_; }
  // Replaces the region (clipped to the picture), as a window picked by a click would.
  void setRect(const QRect& rect);
  void clear();

  // The part under `point`; handles answer within `tolerance` pixels.
  Part partAt(const QPoint& point, int tolerance) const;
  // The centres of the eight handles, in Part order from TopLeft.
  QList<QPoint> handleCentres() const;

  // A pointer gesture: press on a part (Outside starts a new region), drag, release.
  void press(Part part, const QPoint& point);
  void drag(const QPoint& point);
  void release();
  bool isDragging() const { return gesture_ != Outside; }

  // One-click picking: `picker` gives the rectangle a click without a drag selects at a pixel
  // (the window there, for instance), null where there is none. Before a region exists, hover()
  // follows the pointer and offered() is the rectangle a click there would select.
  void setPicker(std::function<QRect(const QPoint&)> picker) { picker_ = std::move(picker); }
  void hover(const QPoint& pixel);
  QRect offered() const { return rect_.isEmpty() && !isDragging() ? offered_ : QRect(); }

  // The keyboard: moves the region by whole pixels, or moves its right and bottom edges.
  void moveBy(int dx, int dy);
  void resizeBy(int dx, int dy);

 private:
  // The pixel corner that a pointer position within the picture stands for.
  QPoint cornerAt(const QPoint& point) const;

  QRect bounds_;
  QRegion screens_;
  QRect rect_;
  Part gesture_ = Outside;
  bool creating_ = false;
  // The pixel pressed, and the corner it stands for.
  QPoint pressed_;
  QPoint anchor_;
  QRect start_;
  std::function<QRect(const QPoint&)> picker_;
  QRect offered_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_SELECTION_H
