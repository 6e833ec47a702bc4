#ifndef SHOTENGINE_SCROLLSTITCHER_H
#define SHOTENGINE_SCROLLSTITCHER_H

#include <QImage>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

#include "longshot/framematcher.h"
#include "longshot/framerows.h"

namespace shotengine {

class RowStore;

// What became of a frame given to the stitcher.
enum class StitchStatus {
  Started,          // the first frame: the picture is that frame
  Appended,         // rows the picture did not have were added (below it, or above it)
  Unchanged,        // the content did not move since the last frame placed
  AlreadyCaptured,  // the content moved, but the picture holds all the frame shows
  NoMatch,          // the frame matches no part of the picture and was left out
  Ambiguous,        // the frame fits several places equally and the scroll did not tell which
  MaximumReached,   // the picture is as tall as allowed; what lies beyond was left out
  OutOfMemory,      // the picture's rows could not be had; those beyond were left out
  UnusableFrame,    // an empty frame, one of another size than the first, or too tall
};

struct StitchResult {
  StitchStatus status = StitchStatus::UnusableFrame;
  int rowsAdded = 0;
  bool tolerant = false;  // placed by comparing rows with tolerance, not exactly
};

// What the engine knows of the scroll besides a frame's pixels.
struct ScrollEvidence {
  // The wheel steps turned over the region since the frame before (down positive), when they are
  // known: sent by automatic scrolling, or the user's own as the platform reports them.
  std::optional<int> steps;
  // The content had stopped moving when the frame was grabbed (it equals the grab before, and no
  // step came between them).
  bool settled = true;
};

// Stitches frames of one screen region, grabbed after each scroll, into one tall picture (see
// placeFrame() for how a frame is placed). Bands at the region's top and bottom that stay where
// they are while the content scrolls (a fixed header or footer) appear once, at the picture's
// top and bottom: the header as the topmost frame shows it, the footer as the lowest frame does.
// Frames are device pixels; other formats than 32-bit ones are converted.
//
// The content grows in strips of fixed height (RowStore): a frame adds only its new rows, and
// the whole picture is copied once, by takePicture(). When the memory for a strip cannot be had,
// the picture stops there (OutOfMemory), as it does at the maximum height.
class ScrollStitcher {
 public:
  // The memory a picture may take by default: its height is as many rows as fit, so that a
  // narrow region grows taller than a wide one.
  static constexpr qint64 kPictureBudgetBytes = qint64(512) * 1024 * 1024;
  // The tallest picture of frames `width` device pixels wide within the budget.
  static constexpr int maximumHeightFor(int width) {
    return int(std::min<qint64>(kPictureBudgetBytes / (qint64(std::max(width, 1)) * 4),
                                std::numeric_limits<int>::max() / 2));
  }

  // `maximumHeight` in device pixels; 0 for the budget's height at the first frame's width.
  explicit ScrollStitcher(int maximumHeight = 0);
  ~ScrollStitcher();
  ScrollStitcher(const ScrollStitcher&) = delete;
  ScrollStitcher& operator=(const ScrollStitcher&) = delete;

  // Places `frame` on the picture. Where its rows fit several places equally well (content that
  // repeats), the place the scroll says is taken: the wheel steps since the last frame that was
  // placed without doubt times the distance one step moved, learnt from such frames (twice the
  // same before it is trusted). A settled frame that no row places (a flat background) lies
  // where the scroll says when none of its rows differ from the picture there. A frame grabbed
  // while the content moves is placed only where all its rows fit without doubt; one that is
  // left out changes nothing, and the next may join.
  StitchResult addFrame(const QImage& frame, const ScrollEvidence& evidence = {});
  // The rows one wheel step moves the content, once learnt and confirmed.
  std::optional<int> stepRows() const;

  bool isEmpty() const { return !content_; }
  // The picture so far, in device pixels (0 x 0 before the first frame).
  QSize size() const;
  // 0 before the first frame when it follows the budget.
  int maximumHeight() const { return maximumHeight_; }
  // The picture stopped growing (MaximumReached or OutOfMemory): every later frame is left out
  // with that status.
  bool hasStopped() const { return stop_.has_value(); }

  // The picture's latest part for a live view: scaled to `bound`'s width (never enlarged), as many
  // of its rows as `bound`'s height holds, down to the last frame placed; the whole picture while
  // it is short enough. Its cost follows `bound`, not the picture's height.
  QImage preview(const QSize& bound) const;
  // The picture: the top band, the content and the bottom band, at the first frame's device
  // pixel ratio. The stitcher lets go of its rows while copying them and is empty afterwards.
  // A null image when the picture's memory cannot be had (the stitcher then keeps its rows).
  QImage takePicture();

 private:
  // The frame whose top band heads the picture, or whose bottom band ends it, and that band's
  // height in rows.
  struct End {
    QImage frame;
    int position = 0;
    int rows = 0;
  };

  QImage usable(const QImage& frame) const;
  StitchResult start(FrameRows rows);
  // Makes the picture's top and bottom bands at least as tall as `bands`: content rows that the
  // first frame placed there become band rows of the same frame.
  void widenBands(const Bands& bands);
  // Adds the rows of the frame at `position` that lie above or below the content, as far as the
  // maximum height and the memory allow; returns how many.
  int grow(const FrameRows& rows, int position);
  // A settled frame lies at `position`: the scroll is counted from there. With `learn`, the frame
  // was placed without doubt after wheel steps, which tells the distance of one.
  void settle(int position, bool learn);
  // The `wanted` rows of the frame at `position` right above (below) the content, those nearest
  // it first, as many as fit; when any do, the frame's top (bottom) band heads (ends) the
  // picture.
  int growAbove(const FrameRows& rows, int position, int wanted);
  int growBelow(const FrameRows& rows, int position, int wanted);
  const uchar* pictureLine(int row) const;
  // After the content first moved, from the frame at `position` to it: the columns at the left
  // and right edges that stood still while the rows beside them moved (a scroll bar, its arrows
  // and handle in every row) are left out of the rows' hashes from then on.
  void findStillColumns(FrameRows& rows, int position);

  int maximumHeight_;
  QImage::Format format_ = QImage::Format_Invalid;
  qreal devicePixelRatio_ = 1;
  QSize frameSize_;
  std::unique_ptr<RowStore> content_;
  FrameRows reference_;
  int referencePosition_ = 0;
  End top_;
  End bottom_;
  std::optional<Bands> bands_;
  std::optional<StitchStatus> stop_;
  // The columns the rows are hashed over.
  int columnsFrom_ = 0;
  int columnsTo_ = 0;
  // The scroll since the last settled frame that was placed (at `settledPosition_`): the wheel
  // steps turned, when every frame since told them.
  int settledPosition_ = 0;
  int pendingSteps_ = 0;
  bool stepsKnown_ = true;
  // The distance of one step from the last frame placed without doubt, and whether the one before
  // found the same.
  std::optional<int> learntStepRows_;
  bool stepRowsConfirmed_ = false;
};

}  // namespace shotengine

#endif  // SHOTENGINE_SCROLLSTITCHER_H
