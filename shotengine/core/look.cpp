/*
 * Builds the colours, font and handle dot that widgets share.
 */
#include "core/look.h"

#include <QPainter>

namespace shotengine::look {

QColor withAlpha(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

void paintHandle(QPainter& painter, const QPointF& centre, qreal scale) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Both ring and dot grow with the scale: at 2 the pen is 3 units wide and the radius 8.
  painter.setPen(QPen(Qt::white, 1.5 * scale));
  painter.setBrush(kAccent);
  painter.drawEllipse(centre, kHandleRadius * scale, kHandleRadius * scale);
  painter.restore();
}

QFont font(int pixels, bool bold) {
  QFont font;
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// Alpha stays on the 0 to 255 scale: kSoftText gives "rgba(255, 255, 255, 220)".
QString css(const QColor& colour) {
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .arg(colour.alpha());
}

}  // namespace shotengine::look
