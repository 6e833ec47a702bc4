#ifndef SHOTENGINE_LONGCAPTUREMODES_H
#define SHOTENGINE_LONGCAPTUREMODES_H

#include <QList>
#include <QRect>
#include <QRegion>
#include <Qt>

#include "core/desktoplayout.h"

#include "longshot/scrollstitcher.h"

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
    Edit,    // the stitched picture opens in the editor to be marked
  };

  // What the panel says under the picture's height.
  enum Notice {
    ScrollHint,      // the picture grows as the region scrolls
    NoMatch,         // the last frame joined nothing in the picture and was left out
    Ambiguous,       // the last frame fitted several places and nothing told which: left out
    MaximumReached,  // the picture is as tall as allowed: it grows no more
    OutOfMemory,     // memory for more rows could not be had: it grows no more
    EndReached,      // automatic scrolling stopped: the content moved no more
  };

  // Grabs after a wheel step during which the content may still start to move; held still over
  // this many, it has reached its end.
  static constexpr int kStillGrabs = 15;

  // The command a key stands for while the panel has the keyboard.
  static Command commandForKey(int key, Qt::KeyboardModifiers modifiers);

  // Takes a command (a key or a button): returns it when it ends the scrolling now, NoCommand
  // when it does nothing (the scrolling already ended, or Done or Edit before the first frame).
  Command run(Command command);
  // The stitcher's answer to a frame; `settled`: grabbed after the content stopped moving. A
  // frame grabbed while the content moves and left out is not told: the next may join.
  void stitched(StitchStatus status, bool settled = true);

  // Starts scrolling automatically: one wheel step at a time, the next once the content moved
  // and held still again. Needs a picture and grabs going on; false when refused.
  bool startAutoScroll();
  // A grab that held still while scrolling automatically; `moved`: it differs from the last
  // frame stitched. True when the next wheel step is due; false while waiting for the content
  // to move, and from when automatic scrolling has ended (see autoScrolling()).
  bool autoScrollOn(bool moved);
  // Stops scrolling automatically where a step could not be sent.
  void stopAutoScroll();
  bool autoScrolling() const { return autoScrolling_; }
  // Automatic scrolling can start now.
  bool offersAutoScroll() const;

  Notice notice() const { return notice_; }
  bool isOpen() const { return open_; }
  // Frames are still worth grabbing: the capture is open and the picture may grow.
  bool grabs() const;

 private:
  bool open_ = true;
  bool hasPicture_ = false;
  bool autoScrolling_ = false;
  int stillGrabs_ = 0;
  Notice notice_ = ScrollHint;
};

// What marks a long capture's region `hole` on the screen's `area`: a ring `width` wide around
// it, where the area shows it; when the region leaves no room for one (it covers the area), a
// ring as wide just inside the region's edge, which the grabs must then leave out.
struct FrameRing {
  QRegion ring;
  bool inside = false;
};
FrameRing longCaptureFrameRing(const QRect& hole, const QRect& area, int width);

// The part of a long capture's region that one screen shows.
struct RegionPart {
  int screen;
  QRect onScreen;  // device pixels from the screen's corner
  QPoint inFrame;  // where it lies in a frame of the whole region
  bool operator==(const RegionPart& other) const {
    return screen == other.screen && onScreen == other.onScreen && inFrame == other.inFrame;
  }
};

// The parts of `region` (pixels of the layout's picture) that the screens show, in the layout's
// order; a frame of the region is grabbed from each of them. What no screen shows is in none.
QList<RegionPart> regionParts(const DesktopLayout& layout, const QRect& region);

}  // namespace shotengine

#endif  // SHOTENGINE_LONGCAPTUREMODES_H
