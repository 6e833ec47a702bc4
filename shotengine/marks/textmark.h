#ifndef SHOTENGINE_TEXTMARK_H
#define SHOTENGINE_TEXTMARK_H

#include <QFont>
#include <QSizeF>

#include "marks/mark.h"

namespace shotengine {

// Typed text on the picture: one or more lines (split at '\n'), left-aligned, in the style's
// colour, with a font whose pixel size is the style's size. The press places its top-left
// corner; the text comes from the edit box (TextEditBox) when typing is committed.
class TextMark : public Mark {
 public:
  explicit TextMark(const ToolStyle& style);

  void press(const QPointF& point) override { topLeft_ = point; }
  void move(const QPointF&, Qt::KeyboardModifiers) override {}
  void release(const QPointF&) override {}
  void paint(QPainter& painter) const override;
  std::unique_ptr<Mark> clone() const override { return std::make_unique<TextMark>(*this); }
  QRectF boundingRect() const override;
  // Nothing but white space paints nothing.
  bool isEmpty() const override;
  void translate(const QPointF& delta) override { topLeft_ += delta; }
  ToolKind kind() const override { return ToolKind::Text; }
  // The colour and the font's pixel size.
  ToolStyle style() const override;
  void setStyle(const ToolStyle& style) override;
  // The eight handles of the laid-out lines' box. Dragging one scales the font: an edge's
  // handle by the change of the box's width (left, right) or height (top, bottom), a corner's by
  // the change of its height; the opposite corner or edge stays where it was.
  QList<QPointF> handles() const override;
  std::unique_ptr<Mark> reshaped(int index, const QPointF& delta) const override;

  // The font sizes a reshaped text keeps to, in device pixels.
  static constexpr int kMinimumSize = 8;
  static constexpr int kMaximumSize = 144;

  void setText(const QString& text) { text_ = text; }
  QString text() const { return text_; }
  void setTopLeft(const QPointF& topLeft) { topLeft_ = topLeft; }
  QPointF topLeft() const { return topLeft_; }
  QColor color() const { return color_; }
  const QFont& font() const { return font_; }

  // The font of text marks of this style: the application's font at the style's pixel size.
  static QFont fontFor(const ToolStyle& style);
  // The size of `text`'s lines laid out in `font`: the widest line's advance by the number of
  // lines times the font's height (ascent and descent, the line distance of a text edit).
  static QSizeF layoutSize(const QFont& font, const QString& text);

 private:
  QString text_;
  QPointF topLeft_;
  QColor color_;
  QFont font_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_TEXTMARK_H
