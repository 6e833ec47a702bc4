/*
 * Turns presses, drags, releases and key steps into one rectangle kept inside the picture.
 * Positions are treated as pixel corners, so far edges are right() + 1 and bottom() + 1 until
 * betweenCorners() makes them inclusive again. press() stores the anchor and the region as it was,
 * each drag() works from those and not from its last result, and release() ends the gesture,
 * asking the picker if the new region is click-sized.
 */
#include "editor/selection.h"

#include <QtGlobal>

#include <cstdlib>

namespace shotengine {
namespace {

// The region between two pixel corners, whichever way round they are given.
QRect betweenCorners(const QPoint& a, const QPoint& b) {
  // Corners 30 and 10 give pixels 10 to 29; equal corners give width 0, an empty region.
  return QRect(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())),
               QPoint(qMax(a.x(), b.x()) - 1, qMax(a.y(), b.y()) - 1));
}

// A press and release closer than this (device pixels, both ways) is a click, not a drag.
constexpr int kClickSlop = 4;

QPoint clampedTo(const QRect& bounds, const QPoint& point) {
  return QPoint(qBound(bounds.left(), point.x(), bounds.right() + 1),
                qBound(bounds.top(), point.y(), bounds.bottom() + 1));
}

}  // namespace

// Screens are cut to `bounds`, or a screen pixel beyond the picture's last column would keep
// cornerAt() from stepping past that column.
Selection::Selection(const QRect& bounds, const QRegion& screens)
    : bounds_(bounds), screens_(screens.isEmpty() ? QRegion(bounds) : screens & bounds) {}

QPoint Selection::cornerAt(const QPoint& point) const {
  const QPoint pixel = clampedTo(bounds_, point);
  // With one screen over columns 0 to 99, 99 becomes 100 below, while a position already at 100
  // returns here unchanged.
  if (!screens_.contains(pixel)) {
    return pixel;
  }
  // On a last column or row the pointer stops; one further is where it would have gone.
  return pixel + QPoint(screens_.contains(pixel + QPoint(1, 0)) ? 0 : 1,
                        screens_.contains(pixel + QPoint(0, 1)) ? 0 : 1);
}

void Selection::setRect(const QRect& rect) {
  rect_ = rect.intersected(bounds_);
}

void Selection::clear() {
  rect_ = QRect();
  gesture_ = Outside;
  creating_ = false;
}

QList<QPoint> Selection::handleCentres() const {
  const int left = rect_.left();
  const int top = rect_.top();
  const int right = rect_.right() + 1;
  const int bottom = rect_.bottom() + 1;
  const int midX = (left + right) / 2;
  const int midY = (top + bottom) / 2;
  return {{left, top},     {midX, top},    {right, top},   {right, midY},
          {right, bottom}, {midX, bottom}, {left, bottom}, {left, midY}};
}

Selection::Part Selection::partAt(const QPoint& point, int tolerance) const {
  if (rect_.isEmpty()) {
    return Outside;
  }
  const QList<QPoint> centres = handleCentres();
  // The index is added to TopLeft, so the centres must keep Part order. Where a small region's
  // handles overlap, the first match wins.
  for (int i = 0; i < centres.size(); ++i) {
    const QPoint offset = point - centres.at(i);
    if (std::abs(offset.x()) <= tolerance && std::abs(offset.y()) <= tolerance) {
      return static_cast<Part>(TopLeft + i);
    }
  }
  return rect_.contains(point) ? Inside : Outside;
}

void Selection::press(Part part, const QPoint& point) {
  pressed_ = clampedTo(bounds_, point);
  // A move keeps the region's size: it follows the pointer pixel for pixel.
  anchor_ = part == Inside ? pressed_ : cornerAt(point);
  start_ = rect_;
  creating_ = part == Outside;
  // Outside also stands for no gesture, so a new region takes BottomRight to make isDragging()
  // true.
  gesture_ = creating_ ? BottomRight : part;
  if (creating_) {
    rect_ = QRect();
  }
}

void Selection::drag(const QPoint& point) {
  if (creating_) {
    rect_ = betweenCorners(anchor_, cornerAt(point));
    return;
  }
  if (gesture_ == Inside) {
    const QPoint delta = clampedTo(bounds_, point) - anchor_;
    QRect moved = start_.translated(delta);
    // The limit keeps the size: in columns 0 to 99, a region 20 wide stops at left 80.
    moved.moveLeft(qBound(bounds_.left(), moved.left(), bounds_.right() + 1 - moved.width()));
    moved.moveTop(qBound(bounds_.top(), moved.top(), bounds_.bottom() + 1 - moved.height()));
    rect_ = moved;
    return;
  }
  // A handle moves the edges it touches; the opposite corner stays.
  QPoint topLeft = start_.topLeft();
  QPoint bottomRight = start_.bottomRight() + QPoint(1, 1);
  const QPoint delta = cornerAt(point) - anchor_;
  if (gesture_ == TopLeft || gesture_ == Left || gesture_ == BottomLeft) {
    topLeft.rx() += delta.x();
  }
  if (gesture_ == TopRight || gesture_ == Right || gesture_ == BottomRight) {
    bottomRight.rx() += delta.x();
  }
  if (gesture_ == TopLeft || gesture_ == Top || gesture_ == TopRight) {
    topLeft.ry() += delta.y();
  }
  if (gesture_ == BottomLeft || gesture_ == Bottom || gesture_ == BottomRight) {
    bottomRight.ry() += delta.y();
  }
  // A handle may cross the opposite edge: columns 10 to 29 with Left dragged by 30 give corners 40
  // and 30, so 30 to 39.
  rect_ = betweenCorners(clampedTo(bounds_, topLeft), clampedTo(bounds_, bottomRight));
}

void Selection::hover(const QPoint& pixel) {
  offered_ = picker_ ? picker_(pixel).intersected(bounds_) : QRect();
}

void Selection::release() {
  // Both sides must be under the slop: 3 by 3 is a click, 3 by 40 stays a region.
  if (creating_ && picker_ && rect_.width() < kClickSlop && rect_.height() < kClickSlop) {
    rect_ = picker_(pressed_).intersected(bounds_);
  }
  gesture_ = Outside;
  creating_ = false;
}

void Selection::moveBy(int dx, int dy) {
  if (rect_.isEmpty()) {
    return;
  }
  // A step that would leave the picture is dropped whole: at left 3, a dx of -10 moves nothing.
  QRect moved = rect_.translated(dx, dy);
  if (bounds_.contains(moved)) {
    rect_ = moved;
  }
}

void Selection::resizeBy(int dx, int dy) {
  if (rect_.isEmpty()) {
    return;
  }
  const QRect resized = rect_.adjusted(0, 0, dx, dy);
  if (!resized.isEmpty() && bounds_.contains(resized)) {
    rect_ = resized;
  }
}

}  // namespace shotengine
