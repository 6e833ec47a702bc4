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
  // Where the scroll says the frame lies (the wheel steps turned since a frame that lay without
  // doubt, times the distance one step moves), when it tells.
  std::optional<int> expected;
  // The frame was grabbed after the content stopped moving; a frame grabbed while it glides is
  // placed only where its rows fit without doubt.
  bool settled = true;
};

struct Placement {
  int position;   // the frame's first row on the content
  Bands bands;    // the fixed bands, when it moved
  bool tolerant;  // placed by the tolerant match
  // The only place where the frame's rows fit: what the scroll moved can be learnt from it.
  bool sure;
};

// What became of a frame: its place, or none; `ambiguous` when its rows fit several places
// equally well and nothing told which (the frame is left out rather than placed by a guess).
struct Match {
  std::optional<Placement> placement;
  bool ambiguous = false;
};

// Where `frame` lies on the content.
//
// Exact first: every place within one frame of the reference, and the places the frame's
// distinctive rows vote for beyond (a content row with its hash lies there), are checked row by
// row. A place fits when at least kMinMatchedRows distinctive rows are equal and at most half as
// many rows differ (a caret, a spinner, an animation inside the region). The place with the
// fewest differing rows is taken when it is the only one with so few; when several are
// (content that repeats: equal rows of a table, a list of equal messages), the one the scroll
// says is taken, and without it the frame is ambiguous. A settled frame that fits nowhere, as a
// flat background does, lies where the scroll says when none of its rows differ from the content
// there. Only when nothing else places it, the rows' profiles are compared at every place within
// one frame of the reference, with the same rule, a row matching when its profile is within the
// tolerance (content drawn again with small differences).
//
// Rows at the frame's top and bottom that show what the reference shows at the same place (or
// differ from it only within a narrow span: a blinking caret) stood still: at a place other than
// the reference's they are left out of the comparison, and those of them that do not equally
// show the content at the frame's place make the placement's bands (never narrower than the
// known ones); flat rows of a blank area that stand still by chance do not.
Match placeFrame(const FrameRows& frame, const MatchContext& context);

// Distinctive rows a place needs to be taken.
constexpr int kMinMatchedRows = 12;

}  // namespace shotengine

#endif  // SHOTENGINE_FRAMEMATCHER_H
