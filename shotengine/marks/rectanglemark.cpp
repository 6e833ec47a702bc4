/*
 * Strokes the dragged rectangle with mitred joins, which keep the corners sharp where round ones
 * would blunt them.
 */
#include "marks/rectanglemark.h"

#include <QPainter>

namespace shotengine {

void RectangleMark::paint(QPainter& painter) const {
  if (isEmpty())
    return;
  painter.save();
  setOutlinePen(painter, Qt::SquareCap, Qt::MiterJoin);
  painter.drawRect(crispRect());
  painter.restore();
}

}  // namespace shotengine
