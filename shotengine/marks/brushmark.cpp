/*
 * Strokes the inherited path once in the style's colour, with the painter's state saved before and
 * restored after.
 */
#include "marks/brushmark.h"

#include <QPainter>

namespace shotengine {

void BrushMark::paint(QPainter& painter) const {
  if (isEmpty())
    return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(pen(style().color));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path());
  painter.restore();
}

}  // namespace shotengine
