#include "tools/textmark.h"

#include <QFontMetricsF>
#include <QPainter>

namespace shotengine {

TextMark::TextMark(const ToolStyle& style) : color_(style.color), font_(fontFor(style)) {}

void TextMark::paint(QPainter& painter) const {
  if (isEmpty())
    return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font_);
  painter.setPen(color_);
  const QFontMetricsF metrics(font_);
  // drawText() takes a baseline, so the first one lies an ascent below the top-left corner.
  QPointF baseline = topLeft_ + QPointF(0, metrics.ascent());
  for (const QString& line : text_.split(QLatin1Char('\n'))) {
    painter.drawText(baseline, line);
    baseline.ry() += metrics.height();
  }
  painter.restore();
}

QRectF TextMark::boundingRect() const {
  if (isEmpty())
    return QRectF();
  // Glyphs may reach past their advance (italic overhangs, a 'j' left of its origin, accents
  // above the ascent): a margin of a third of the font's height on every side holds them.
  const QSizeF size = layoutSize(font_, text_);
  const qreal margin = QFontMetricsF(font_).height() / 3.0 + 1.0;
  return QRectF(topLeft_, size).adjusted(-margin, -margin, margin, margin);
}

bool TextMark::isEmpty() const {
  return text_.trimmed().isEmpty();
}

QFont TextMark::fontFor(const ToolStyle& style) {
  QFont font;
  // QFont rejects pixel sizes of zero or less.
  font.setPixelSize(qMax(1, style.size));
  return font;
}

QSizeF TextMark::layoutSize(const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font);
  // Empty lines are kept, so a trailing newline adds a line's height and empty text is one line
  // high.
  const QStringList lines = text.split(QLatin1Char('\n'));
  qreal width = 0;
  for (const QString& line : lines)
    width = qMax(width, metrics.horizontalAdvance(line));
  return QSizeF(width, lines.size() * metrics.height());
}

}  // namespace shotengine
