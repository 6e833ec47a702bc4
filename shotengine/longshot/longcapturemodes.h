#ifndef SHOTENGINE_LONGCAPTUREMODES_H
#define SHOTENGINE_LONGCAPTUREMODES_H

#include <QRect>
#include <Qt>

#include "scrollstitcher.h"

namespace shotengine {

// The scrolling mode of a long capture as plain logic: which keys and commands do something,
// what the panel says after each frame, whether frames are still grabbed, and the end. The
// session asks here first and then carries out the answer on its windows and its stitcher.
class LongCaptureModes {
 public:
  enum Command {
    NoCommand,
    Done,    // the stitched picture is the capture's result
    Cancel,  // the capture ends without a result
  };

  // What the panel says under the picture's height.
  enum Notice {
    ScrollHint,      // the picture grows as the region scrolls
    NoMatch,         // the last frame joined nothing in the picture and was left out
    MaximumReached,  // the picture is as tall as allowed: it grows no more
    OutOfMemory,     // memory for more rows could not be had: it grows no more
  };

  // The command a key stands for while the panel has the keyboard.
  static Command commandForKey(int key, Qt::KeyboardModifiers modifiers);

  // Takes a command (a key or a button): returns it when it ends the capture now, NoCommand
  // when it does nothing (the capture already ended, or Done before the first frame).
  Command run(Command command);
  // The stitcher's answer to a frame.
  void stitched(StitchStatus status);

  Notice notice() const { return notice_; }
  bool isOpen() const { return open_; }
  // Frames are still worth grabbing: the capture is open and the picture may grow.
  bool grabs() const;

 private:
  bool open_ = true;
  bool hasPicture_ = false;
  Notice notice_ = ScrollHint;
};

// Where the panel of a long capture goes: beside `region` in `area` (both on one screen), `gap`
// away from it, to the right where it fits, else to the left, below, above; never over the
// region, which is grabbed, unless nothing else fits (then at the area's right edge).
QRect longCapturePanelPlace(const QRect& region, const QRect& area, const QSize& panel, int gap);

}  // namespace shotengine

#endif  // SHOTENGINE_LONGCAPTUREMODES_H
