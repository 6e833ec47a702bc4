#ifndef SHOTENGINE_ARROWMARK_H
#define SHOTENGINE_ARROWMARK_H

#include <QPolygonF>

#include "tools/dragmark.h"

namespace shotengine {

// An arrow from the press point to the pointer: a shaft that widens from a fine tail to the
// stroke width, and a filled, swept-back head whose size grows with the width. Shift snaps its
// direction to a multiple of 45 degrees.
class ArrowMark : public DragMark {
 public:
  using DragMark::DragMark;

  void paint(QPainter& painter) const override;
  std::unique_ptr<Mark> clone() const override { return std::make_unique<ArrowMark>(*this); }
  QRectF boundingRect() const override;

 protected:
  QPointF constrain(const QPointF& point) const override;

 private:
  // The whole arrow as one polygon, so a translucent colour is blended once.
  QPolygonF outline() const;
};

}  // namespace shotengine

#endif  // SHOTENGINE_ARROWMARK_H
