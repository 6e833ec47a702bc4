/*
 * Draws the dragged rectangle's ellipse, restoring the painter so its pen affects no later
 * drawing.
 */
#include "marks/ovalmark.h"

#include <QPainter>

namespace shotengine {

void OvalMark::paint(QPainter& painter) const {
  if (isEmpty())
    return;
  painter.save();
  setOutlinePen(painter, Qt::RoundCap, Qt::RoundJoin);
  painter.drawEllipse(crispRect());
  painter.restore();
}

}  // namespace shotengine
