#ifndef SHOTENGINE_TEXTTYPING_H
#define SHOTENGINE_TEXTTYPING_H

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>

namespace shotengine {

class EditorModes;
class EditorView;
class MarkEditor;
class TextEditBox;

// The typing of a text mark: the text box in the window where it is typed, opened for a new
// text or for a finished one again, and its text handed to MarkEditor as a mark when the typing
// ends. The modes say whether a text is being typed; MarkEditor keeps the text's style.
class TextTyping : public QObject {
  Q_OBJECT

 public:
  // `refocus` gives the keyboard back to the windows once the box has closed.
  TextTyping(EditorModes& modes, MarkEditor& marks, std::function<void()> refocus);
  ~TextTyping() override;

  // Opens the text box at `point` (picture pixels) in `view`, in the style MarkEditor gives the
  // text.
  void open(EditorView* view, const QPointF& point);
  // A double-click on a text mark opens it in the text box; false when there is none to edit.
  bool editAt(EditorView* view, const QPointF& point);
  // Ends the typing, keeping the text as a mark; false when none was typed.
  bool commit();
  // After the modes ended the typing: the text box closes and its text becomes a mark.
  bool keep();
  // The text's style changed while it is typed: the box shows it.
  void restyle();

 signals:
  // The box's Esc has ended the typing.
  void escaped();

 private:
  EditorModes& modes_;
  MarkEditor& marks_;
  std::function<void()> refocus_;
  QPointer<TextEditBox> box_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_TEXTTYPING_H
