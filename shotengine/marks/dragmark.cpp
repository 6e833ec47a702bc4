/*
 * Turns a press, moves and a release into two points, start_ and end_, from which the box, its
 * handles and its bounds are derived on demand. press() must come first, because constrain()
 * measures from the start it sets. The ends stay in drag order, so code that needs a proper
 * rectangle normalises them.
 */
#include "marks/dragmark.h"

#include <QPainter>
#include <QtMath>

#include "marks/markhandles.h"

namespace shotengine {

namespace {

// A drag shorter than this in both directions (device pixels) is a click: nothing is kept.
constexpr qreal kMinimumDrag = 3.0;

}  // namespace

void DragMark::press(const QPointF& point) {
  start_ = point;
  end_ = point;
  constrained_ = false;
}

void DragMark::move(const QPointF& point, Qt::KeyboardModifiers modifiers) {
  constrained_ = modifiers.testFlag(Qt::ShiftModifier);
  end_ = constrained_ ? constrain(point) : point;
}

void DragMark::release(const QPointF& point) {
  // The release carries no modifiers: Shift keeps the state of the last move.
  end_ = constrained_ ? constrain(point) : point;
}

void DragMark::translate(const QPointF& delta) {
  start_ += delta;
  end_ += delta;
}

void DragMark::setEnds(const QPointF& start, const QPointF& end) {
  start_ = start;
  end_ = end;
}

QList<QPointF> DragMark::handles() const {
  return markhandles::ofBox(QRectF(start_, end_).normalized());
}

std::unique_ptr<Mark> DragMark::reshaped(int index, const QPointF& delta) const {
  const QRectF box = markhandles::resizedBox(QRectF(start_, end_).normalized(),
                                             markhandles::BoxHandle(index), delta);
  std::unique_ptr<Mark> copy = clone();
  // The cast holds because clone() copies this mark's own kind. The copy's start becomes the
  // top-left corner, whichever way the drag ran.
  static_cast<DragMark*>(copy.get())->setEnds(box.topLeft(), box.bottomRight());
  return copy;
}

bool DragMark::isEmpty() const {
  const QPointF delta = end_ - start_;
  // Both directions must be short: a drag of 40 by 1 is kept.
  return qAbs(delta.x()) < kMinimumDrag && qAbs(delta.y()) < kMinimumDrag;
}

QPointF DragMark::constrain(const QPointF& point) const {
  const QPointF delta = point - start_;
  // The longer side wins and the signs keep the quadrant: an offset of (10, -4) becomes (10, -10).
  const qreal side = qMax(qAbs(delta.x()), qAbs(delta.y()));
  return start_ + QPointF(delta.x() < 0 ? -side : side, delta.y() < 0 ? -side : side);
}

QRectF DragMark::crispRect() const {
  const QRectF rect = QRectF(start_, end_).normalized();
  const QRectF pixels(QPointF(qRound(rect.left()), qRound(rect.top())),
                      QPointF(qRound(rect.right()), qRound(rect.bottom())));
  // With width 3, a left edge at 10.4 rounds to 10 and moves to 10.5, so the stroke covers 9 to 12
  // exactly.
  return penWidth() % 2 ? pixels.translated(0.5, 0.5) : pixels;
}

QRectF DragMark::boundingRect() const {
  // Half the pen outside the rectangle and one pixel of antialiasing.
  const qreal margin = penWidth() / 2.0 + 1.0;
  return crispRect().adjusted(-margin, -margin, margin, margin);
}

// Leaves the painter changed; a caller that needs its old state saves and restores it.
void DragMark::setOutlinePen(QPainter& painter, Qt::PenCapStyle cap, Qt::PenJoinStyle join) const {
  painter.setRenderHint(QPainter::Antialiasing);
  const ToolStyle shown = style();
  painter.setPen(QPen(shown.color, penWidth(), Qt::SolidLine, cap, join));
  painter.setBrush(shown.filled ? QBrush(shown.color) : QBrush(Qt::NoBrush));
}

}  // namespace shotengine
