/*
 * A state machine for the editor: mode_ holds what is going on, tool_ the tool in hand, and
 * regionFixed_ whether the region may still change. press() and release() switch modes and return
 * the effect for the caller to carry out, while the methods that return bool answer false and
 * change nothing when the mode forbids the step. A usual path runs from Choosing through Selecting
 * to Selected, then into Drawing, MovingMark or Adjusting and back. No method here leads out of
 * Finished.
 */
#include "editor/editormodes.h"

#include "marks/tooltable.h"

namespace shotengine {

EditorModes::Effect EditorModes::press(Qt::MouseButton button,
                                       Selection::Part part,
                                       bool overMark,
                                       bool markChosen) {
  if (mode_ == EditingText) {
    // A click anywhere ends the text; the next click places a new one.
    commitText();
    return CommitText;
  }
  // The right button undoes one thing per press: with a mark chosen and a tool in hand, three
  // presses let go of the mark, put the tool down and drop the region, and a fourth cancels.
  if (button == Qt::RightButton) {
    if (markChosen && mode_ == Selected) {
      return LetGoOfMark;
    }
    if (tool_ && (mode_ == Selected || mode_ == Drawing || mode_ == Adjusting)) {
      tool_.reset();
      return PutToolDown;
    }
    if (mode_ == Choosing) {
      mode_ = Finished;
      return Cancel;
    }
    return mode_ == DialogOpen || mode_ == Scrolling || mode_ == Finished || regionFixed_
               ? NoEffect
               : dropRegion();
  }
  if (button != Qt::LeftButton) {
    return NoEffect;
  }
  if (mode_ == Choosing) {
    mode_ = Selecting;
    return StartRegion;
  }
  if (mode_ != Selected) {
    return NoEffect;
  }
  // Tested before the tool, so a press on a mark moves that mark instead of starting a new one on
  // top of it.
  if (overMark && part == Selection::Inside) {
    mode_ = MovingMark;
    return ChooseMark;
  }
  if (tool_ && part == Selection::Inside) {
    mode_ = *tool_ == ToolKind::Text ? EditingText : Drawing;
    return mode_ == EditingText ? PlaceText : StartMark;
  }
  if (part == Selection::Outside) {
    return NoEffect;
  }
  if (regionFixed_) {
    return NoEffect;
  }
  mode_ = Adjusting;
  return AdjustRegion;
}

// With no tool in hand any mark may be chosen; otherwise only one of the tool's own kind, and only
// if that kind's row is not marked as stroke.
bool EditorModes::canChoose(ToolKind kind) const {
  return !tool_ || (*tool_ == kind && !toolRow(kind).stroke);
}

EditorModes::Effect EditorModes::release(bool regionEmpty) {
  switch (mode_) {
    case Selecting:
    case Adjusting:
      // A region dragged to nothing, as by a plain click, goes back to Choosing and takes the tool
      // with it.
      if (regionEmpty) {
        return dropRegion();
      }
      mode_ = Selected;
      return NoEffect;
    case Drawing:
      mode_ = Selected;
      return KeepMark;
    case MovingMark:
      mode_ = Selected;
      return NoEffect;
    default:
      return NoEffect;
  }
}

bool EditorModes::doubleClickFinishes() const {
  // The second press of a double-click has already started adjusting the region.
  return !tool_ && (mode_ == Selected || mode_ == Adjusting || mode_ == MovingMark);
}

bool EditorModes::takeRegion() {
  if ((mode_ != Choosing && mode_ != Selected) || regionFixed_) {
    return false;
  }
  mode_ = Selected;
  return true;
}

bool EditorModes::chooseTool(ToolKind tool) {
  if (mode_ != Selected && mode_ != Adjusting && mode_ != Drawing) {
    return false;
  }
  // Choosing the tool already in hand puts it down: Text, then Text again, leaves none.
  tool_ = tool_ == tool ? std::nullopt : std::optional<ToolKind>(tool);
  return true;
}

bool EditorModes::editText() {
  if (mode_ != Selected || !canChoose(ToolKind::Text)) {
    return false;
  }
  mode_ = EditingText;
  return true;
}

bool EditorModes::commitText() {
  if (mode_ != EditingText) {
    return false;
  }
  mode_ = Selected;
  return true;
}

bool EditorModes::openDialog() {
  if (mode_ != Selected) {
    return false;
  }
  mode_ = DialogOpen;
  return true;
}

void EditorModes::closeDialog() {
  if (mode_ == DialogOpen) {
    mode_ = Selected;
  }
}

bool EditorModes::startLongCapture() {
  if (mode_ != Selected || regionFixed_) {
    return false;
  }
  mode_ = Scrolling;
  return true;
}

// Follows startLongCapture(). No method here clears regionFixed_ again, so from now on the region
// cannot be adjusted, dropped or replaced, and no second long capture can start.
bool EditorModes::editPicture() {
  if (mode_ != Scrolling) {
    return false;
  }
  mode_ = Selected;
  regionFixed_ = true;
  return true;
}

// True only for the call that ends the capture, so the caller can finish just once; false after a
// right-button Cancel too.
bool EditorModes::end() {
  if (mode_ == Finished) {
    return false;
  }
  mode_ = Finished;
  return true;
}

bool EditorModes::showsToolbar() const {
  return mode_ == Selected || mode_ == EditingText || mode_ == DialogOpen;
}

bool EditorModes::showsHandles() const {
  return !tool_ && !regionFixed_ &&
         (mode_ == Selecting || mode_ == Adjusting || mode_ == Selected || mode_ == DialogOpen);
}

bool EditorModes::showsMagnifier() const {
  return mode_ == Choosing || mode_ == Selecting || (mode_ == Adjusting && !tool_);
}

EditorModes::Effect EditorModes::dropRegion() {
  mode_ = Choosing;
  tool_.reset();
  return DropRegion;
}

}  // namespace shotengine
