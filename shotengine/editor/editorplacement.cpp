#include "editorplacement.h"

#include <QRegion>
#include <QtMath>

#include <optional>

namespace shotengine {
namespace placement {
namespace {

// Logical pixels between the selection and what is placed beside it.
constexpr int kGap = 8;
// Between the handles and the toolbar's shadow.
constexpr int kClearance = kHandleReach + 2;
// Between the toolbar's rows.
constexpr int kRowSpacing = 6;

}  // namespace

QRect ToolbarPlace::bounds(const QMargins& shadow) const {
  return first.united(second).marginsAdded(shadow);
}

ToolbarPlace toolbar(const QRectF& selection, const QRect& area, const ToolbarPanels& panels) {
  const bool twoRows = !panels.second.isEmpty();
  const QSize column(qMax(panels.first.width(), twoRows ? panels.second.width() : 0),
                     panels.first.height() + (twoRows ? kRowSpacing + panels.second.height() : 0));
  const QMargins& shadow = panels.shadow;
  const QSize box = column.grownBy(shadow);

  int left = qRound(selection.right()) - column.width() - shadow.left();
  left = qBound(area.left(), left, area.right() + 1 - box.width());
  int top = qCeil(selection.bottom()) + kClearance;
  if (top + box.height() > area.bottom() + 1) {
    top = qFloor(selection.top()) - kClearance - box.height();
    if (top < area.top()) {
      top = qRound(selection.bottom()) - kGap - box.height();
    }
  }

  const QPoint origin(left + shadow.left(), top + shadow.top());
  ToolbarPlace place;
  place.first = QRect(origin + QPoint(column.width() - panels.first.width(), 0), panels.first);
  if (twoRows) {
    place.second = QRect(origin + QPoint(0, panels.first.height() + kRowSpacing), panels.second);
  }
  return place;
}

QRect wheelGuide(const QRectF& selection, const QRect& bar, const QRect& area, const QSize& size) {
  // The selection and the toolbar themselves, not their bounding box: a toolbar wider than the
  // selection leaves room beside the selection above it.
  const QRegion keepOut = QRegion(selection.toAlignedRect()) + bar;
  const QPoint candidates[] = {
      {bar.right() + 1 - size.width(), bar.bottom() + 1 + kGap},
      {qRound(selection.right()) - size.width(), qFloor(selection.top()) - kGap - size.height()},
      {qRound(selection.right()) - size.width(), keepOut.boundingRect().bottom() + 1 + kGap},
      {qFloor(selection.left()) - kGap - size.width(), qRound(selection.bottom()) - size.height()},
      {qCeil(selection.right()) + kGap, qRound(selection.bottom()) - size.height()},
  };
  const auto fits = [&](const QPoint& at, const QRegion& away) {
    QRect place(at, size);
    place.moveLeft(qBound(area.left(), place.left(), area.right() + 1 - size.width()));
    return area.contains(place) && !away.intersects(place) ? std::optional<QRect>(place)
                                                           : std::nullopt;
  };
  for (const QPoint& candidate : candidates) {
    if (const std::optional<QRect> place = fits(candidate, keepOut)) {
      return *place;
    }
  }
  // A selection that leaves no room: over it (the guide lets the pointer through), still clear
  // of the toolbar's buttons.
  for (const QPoint& candidate :
       {QPoint(bar.right() + 1 - size.width(), bar.top() - kGap - size.height()), candidates[0]}) {
    if (const std::optional<QRect> place = fits(candidate, bar)) {
      return *place;
    }
  }
  QRect corner(QPoint(), size);
  corner.moveBottomRight(area.bottomRight());
  return corner;
}

}  // namespace placement
}  // namespace shotengine
