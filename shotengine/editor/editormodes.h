#ifndef SHOTENGINE_EDITORMODES_H
#define SHOTENGINE_EDITORMODES_H

#include <Qt>

#include <optional>

#include "editor/selection.h"
#include "marks/mark.h"

namespace shotengine {

// The capture editor's mode and the tool in hand, with every change of them in one place: what
// a press, a release, a double-click, a tool, the save dialog, Done and cancel do in each mode.
// Plain logic without widgets: the editor asks here first and then carries out the answer on
// its selection, marks and windows.
class EditorModes {
 public:
  enum Mode {
    Choosing,     // no region: the pointer offers one, a drag or a click makes one
    Selecting,    // a new region is being dragged out
    Adjusting,    // the region is being moved or resized with the pointer
    Selected,     // a region, waiting for a gesture, a key or a command
    Drawing,      // a mark is being drawn with the tool
    EditingText,  // a text mark is being typed
    MovingMark,   // a finished mark is being dragged
    DialogOpen,   // the save dialog runs; the editor waits behind it
    Scrolling,    // a long capture: the windows step aside while the region scrolls
    Finished,     // Done or cancelled: nothing changes any more
  };

  // What the editor carries out after a pointer press or release; the mode has already changed.
  enum Effect {
    NoEffect,
    StartRegion,   // a new region begins at the pointer
    AdjustRegion,  // the region moves or resizes from the part under the pointer
    StartMark,     // a mark begins with the tool
    PlaceText,     // a text box opens at the pointer
    CommitText,    // the typed text becomes a mark; the press does nothing else
    KeepMark,      // the mark being drawn is complete
    ChooseMark,    // the mark under the pointer is chosen and may be dragged
    LetGoOfMark,   // the chosen mark is let go; the press does nothing else
    PutToolDown,   // the tool was put down; the press does nothing else
    DropRegion,    // the region goes with its marks; the tool is put down
    Cancel,        // the capture ends without a result
  };

  Mode mode() const { return mode_; }
  std::optional<ToolKind> tool() const { return tool_; }
  bool isOpen() const { return mode_ != Finished; }

  // A button pressed over `part` of the region (Outside when there is none); `overMark`: a
  // finished mark that canChoose() lies under the pointer, or a handle of the chosen one. The
  // left button then chooses that mark rather than drawing a new one. `markChosen`: a mark is
  // chosen. The right button takes one thing out of the hand at a time, as Esc does: the text
  // being typed, the chosen mark, the tool; with nothing in hand it clears the region, and
  // without a region it cancels.
  Effect press(Qt::MouseButton button,
               Selection::Part part,
               bool overMark = false,
               bool markChosen = false);
  // Whether a click may choose a finished mark of `kind`: any without a tool in hand; with one,
  // only a mark of the tool's own kind, and none with a stroke tool, whose press always paints
  // (see ToolRow::stroke).
  bool canChoose(ToolKind kind) const;
  // The pointer's button came up. `regionEmpty`: the region has no pixel after the gesture (a
  // handle dropped on the opposite edge, a click that picked nothing).
  Effect release(bool regionEmpty);
  // Whether a double-click inside the region ends the capture: only where it cannot be part of
  // drawing, so never while a tool is in hand.
  bool doubleClickFinishes() const;

  // A whole region given at once (from the history of captures) while none is being made or
  // marked: the editor then holds that region, as after a drag. False when refused.
  bool takeRegion();
  // Takes `tool`, or puts it down when it is the one in hand. Needs a region and no text being
  // typed (commit it first); false when refused.
  bool chooseTool(ToolKind tool);
  // Opens a finished text mark for typing again: from Selected, with no tool or the text tool
  // in hand; false when refused.
  bool editText();
  // Ends the typing: false when no text was being typed.
  bool commitText();
  // The save dialog: opens from Selected only; closing it returns there unless the capture
  // ended meanwhile.
  bool openDialog();
  void closeDialog();
  // Starts a long capture of the region: from Selected only; false when refused. It ends only
  // with the capture, or by editing its picture.
  bool startLongCapture();
  // Edits a long capture's picture: from Scrolling only, back to Selected with the tool in
  // hand, on a region that stays as it is (the whole picture): it neither moves, resizes nor
  // goes, and no other region or long capture is taken. False when refused.
  bool editPicture();
  bool regionFixed() const { return regionFixed_; }
  // Ends the capture (Done or cancelled); false when it had already ended.
  bool end();

  // Before a region exists the arrows move the pointer, and Enter takes what a click under it
  // would; afterwards they move the region and finish.
  bool keysActAtPointer() const { return mode_ == Choosing; }

  // What the windows show in this mode.
  bool showsToolbar() const;
  bool showsHandles() const;
  bool showsMagnifier() const;

 private:
  Effect dropRegion();

  Mode mode_ = Choosing;
  std::optional<ToolKind> tool_;
  bool regionFixed_ = false;
};

}  // namespace shotengine

#endif  // SHOTENGINE_EDITORMODES_H
