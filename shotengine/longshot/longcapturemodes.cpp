/*
 * Keeps the state of a scrolling capture and answers what may happen next, without touching a
 * window. Stitching results set the notice; the maximum and out-of-memory notices are final and
 * stop both grabbing and automatic scrolling. A command that is accepted closes the state for
 * good. Two free functions work out which screens show the region and where its marking ring goes.
 */
#include "longshot/longcapturemodes.h"

namespace shotengine {

LongCaptureModes::Command LongCaptureModes::commandForKey(int key,
                                                          Qt::KeyboardModifiers modifiers) {
  // Enter on the keypad arrives with KeypadModifier, so that bit is masked out; with another
  // modifier, as in Ctrl+E, the key gives no command.
  if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier) {
    return NoCommand;
  }
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Done;
    case Qt::Key_Escape:
      return Cancel;
    case Qt::Key_E:
      return Edit;
    default:
      return NoCommand;
  }
}

LongCaptureModes::Command LongCaptureModes::run(Command command) {
  if (!open_ || command == NoCommand || (command != Cancel && !hasPicture_)) {
    return NoCommand;
  }
  // Nothing sets this back to true, so a second press of Enter gets NoCommand.
  open_ = false;
  autoScrolling_ = false;
  return command;
}

void LongCaptureModes::stitched(StitchStatus status, bool settled) {
  if (!open_ || notice_ == MaximumReached || notice_ == OutOfMemory) {
    return;
  }
  switch (status) {
    case StitchStatus::Started:
    case StitchStatus::Appended:
    case StitchStatus::AlreadyCaptured:
      hasPicture_ = true;
      notice_ = ScrollHint;
      break;
    case StitchStatus::Unchanged:
      // Nothing moved: whatever the panel said still holds.
      break;
    case StitchStatus::NoMatch:
    case StitchStatus::Ambiguous:
    case StitchStatus::UnusableFrame:
      if (!settled) {
        break;
      }
      // Scrolling on would only move further away from the picture.
      autoScrolling_ = false;
      notice_ = status == StitchStatus::Ambiguous ? Ambiguous : NoMatch;
      break;
    case StitchStatus::MaximumReached:
      autoScrolling_ = false;
      notice_ = MaximumReached;
      break;
    case StitchStatus::OutOfMemory:
      autoScrolling_ = false;
      notice_ = OutOfMemory;
      break;
  }
}

bool LongCaptureModes::offersAutoScroll() const {
  return grabs() && hasPicture_ && !autoScrolling_;
}

bool LongCaptureModes::startAutoScroll() {
  if (!offersAutoScroll()) {
    return false;
  }
  autoScrolling_ = true;
  stillGrabs_ = 0;
  return true;
}

bool LongCaptureModes::autoScrollOn(bool moved) {
  if (!autoScrolling_ || !grabs()) {
    autoScrolling_ = false;
    return false;
  }
  if (moved) {
    stillGrabs_ = 0;
    return true;
  }
  // With kStillGrabs at 15, fourteen still grabs in a row only wait and the fifteenth ends the
  // scrolling; a grab that moved restarts the count.
  if (++stillGrabs_ < kStillGrabs) {
    return false;
  }
  autoScrolling_ = false;
  notice_ = EndReached;
  return false;
}

void LongCaptureModes::stopAutoScroll() {
  autoScrolling_ = false;
}

bool LongCaptureModes::grabs() const {
  return open_ && notice_ != MaximumReached && notice_ != OutOfMemory;
}

QList<RegionPart> regionParts(const DesktopLayout& layout, const QRect& region) {
  QList<RegionPart> parts;
  for (int i = 0; i < layout.screenCount(); ++i) {
    const QRect part = region & layout.deviceRect(i);
    if (!part.isEmpty()) {
      // For a region starting at x 1900 that runs onto a screen whose left edge is at 1920, the
      // part starts at x 0 on that screen and at x 20 in the frame.
      parts.append(
          {i, part.translated(-layout.deviceRect(i).topLeft()), part.topLeft() - region.topLeft()});
    }
  }
  return parts;
}

FrameRing longCaptureFrameRing(const QRect& hole, const QRect& area, int width) {
  const QRegion outside =
      (QRegion(hole.adjusted(-width, -width, width, width)) & area) - QRegion(hole);
  if (!outside.isEmpty()) {
    return {outside, false};
  }
  // When the hole is no wider or no taller than twice `width`, the inner rectangle is empty and
  // the ring fills the whole hole.
  return {QRegion(hole) - QRegion(hole.adjusted(width, width, -width, -width)), true};
}

}  // namespace shotengine
