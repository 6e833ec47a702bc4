#ifndef SHOTENGINE_TEXTEDITBOX_H
#define SHOTENGINE_TEXTEDITBOX_H

#include <QPlainTextEdit>

#include <memory>

#include "marks/textmark.h"

namespace shotengine {

// Where the user types a text mark: a transparent box without scroll bars that grows with its
// text, in the font and colour of the TextMark it becomes, with a dashed frame around it. Input
// methods work as in any text edit. The editor opens it where the text tool was clicked and
// commits it (a click outside, Esc, Done); Esc itself only asks the editor to commit
// (escapePressed), so the first Esc ends the text and not the capture.
class TextEditBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TextEditBox(QWidget* parent = nullptr);

  // Shows the box, empty and focused, with the text's top-left corner at `at` (the parent's
  // coordinates), for a mark at `deviceTopLeft` on the frozen picture. `scale` is the number of
  // device pixels per logical pixel of the parent, so the text looks on the screen as the mark
  // will on the picture.
  void open(const QPoint& at, const QPointF& deviceTopLeft, const ToolStyle& style, qreal scale);
  // A new colour or size from the toolbar while typing.
  void setStyle(const ToolStyle& style);
  const ToolStyle& style() const { return style_; }
  bool isOpen() const { return open_; }
  // Hides the box and returns what was typed as a mark, or nullptr when nothing was typed (or the
  // box was not open).
  std::unique_ptr<TextMark> commit();

  // The distance between the box's top-left corner and the text's, in logical pixels.
  static constexpr int kPadding = 3;

 signals:
  void escapePressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyStyle();
  void fitToText();

  ToolStyle style_;
  qreal scale_ = 1.0;
  QPoint textTopLeft_;
  QPointF deviceTopLeft_;
  bool open_ = false;
};

}  // namespace shotengine

#endif  // SHOTENGINE_TEXTEDITBOX_H
