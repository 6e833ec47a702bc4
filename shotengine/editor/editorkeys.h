#ifndef SHOTENGINE_EDITORKEYS_H
#define SHOTENGINE_EDITORKEYS_H

#include <QPoint>
#include <Qt>

#include <optional>
#include <vector>

#include "marks/mark.h"

namespace shotengine {

// The capture editor's keys as one table: each row is a key, the modifiers it is pressed with,
// when it applies and what it does. A key does what the first row that matches it says, so the
// order of the rows is the keys' precedence; a key no row matches does nothing. While a text is
// typed the text box gets the keys first (its Esc ends the text); only those it leaves come here.
// Esc takes one thing out of the hand at a time: the text being typed, then the chosen mark,
// then the tool; only with nothing in hand does it cancel the capture.
namespace editorkeys {

// Stands for any of the four arrow keys in a row's key.
inline constexpr int kArrows = -1;

enum class Modifiers {
  None,
  Shift,
  Control,
  ControlShift,
  Some,  // any but none
  Any,
};

// What must hold for a row to apply.
enum class When {
  Always,
  PanelOpen,   // a feature's panel shows over the editor
  Typing,      // a text is being typed
  MarkChosen,  // a mark is chosen and nothing is being dragged (Selected)
  ToolInHand,  // a tool is in hand
  TallFree,    // a long capture's picture is edited and no mark is chosen
  Tall,        // a long capture's picture is edited
  Magnifier,   // the magnifier shows
  AtPointer,   // no region yet: keys act at the pointer
};

enum class Action {
  ClosePanel,
  EndText,
  LetGoOfMark,
  PutToolDown,
  RemoveMark,
  MoveMark,
  ScrollTall,
  Ignore,
  Cancel,
  CopyColour,
  Copy,
  SwitchColourFormat,
  ClickAtPointer,
  Finish,
  Undo,
  Redo,
  Save,
  Pin,
  MovePointer,
  MoveRegion,
  ResizeRegion,
  ToText,
  Redact,
  LongCapture,
  OlderRegion,
  NewerRegion,
  ChooseTool,
};

struct Row {
  int key;
  Modifiers modifiers;
  When when;
  Action action;
  // The tool of ChooseTool.
  ToolKind tool = ToolKind::Rectangle;
};

// The table, in the order of precedence; the tools' keys (marks/tooltable.h) come last.
const std::vector<Row>& rows();

// What holds at the moment of a key press.
struct State {
  bool panelOpen = false;
  bool typing = false;
  bool markChosen = false;  // a chosen mark, dragged or not
  bool toolInHand = false;
  bool selected = false;  // the modes are in Selected: nothing is dragged, drawn or typed
  bool tall = false;
  bool magnifier = false;
  bool atPointer = false;
};

// The first row of `table` that `key` pressed with `modifiers` (without the keypad's) matches in
// `state`; none when no row does.
std::optional<Row> match(const std::vector<Row>& table,
                         int key,
                         Qt::KeyboardModifiers modifiers,
                         const State& state);

// The arrow key's step of one device pixel; (0, 0) for any other key.
QPoint arrowStep(int key);

}  // namespace editorkeys
}  // namespace shotengine

#endif  // SHOTENGINE_EDITORKEYS_H
