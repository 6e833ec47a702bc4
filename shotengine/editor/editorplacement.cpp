#include "editor/editorplacement.h"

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
// Between the selection's corner and its size label.
constexpr int kLabelGap = 6;
// Between the toolbar's rows.
constexpr int kRowSpacing = 6;
// Between the pointer and the magnifier.
constexpr qreal kMagnifierGap = 18;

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
  // A selection that reaches beyond the area (onto another screen, or where no screen shows)
  // still gets the whole toolbar on this one.
  top = qBound(area.top(), top, area.bottom() + 1 - box.height());

  const QPoint origin(left + shadow.left(), top + shadow.top());
  ToolbarPlace place;
  place.first = QRect(origin + QPoint(column.width() - panels.first.width(), 0), panels.first);
  if (twoRows) {
    place.second = QRect(origin + QPoint(0, panels.first.height() + kRowSpacing), panels.second);
  }
  return place;
}

QRect sizeLabel(const QRectF& selection, const QRect& bar, const QRect& area, const QSize& size) {
  const QPoint corner(qFloor(selection.left()), qFloor(selection.top()));
  const int above = corner.y() - kLabelGap - size.height();
  const int besideBar = bar.top() + (bar.height() - size.height()) / 2;
  const QPoint inside(corner.x() + kLabelGap, corner.y() + kLabelGap);
  const QPoint candidates[] = {
      above >= area.top() ? QPoint(corner.x(), above) : inside,
      inside,
      {bar.left() - kLabelGap - size.width(), besideBar},
      {bar.right() + 1 + kLabelGap, besideBar},
  };
  // A selection may reach beyond the area (onto another screen): the label stays inside it.
  const auto within = [&](const QPoint& at) {
    QRect place(at, size);
    place.moveLeft(qBound(area.left(), place.left(), area.right() + 1 - size.width()));
    place.moveTop(qBound(area.top(), place.top(), area.bottom() + 1 - size.height()));
    return place;
  };
  const QRect keepOut = bar.adjusted(-kLabelGap, -kLabelGap, kLabelGap, kLabelGap);
  for (const QPoint& candidate : candidates) {
    const QRect place = within(candidate);
    if (bar.isEmpty() || !place.intersects(keepOut)) {
      return place;
    }
  }
  return within(candidates[0]);
}

QRect wheelGuide(const QRectF& selection,
                 const QRect& bar,
                 const QRect& label,
                 const QRect& area,
                 const QSize& size) {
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
    return area.contains(place) && !away.intersects(place) && !place.intersects(label)
               ? std::optional<QRect>(place)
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

QRectF magnifier(const QPointF& pointer,
                 const QRect& label,
                 const QRectF& area,
                 const QSizeF& size) {
  const qreal right = pointer.x() + kMagnifierGap;
  const qreal left = pointer.x() - kMagnifierGap - size.width();
  const qreal below = pointer.y() + kMagnifierGap;
  const qreal above = pointer.y() - kMagnifierGap - size.height();
  const QRectF candidates[] = {
      {QPointF(right, below), size},
      {QPointF(left, below), size},
      {QPointF(right, above), size},
      {QPointF(left, above), size},
  };
  const QRectF keepOut(label);
  const QRectF* within = nullptr;
  for (const QRectF& place : candidates) {
    if (area.contains(place)) {
      if (label.isEmpty() || !place.intersects(keepOut)) {
        return place;
      }
      within = within ? within : &place;
    }
  }
  if (within) {
    return *within;
  }
  // An area too small for every side: the place below right, pushed into it.
  QRectF place = candidates[0];
  place.moveLeft(qBound(area.left(), place.left(), area.right() - size.width()));
  place.moveTop(qBound(area.top(), place.top(), area.bottom() - size.height()));
  return place;
}

QRect textPanel(const QRect& selection, const QRect& area, const QSize& size, int gap) {
  int x = selection.right() + gap;
  if (x + size.width() > area.right()) {
    const int left = selection.left() - gap - size.width();
    x = left >= area.left() ? left : area.right() - size.width();
  }
  const int y = qBound(area.top(), selection.top(), area.bottom() + 1 - size.height());
  return QRect(QPoint(x, y), size);
}

QRect longCapturePanel(const QRect& region, const QRect& area, const QSize& panel, int gap) {
  // The top (left) edge that keeps the panel in the area, as close to `wanted` as it can be.
  const auto clampedX = [&](int wanted) {
    return qBound(area.left(), wanted, area.right() + 1 - panel.width());
  };
  const auto clampedY = [&](int wanted) {
    return qBound(area.top(), wanted, area.bottom() + 1 - panel.height());
  };
  const QRect candidates[] = {
      QRect(QPoint(region.right() + 1 + gap, clampedY(region.top())), panel),
      QRect(QPoint(region.left() - gap - panel.width(), clampedY(region.top())), panel),
      QRect(QPoint(clampedX(region.left()), region.bottom() + 1 + gap), panel),
      QRect(QPoint(clampedX(region.left()), region.top() - gap - panel.height()), panel),
  };
  for (const QRect& candidate : candidates) {
    if (area.contains(candidate)) {
      return candidate;
    }
  }
  return QRect(QPoint(area.right() + 1 - panel.width(), clampedY(region.top())), panel);
}

QRect longCapturePanel(const QRect& region,
                       const QList<QRect>& areas,
                       int home,
                       const QSize& panel,
                       int gap) {
  const QRect beside = longCapturePanel(region, areas.at(home), panel, gap);
  if (!beside.intersects(region)) {
    return beside;
  }
  for (int i = 0; i < areas.size(); ++i) {
    const QRect& area = areas[i];
    if (i == home || area.width() < panel.width() || area.height() < panel.height()) {
      continue;
    }
    const QPoint nearest(qBound(area.left(), region.center().x() - panel.width() / 2,
                                area.right() + 1 - panel.width()),
                         qBound(area.top(), region.center().y() - panel.height() / 2,
                                area.bottom() + 1 - panel.height()));
    const QRect place(nearest, panel);
    if (!place.intersects(region)) {
      return place;
    }
  }
  return beside;
}

}  // namespace placement
}  // namespace shotengine
