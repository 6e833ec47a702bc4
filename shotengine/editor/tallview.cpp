/*
 * Works out where a tall picture sits on the screen and which of its rows are visible. The
 * constructor fixes the viewport once; after that only offset_ changes, and only through
 * scrollTo(). The wheel and key methods are const and merely propose an offset, so the caller has
 * to pass the result to scrollTo() for the view to move.
 */
#include "editor/tallview.h"

#include <Qt>
#include <QtGlobal>
#include <QtMath>

namespace shotengine {

TallView::TallView(const QSize& picture, const QRect& screen, const QRect& region, qreal ratio)
    : picture_(picture), screen_(screen), ratio_(ratio) {
  const int top = screen.top() + device(kTopMargin);
  // Leaves at least one row even where the margins use up the screen. At ratio 1.5 on rows 0 to
  // 1079, the band runs from 12 to 912, so at most 900 rows show.
  const int bottom = qMax(top + 1, screen.bottom() + 1 - device(kToolbarRoom));
  const int height = qMin(picture.height(), bottom - top);
  const int width = qMin(picture.width(), screen.width());
  viewport_ = QRect(qBound(screen.left(), region.left(), screen.right() + 1 - width),
                    qBound(top, region.top(), bottom - height), width, height);
}

int TallView::maximumOffset() const {
  return qMax(0, picture_.height() - viewport_.height());
}

bool TallView::scrollTo(int offset) {
  const int before = offset_;
  offset_ = clamped(offset);
  return offset_ != before;
}

QPoint TallView::shift() const {
  return QPoint(0, offset_) - viewport_.topLeft();
}

QRect TallView::shownPart() const {
  return QRect(QPoint(0, offset_), viewport_.size());
}

int TallView::offsetAfterWheel(int angleDelta) const {
  // Dividing as qreal keeps partial notches: at ratio 1.5 a delta of 30 scrolls 45 rows, a full
  // 120 scrolls 180.
  return clamped(offset_ - qRound(qreal(angleDelta) / 120 * device(kWheelStep)));
}

std::optional<int> TallView::offsetAfterKey(int key) const {
  const int page = qMax(1, viewport_.height() - device(kKeyStep));
  switch (key) {
    case Qt::Key_Up:
      return clamped(offset_ - device(kKeyStep));
    case Qt::Key_Down:
      return clamped(offset_ + device(kKeyStep));
    case Qt::Key_PageUp:
      return clamped(offset_ - page);
    case Qt::Key_PageDown:
      return clamped(offset_ + page);
    case Qt::Key_Home:
      return 0;
    case Qt::Key_End:
      return maximumOffset();
    default:
      return std::nullopt;
  }
}

QRect TallView::scrollBar(int width) const {
  if (maximumOffset() == 0) {
    return QRect();
  }
  const int bar = device(width);
  const int beside = viewport_.right() + 1 + device(kBarGap);
  // QRect::right() is the last column inside, hence the + 1 on both sides: a bar ending exactly at
  // the screen's edge still counts as fitting beside.
  const int left = beside + bar <= screen_.right() + 1 ? beside : viewport_.right() + 1 - bar;
  return QRect(left, viewport_.top(), bar, viewport_.height());
}

int TallView::device(int logical) const {
  return qRound(logical * ratio_);
}

int TallView::clamped(int offset) const {
  return qBound(0, offset, maximumOffset());
}

}  // namespace shotengine
