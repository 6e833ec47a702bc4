/*
 * Runs one text box through its life: opened on a view, filled again when a finished mark is
 * edited, and emptied into MarkEditor at the end. EditorModes is asked before an edit or a commit
 * goes ahead, and keep() does the closing that both ways of ending share.
 */
#include "editor/texttyping.h"

#include <QTextCursor>

#include <utility>

#include "editor/editormodes.h"
#include "editor/editorview.h"
#include "editor/markeditor.h"
#include "editor/texteditbox.h"
#include "marks/textmark.h"

namespace shotengine {

TextTyping::TextTyping(EditorModes& modes, MarkEditor& marks, std::function<void()> refocus)
    : modes_(modes), marks_(marks), refocus_(std::move(refocus)) {}

TextTyping::~TextTyping() = default;

void TextTyping::open(EditorView* view, const QPointF& point) {
  // The QPointer turns null if the view was destroyed along with its box, so a new one is made
  // then too.
  if (!box_ || box_->parentWidget() != view) {
    delete box_;
    box_ = new TextEditBox(view);
    connect(box_, &TextEditBox::escapePressed, this, [this] {
      commit();
      emit escaped();
    });
  }
  const QPoint local = view->toLocal(QRectF(point, QSizeF(0, 0))).topLeft().toPoint();
  box_->open(local, point, marks_.textStyle(), view->ratio());
}

bool TextTyping::editAt(EditorView* view, const QPointF& point) {
  const int index = marks_.textAt(point);
  if (index < 0 || !modes_.editText()) {
    return false;
  }
  marks_.editText(index);
  const auto& text = static_cast<const TextMark&>(marks_.marks().at(index));
  open(view, text.topLeft());
  // Has to follow open(), which clears the box.
  box_->setPlainText(text.text());
  box_->moveCursor(QTextCursor::End);
  return true;
}

bool TextTyping::commit() {
  // keep() runs only if the modes agree to end the typing; otherwise the box stays as it is.
  return modes_.commitText() && keep();
}

bool TextTyping::keep() {
  const bool kept = marks_.keepText(box_->commit());
  refocus_();
  return kept;
}

void TextTyping::restyle() {
  box_->setStyle(marks_.textStyle());
}

}  // namespace shotengine
