#ifndef SHOTENGINE_MARKEDITOR_H
#define SHOTENGINE_MARKEDITOR_H

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "editor/editormodes.h"
#include "marks/mark.h"
#include "marks/markstack.h"
#include "marks/mosaicjitter.h"

namespace shotengine {

class TextMark;

// The marks of one capture and every edit of them, without widgets: the mark being drawn, the
// chosen mark (its handle, the anchor of its drag and the shape a reshape starts from), the text
// being typed (as data: the text box that shows it is the editor's), the style of each tool and
// the capture's mosaic jitter. The editor asks its modes first and then calls here; each change
// answers the picture area to repaint (in device pixels of the frozen picture), or nothing when
// it changed nothing.
class MarkEditor {
 public:
  // `frameMargin`: how far the chosen mark's handles and their ring reach past its bounds, in
  // device pixels.
  MarkEditor(int frameMargin, MosaicJitter jitter);

  const MarkStack& marks() const { return marks_; }
  // The mark being drawn; null while none is.
  Mark* drawing() const { return drawing_.get(); }
  // The finished mark open in the text box, hidden while it is typed again; -1 for none.
  int hiddenText() const { return text_ && text_->mark ? *text_->mark : -1; }
  // The chosen mark's index; none while no mark is chosen.
  std::optional<int> chosen() const {
    return chosen_ ? std::optional<int>(chosen_->mark) : std::nullopt;
  }
  // The area the chosen mark's frame and handles cover; empty while none is chosen.
  QRect chosenArea() const;

  // The finished mark a press at `point` would choose: a handle of the chosen mark first, then
  // the topmost mark under the pointer (with a tool in hand: painted within `reach`) if the
  // modes allow it (see EditorModes::canChoose: never with a stroke tool in hand, whose press
  // always paints). Only in Selected.
  struct Hit {
    int mark = -1;
    int handle = -1;
  };
  Hit hitAt(const EditorModes& modes, const QPointF& point, int reach) const;

  // A press: any chosen mark is let go; then `hit` (a mark, or its handle) is chosen at `point`,
  // or a new mark of `tool` begins there on `frozen` (which must outlive it).
  QRect press();
  QRect choose(const Hit& hit, const QPointF& point);
  QRect startDrawing(ToolKind tool, const QImage& frozen, const QPointF& point);
  // The pointer moved: the mark being drawn follows it, or the chosen mark is moved or reshaped
  // by its handle (the first move makes the step of the undo stack: a click that chooses a mark
  // changes nothing).
  QRect draw(const QPointF& point, Qt::KeyboardModifiers modifiers);
  QRect drag(const QPointF& point);
  // The button came up: a drag of the chosen mark ends (it stays chosen); with `keep`, the mark
  // being drawn is complete and becomes a step.
  QRect release(const QPointF& point, bool keep);

  // The chosen mark's keys, each one step of the undo stack: it moves by `delta`, or goes.
  // Letting go of it changes no mark. None when no mark is chosen.
  std::optional<QRect> moveChosen(const QPoint& delta);
  std::optional<QRect> removeChosen();
  std::optional<QRect> letGo();
  // Adds finished marks made elsewhere (redaction) on top, as one step of the undo stack. They
  // may come in the middle of any gesture: the chosen mark (dragged or not), the mark being drawn
  // and the text being typed stay as they are. None when no mark was kept.
  std::optional<QRect> addAll(std::vector<std::unique_ptr<Mark>> marks);
  const MosaicJitter& jitter() const { return jitter_; }

  // What the second row styles: the text being typed, else the chosen mark, else the tool in
  // hand; and its style. None while it styles nothing.
  std::optional<ToolKind> styledKind(const EditorModes& modes) const;
  ToolStyle shownStyle(const EditorModes& modes) const;
  // Changes the style of what the second row styles: the text being typed (and the text tool's),
  // else the chosen mark in Selected (one step of the undo stack; not while it is dragged, the
  // drag changes the step it began), else the tool in hand. None when nothing changed.
  std::optional<QRect> setStyle(const EditorModes& modes,
                                const std::function<void(ToolStyle&)>& change);
  const ToolStyle& toolStyle(ToolKind tool) const;

  // Undo and redo let go of the chosen mark; none when there was nothing to undo or redo.
  std::optional<QRect> undo();
  std::optional<QRect> redo();

  // Typing: a new text in the text tool's style, or the finished text mark `index` opened
  // again (any chosen mark is let go). The style is the one the text box shows.
  void startText();
  void editText(int index);
  const ToolStyle& textStyle() const { return text_->style; }
  // The text box's text (null when nothing was typed) ends the typing: a new mark, or the
  // opened one replaced (one step; removed when emptied; no step when nothing changed). Returns
  // whether the marks changed.
  bool keepText(std::unique_ptr<TextMark> text);
  // The topmost text mark at `point`; -1 when there is none.
  int textAt(const QPointF& point) const;

  // The region went, and its marks with it.
  void clear();
  // A long capture's picture is marked anew: marks undone on the frozen region are not redone
  // on it.
  void clearMarks() { marks_.clear(); }

 private:
  struct Chosen {
    int mark = -1;
    // The handle being dragged, -1 for a move; the shape as it was when it was pressed (every
    // move reshapes it anew from there, from the press at `anchor`).
    int handle = -1;
    std::unique_ptr<const Mark> reshapeFrom;
    // The last pointer position of a move.
    QPointF anchor;
    // The copy being dragged: null until the first move.
    Mark* moving = nullptr;
  };
  struct Text {
    // The finished mark opened again; none for a new text.
    std::optional<int> mark;
    ToolStyle style;
  };

  // An undo or a redo of the stack, letting go of the chosen mark first.
  std::optional<QRect> step(bool (MarkStack::*move)());
  QRect areaOf(const Mark& mark) const;
  QRect marksArea() const;
  bool replaceText(int index, std::unique_ptr<TextMark> text);

  const int frameMargin_;
  const MosaicJitter jitter_;
  MarkStack marks_;
  std::unique_ptr<Mark> drawing_;
  std::optional<Chosen> chosen_;
  std::optional<Text> text_;
  QHash<int, ToolStyle> styles_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_MARKEDITOR_H
