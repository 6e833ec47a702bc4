/*
 * Lays out, paints and rescales a block of lines from four values: the string, its top-left
 * corner, a colour and a font. layoutSize() is the shared measure: the bounding box, the handles
 * and the rescaling start from it, and paint() steps its lines by the same font height, so the
 * drawn text and its box agree. The tool style is not stored but rebuilt from the colour and the
 * font.
 */
#include "marks/textmark.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include "marks/markhandles.h"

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
  // drawText() takes the baseline, so the first line sits one ascent below the top edge.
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

ToolStyle TextMark::style() const {
  ToolStyle style;
  style.color = color_;
  style.size = font_.pixelSize();
  return style;
}

void TextMark::setStyle(const ToolStyle& style) {
  color_ = style.color;
  font_ = fontFor(style);
}

QList<QPointF> TextMark::handles() const {
  return markhandles::ofBox(QRectF(topLeft_, layoutSize(font_, text_)));
}

std::unique_ptr<Mark> TextMark::reshaped(int index, const QPointF& delta) const {
  using namespace markhandles;
  const auto handle = BoxHandle(index);
  const QRectF box(topLeft_, layoutSize(font_, text_));
  const QRectF resized = resizedBox(box, handle, delta);
  const bool sideways = handle == Left || handle == Right;
  // The divisor is at least 1, as a text without width would divide by zero. A box 100 wide
  // resized to 150 gives 1.5, and size 24 becomes 36.
  const qreal scale = sideways ? resized.width() / qMax(1.0, box.width())
                               : resized.height() / qMax(1.0, box.height());
  auto copy = std::make_unique<TextMark>(*this);
  ToolStyle style = this->style();
  style.size = qBound(kMinimumSize, qRound(style.size * scale), kMaximumSize);
  copy->setStyle(style);
  // Measured again, because rounding and the size bounds can make the new box differ from the
  // dragged one; the real size is what must meet the fixed edge.
  const QSizeF size = layoutSize(copy->font_, text_);
  const bool fromLeft = handle == TopLeft || handle == Left || handle == BottomLeft;
  const bool fromTop = handle == TopLeft || handle == Top || handle == TopRight;
  copy->topLeft_ = QPointF(fromLeft ? box.right() - size.width() : box.left(),
                           fromTop ? box.bottom() - size.height() : box.top());
  return copy;
}

bool TextMark::isEmpty() const {
  return text_.trimmed().isEmpty();
}

QFont TextMark::fontFor(const ToolStyle& style) {
  QFont font;
  font.setPixelSize(qMax(1, style.size));
  return font;
}

QSizeF TextMark::layoutSize(const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font);
  // An empty text still splits into one empty line, so its box is one line high and has no width.
  const QStringList lines = text.split(QLatin1Char('\n'));
  qreal width = 0;
  for (const QString& line : lines)
    width = qMax(width, metrics.horizontalAdvance(line));
  return QSizeF(width, lines.size() * metrics.height());
}

}  // namespace shotengine
