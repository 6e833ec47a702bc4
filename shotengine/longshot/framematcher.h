#ifndef SHOTENGINE_FRAMEMATCHER_H
#define SHOTENGINE_FRAMEMATCHER_H

#include <optional>

namespace shotengine {

class FrameRows;
class RowStore;

// Rows at the top and bottom of a frame that do not scroll with the content (a fixed header or
// footer of the window being captured).
struct Bands {
  int top = 0;
  int bottom = 0;
};

// What a new frame is matched against.
struct MatchContext {
  const RowStore& content;
  const FrameRows& reference;  // the last frame placed
  int referencePosition;       // its first row's place on the content
  int topPosition;             // the place of the frame whose top band heads the picture
  int bottomPosition;          // the place of the frame whose bottom band ends it
  std::optional<Bands> bands;  // the fixed bands, once the content has moved
};

struct Placement {
  int position;   // the frame's first row on the content
  Bands bands;    // the fixed bands, when it moved
  bool tolerant;  // placed by the tolerant match
};

// Where `frame` lies on the content, or nothing when it matches no part of it.
//
// Exact first: every distinctive row of the frame votes for the places where a content row with
// its hash lies, and the most voted places, with the reference's own, are checked row by row. A
// place is taken when at least kMinMatchedRows distinctive rows are equal and at most half as
// many rows differ (a caret, a spinner, an animation inside the region); among those the one
// with the most equal rows beyond the differing ones wins. Only when no place is taken, the
// rows' profiles are compared at every place within one frame of the reference, with the same
// rule, a row matching when its profile is within the tolerance (content drawn again with small
// differences).
//
// Rows at the frame's top and bottom that show what the reference shows at the same place (or
// differ from it only within a narrow span: a blinking caret) stood still: at a place other than
// the reference's they are left out of the comparison, and they make the placement's bands
// (never narrower than the known ones).
std::optional<Placement> placeFrame(const FrameRows& frame, const MatchContext& context);

// Distinctive rows a place needs to be taken.
constexpr int kMinMatchedRows = 12;

}  // namespace shotengine

#endif  // SHOTENGINE_FRAMEMATCHER_H
