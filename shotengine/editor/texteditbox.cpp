/*
 * Lets a text be typed directly over the picture and turns it into a TextMark. open() stores the
 * corner twice, in the parent's coordinates for placing the box and in picture pixels for the
 * mark, and commit() builds the mark from the second. Each change of text or style goes through
 * fitToText(), which resizes the box around its content.
 */
#include "editor/texteditbox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTextDocument>
#include <QtMath>

namespace shotengine {

TextEditBox::TextEditBox(QWidget* parent) : QPlainTextEdit(parent) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  document()->setDocumentMargin(kPadding);
  // An explicit hide() keeps the box hidden when its parent is shown later; open() is what shows
  // it.
  hide();
  connect(this, &QPlainTextEdit::textChanged, this, &TextEditBox::fitToText);
}

void TextEditBox::open(const QPoint& at,
                       const QPointF& deviceTopLeft,
                       const ToolStyle& style,
                       qreal scale) {
  textTopLeft_ = at;
  deviceTopLeft_ = deviceTopLeft;
  // applyStyle() divides by the scale, so zero or a negative value becomes 1.
  scale_ = scale > 0 ? scale : 1.0;
  open_ = true;
  clear();
  setStyle(style);
  show();
  raise();
  setFocus(Qt::OtherFocusReason);
}

void TextEditBox::setStyle(const ToolStyle& style) {
  style_ = style;
  applyStyle();
  fitToText();
}

std::unique_ptr<TextMark> TextEditBox::commit() {
  if (!open_)
    return nullptr;
  // Cleared first, so a second commit() returns nullptr instead of a second mark.
  open_ = false;
  hide();
  auto mark = std::make_unique<TextMark>(style_);
  mark->setTopLeft(deviceTopLeft_);
  // The text must be read before clear() below empties the box for the next opening.
  mark->setText(toPlainText());
  clear();
  if (mark->isEmpty())
    return nullptr;
  return mark;
}

void TextEditBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    emit escapePressed();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TextEditBox::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  QPainter painter(viewport());
  QPen frame(style_.color, 1, Qt::DashLine);
  painter.setPen(frame);
  // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle, where the
  // viewport would clip them.
  painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
}

void TextEditBox::applyStyle() {
  // The mark's font at the screen's scale: a fractional point size keeps the exact pixel size
  // where the device pixel size does not divide by the scale.
  QFont font = TextMark::fontFor(style_);
  // For example, 30 device pixels at scale 1.5 are 20 logical pixels, which at 96 dpi make 15
  // points.
  font.setPointSizeF(font.pixelSize() / scale_ * 72.0 / logicalDpiY());
  setFont(font);
  QPalette colors = palette();
  colors.setColor(QPalette::Text, style_.color);
  colors.setColor(QPalette::Base, Qt::transparent);
  setPalette(colors);
}

void TextEditBox::fitToText() {
  // One average character of room ahead of the cursor, so the text never scrolls sideways.
  const QSizeF text = TextMark::layoutSize(font(), toPlainText());
  const QFontMetricsF metrics(font());
  const int width = qCeil(text.width() + metrics.averageCharWidth() + 2 * kPadding);
  // An empty text still gets the height of one line, so the cursor has room.
  const int height = qCeil(qMax(text.height(), metrics.height()) + 2 * kPadding);
  // Moved out by the padding, so that the text and not the frame starts at textTopLeft_: for (100,
  // 50) the box starts at (97, 47).
  setGeometry(textTopLeft_.x() - kPadding, textTopLeft_.y() - kPadding, width, height);
}

}  // namespace shotengine
