#include "editor/editorkeys.h"

#include "marks/tooltable.h"

namespace shotengine {
namespace editorkeys {
namespace {

bool matches(Modifiers wanted, Qt::KeyboardModifiers modifiers) {
  switch (wanted) {
    case Modifiers::None:
      return modifiers == Qt::NoModifier;
    case Modifiers::Shift:
      return modifiers == Qt::ShiftModifier;
    case Modifiers::Control:
      return modifiers == Qt::ControlModifier;
    case Modifiers::ControlShift:
      return modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    case Modifiers::Some:
      return modifiers != Qt::NoModifier;
    case Modifiers::Any:
      return true;
  }
  return false;
}

bool holds(When when, const State& state) {
  switch (when) {
    case When::Always:
      return true;
    case When::PanelOpen:
      return state.panelOpen;
    case When::Typing:
      return state.typing;
    case When::MarkChosen:
      return state.markChosen && state.selected;
    case When::ToolInHand:
      return state.toolInHand;
    case When::TallFree:
      return state.tall && !state.markChosen;
    case When::Tall:
      return state.tall;
    case When::Magnifier:
      return state.magnifier;
    case When::AtPointer:
      return state.atPointer;
  }
  return false;
}

bool isArrow(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

const std::vector<Row>& rows() {
  using A = Action;
  using M = Modifiers;
  using W = When;
  static const std::vector<Row> table = [] {
    std::vector<Row> rows = {
        // A feature's panel (the text read from the region) takes Esc before anything else.
        {Qt::Key_Escape, M::Any, W::PanelOpen, A::ClosePanel},
        // Esc ends the text being typed, when the text box has left it the key, before anything.
        {Qt::Key_Escape, M::Any, W::Typing, A::EndText},
        // The chosen mark's keys come next: Esc lets go of it before it cancels the capture, its
        // arrows move it rather than the region or a long capture's picture.
        {Qt::Key_Escape, M::Any, W::MarkChosen, A::LetGoOfMark},
        {Qt::Key_Delete, M::Any, W::MarkChosen, A::RemoveMark},
        {Qt::Key_Backspace, M::Any, W::MarkChosen, A::RemoveMark},
        {kArrows, M::None, W::MarkChosen, A::MoveMark},
        // Then the tool in hand is put down, and only then does Esc cancel.
        {Qt::Key_Escape, M::Any, W::ToolInHand, A::PutToolDown},
        // A long capture's picture scrolls; its region is the whole picture, so arrows neither
        // move nor resize it (a chosen mark being dragged lets plain arrows through).
        {Qt::Key_Up, M::None, W::TallFree, A::ScrollTall},
        {Qt::Key_Down, M::None, W::TallFree, A::ScrollTall},
        {Qt::Key_PageUp, M::None, W::Tall, A::ScrollTall},
        {Qt::Key_PageDown, M::None, W::Tall, A::ScrollTall},
        {Qt::Key_Home, M::None, W::Tall, A::ScrollTall},
        {Qt::Key_End, M::None, W::Tall, A::ScrollTall},
        {kArrows, M::None, W::TallFree, A::Ignore},
        {kArrows, M::Some, W::Tall, A::Ignore},
        {Qt::Key_Escape, M::Any, W::Always, A::Cancel},
        // The colour picker's keys while the magnifier shows.
        {Qt::Key_C, M::Any, W::Magnifier, A::CopyColour},
        {Qt::Key_Shift, M::Any, W::Magnifier, A::SwitchColourFormat},
        // With the region chosen (no magnifier), Ctrl+C copies the capture and finishes.
        {Qt::Key_C, M::Control, W::Always, A::Copy},
        // Before a region exists Enter takes what a click under the pointer would.
        {Qt::Key_Return, M::Any, W::AtPointer, A::ClickAtPointer},
        {Qt::Key_Enter, M::Any, W::AtPointer, A::ClickAtPointer},
        {Qt::Key_Return, M::Any, W::Always, A::Finish},
        {Qt::Key_Enter, M::Any, W::Always, A::Finish},
        {Qt::Key_Z, M::Control, W::Always, A::Undo},
        {Qt::Key_Z, M::ControlShift, W::Always, A::Redo},
        {Qt::Key_S, M::Control, W::Always, A::Save},
        {Qt::Key_T, M::Control, W::Always, A::Pin},
        // Before a region exists the arrows move the pointer; afterwards the region.
        {kArrows, M::None, W::AtPointer, A::MovePointer},
        {kArrows, M::Shift, W::AtPointer, A::MovePointer},
        {kArrows, M::None, W::Always, A::MoveRegion},
        {kArrows, M::Shift, W::Always, A::ResizeRegion},
        {Qt::Key_X, M::None, W::Always, A::ToText},
        {Qt::Key_D, M::None, W::Always, A::Redact},
        {Qt::Key_L, M::None, W::Always, A::LongCapture},
        {Qt::Key_Comma, M::None, W::Always, A::OlderRegion},
        {Qt::Key_Period, M::None, W::Always, A::NewerRegion},
    };
    // The same key again puts the tool down.
    for (const ToolRow& tool : toolRows()) {
      rows.push_back({tool.key, M::None, W::Always, A::ChooseTool, tool.kind});
    }
    return rows;
  }();
  return table;
}

std::optional<Row> match(const std::vector<Row>& table,
                         int key,
                         Qt::KeyboardModifiers modifiers,
                         const State& state) {
  modifiers &= ~Qt::KeypadModifier;
  for (const Row& row : table) {
    const bool keyMatches = row.key == kArrows ? isArrow(key) : row.key == key;
    if (keyMatches && matches(row.modifiers, modifiers) && holds(row.when, state)) {
      return row;
    }
  }
  return std::nullopt;
}

QPoint arrowStep(int key) {
  switch (key) {
    case Qt::Key_Left:
      return QPoint(-1, 0);
    case Qt::Key_Right:
      return QPoint(1, 0);
    case Qt::Key_Up:
      return QPoint(0, -1);
    case Qt::Key_Down:
      return QPoint(0, 1);
    default:
      return QPoint();
  }
}

}  // namespace editorkeys
}  // namespace shotengine
