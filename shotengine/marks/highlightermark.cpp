#include "marks/highlightermark.h"

#include <QPainter>

namespace shotengine {

void HighlighterMark::paint(QPainter& painter) const {
  if (isEmpty())
    return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setCompositionMode(QPainter::CompositionMode_Multiply);
  // Square ends, as a chisel tip leaves them.
  QPen chisel = pen(QColor(style().color.rgb()));
  chisel.setCapStyle(Qt::FlatCap);
  painter.setPen(chisel);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path());
  painter.restore();
}

}  // namespace shotengine
