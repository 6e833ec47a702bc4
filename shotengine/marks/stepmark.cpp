#include "marks/stepmark.h"

#include <QPainter>

namespace shotengine {

void StepMark::press(const QPointF& point) {
  centre_ = point;
  placed_ = true;
}

void StepMark::move(const QPointF& point, Qt::KeyboardModifiers) {
  centre_ = point;
}

void StepMark::release(const QPointF& point) {
  centre_ = point;
}

void StepMark::paint(QPainter& painter) const {
  if (isEmpty())
    return;
  const qreal r = radius();
  const QRectF circle(centre_ - QPointF(r, r), QSizeF(2 * r, 2 * r));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // A thin white ring keeps a dark circle visible on a dark picture.
  painter.setPen(QPen(Qt::white, 1.5));
  const QColor colour = style().color;
  painter.setBrush(colour);
  painter.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(qRound(r * (number_ < 10 ? 1.1 : 0.85)));
  painter.setFont(font);
  // Dark digits on a light colour (yellow, white), light ones otherwise.
  painter.setPen(qGray(colour.rgb()) > 160 ? Qt::black : Qt::white);
  painter.drawText(circle, Qt::AlignCenter, QString::number(number_));
  painter.restore();
}

QRectF StepMark::boundingRect() const {
  const qreal r = radius() + 1;
  return QRectF(centre_ - QPointF(r, r), QSizeF(2 * r, 2 * r));
}

}  // namespace shotengine
