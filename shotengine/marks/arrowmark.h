#ifndef SHOTENGINE_ARROWMARK_H
#define SHOTENGINE_ARROWMARK_H

#include <QPainterPath>
#include <QPolygonF>

#include "marks/linemark.h"

namespace shotengine {

// An arrow from the press point to the pointer. Its head grows with the width: by default a
// filled, swept-back head on a shaft that widens from a fine tail to the stroke width; with an
// outlined head (the style's outlinedHead) a line of the stroke width with two barbs at its tip.
// Shift snaps its direction to a multiple of 45 degrees, its ends reshape it, as a line's do.
class ArrowMark : public LineMark {
 public:
  using LineMark::LineMark;

  void paint(QPainter& painter) const override;
  std::unique_ptr<Mark> clone() const override { return std::make_unique<ArrowMark>(*this); }
  ToolKind kind() const override { return ToolKind::Arrow; }
  QRectF boundingRect() const override;

 private:
  // The head's length and half its width, and the unit vectors along the arrow and across it;
  // a length of zero for an arrow of no length.
  struct Head {
    qreal length = 0;
    qreal halfWidth = 0;
    QPointF along;
    QPointF across;
  };
  Head head() const;
  // The solid arrow as one polygon, so a translucent colour is blended once.
  QPolygonF outline() const;
  // The outlined arrow: the shaft and the two barbs, to be stroked as one path.
  QPainterPath strokes() const;
};

}  // namespace shotengine

#endif  // SHOTENGINE_ARROWMARK_H
