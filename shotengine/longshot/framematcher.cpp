#include "longshot/framematcher.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

#include "longshot/framerows.h"
#include "longshot/rowfeatures.h"
#include "longshot/rowstore.h"

namespace shotengine {
namespace {

// The most voted places checked row by row.
constexpr int kMaxCandidates = 8;
// A row that differs from the reference's only within this share of the width (at least
// kMinNarrowSpan pixels) still counts as standing still: a caret or a small spinner in a bar.
constexpr int kNarrowShare = 128;
constexpr int kMinNarrowSpan = 4;
// How far the place a frame fits at may lie from the one the scroll says (rounding).
constexpr int kScrollSlackRows = 1;

// Content rows a frame with `bands` can be compared with: the stored rows, less those that the
// frames at the picture's ends show inside such bands (their header and footer rows, which the
// first frame's rows hold until the content first moves).
struct Extent {
  int top;
  int bottom;
};

Extent extentFor(const MatchContext& context, const Bands& bands) {
  const int height = context.reference.count();
  return {std::max(context.content.top(), context.topPosition + bands.top),
          std::min(context.content.bottom(), context.bottomPosition + height - bands.bottom)};
}

struct Score {
  int matched = 0;  // distinctive rows found equal
  int mismatched = 0;
  int compared = 0;     // rows compared, up to the first that made the place impossible
  qint64 distance = 0;  // summed over the rows found equal

  bool acceptable() const { return matched >= kMinMatchedRows && 2 * mismatched <= matched; }
  // No row differs over enough rows to tell: a flat background fits there as anywhere.
  bool consistent() const { return mismatched == 0 && compared >= kMinMatchedRows; }
  int evidence() const { return matched - mismatched; }
};

struct Candidate {
  int position;
  Score score;
  // Compared leaving out only the known bands: the rows that stood still did so by chance, as
  // rows of repeated content moved by whole repeats do.
  bool knownBands = false;
};

// `rows` tells for a frame row and a content place whether they show the same (their distance,
// or -1) and whether the frame row counts as evidence. Equal rows that are no evidence (flat
// rows, repeated rows) count for nothing; differing rows count against the place.
template <typename Rows>
Score scoreAt(int position,
              const Bands& bands,
              const Extent& extent,
              int height,
              const Rows& rows) {
  Score score;
  const int from = std::max(bands.top, extent.top - position);
  const int to = std::min(height - bands.bottom, extent.bottom - position);
  // Past this many differing rows the place can no longer be taken: the rows left cannot make
  // twice as many equal ones.
  const int allowed = (to - from) / 3;
  for (int row = from; row < to; ++row) {
    ++score.compared;
    const int distance = rows.distance(row, position + row);
    if (distance < 0) {
      if (++score.mismatched > allowed) {
        return score;
      }
    } else if (rows.evidence(row)) {
      ++score.matched;
      score.distance += distance;
    }
  }
  return score;
}

bool better(const Candidate& a, const Candidate& b, int referencePosition) {
  if (a.score.evidence() != b.score.evidence()) {
    return a.score.evidence() > b.score.evidence();
  }
  if (a.score.distance != b.score.distance) {
    return a.score.distance < b.score.distance;
  }
  return std::abs(a.position - referencePosition) < std::abs(b.position - referencePosition);
}

// Every place in `positions` scored. The reference's own place is compared leaving out only the
// known bands (nothing moved there, so nothing can be told to stand still); every other place
// leaving out `moved`, the rows that stood still, or only the known bands where that fits better.
template <typename Rows>
std::vector<Candidate> scored(const std::vector<int>& positions,
                              const MatchContext& context,
                              const Bands& moved,
                              const Rows& rows) {
  const Bands still = context.bands.value_or(Bands{});
  const Extent movedExtent = extentFor(context, moved);
  const Extent stillExtent = extentFor(context, still);
  const bool wider = moved.top > still.top || moved.bottom > still.bottom;
  const int height = context.reference.count();
  std::vector<Candidate> candidates;
  candidates.reserve(positions.size());
  for (int position : positions) {
    if (position == context.referencePosition) {
      candidates.push_back({position, scoreAt(position, still, stillExtent, height, rows), true});
      continue;
    }
    Candidate candidate{position, scoreAt(position, moved, movedExtent, height, rows)};
    if (wider) {
      const Score known = scoreAt(position, still, stillExtent, height, rows);
      const Score& found = candidate.score;
      if ((known.acceptable() && (!found.acceptable() || known.evidence() > found.evidence())) ||
          (!found.acceptable() && !found.consistent() && known.consistent())) {
        candidate = {position, known, true};
      }
    }
    candidates.push_back(candidate);
  }
  return candidates;
}

// The best acceptable place among `positions`.
template <typename Rows>
std::optional<Candidate> bestOf(const std::vector<int>& positions,
                                const MatchContext& context,
                                const Bands& moved,
                                const Rows& rows) {
  std::optional<Candidate> best;
  for (const Candidate& candidate : scored(positions, context, moved, rows)) {
    if (candidate.score.acceptable() &&
        (!best || better(candidate, *best, context.referencePosition))) {
      best = candidate;
    }
  }
  return best;
}

// The leading and trailing rows for which `still(row)` holds, together at most `height`.
template <typename Still>
Bands stillBands(int height, const Still& still) {
  Bands bands;
  while (bands.top < height && still(bands.top)) {
    ++bands.top;
  }
  while (bands.bottom < height - bands.top && still(height - 1 - bands.bottom)) {
    ++bands.bottom;
  }
  return bands;
}

// The bands kept: a band never narrows, so that a band in which something changed between two
// frames (wider than the narrow span) does not let part of itself into the content. A band is
// therefore made only of rows that cannot be content at the frame's place (placedBands()).
Bands widest(const std::optional<Bands>& known, const Bands& pair) {
  if (!known) {
    return pair;
  }
  return {std::max(known->top, pair.top), std::max(known->bottom, pair.bottom)};
}

// The places the frame's distinctive rows vote for, most voted first, at most kMaxCandidates.
std::vector<int> votedPositions(const FrameRows& frame,
                                const RowStore& content,
                                const Bands& bands) {
  std::unordered_map<int, int> votes;
  for (int row = bands.top; row < frame.count() - bands.bottom; ++row) {
    if (!frame.distinctive(row)) {
      continue;
    }
    const std::vector<int>& places = content.positionsOf(frame.hash(row));
    if (int(places.size()) >= RowStore::kMaxPositionsPerHash) {
      continue;
    }
    for (int place : places) {
      ++votes[place - row];
    }
  }
  std::vector<std::pair<int, int>> ranked(votes.begin(), votes.end());
  const auto count = std::min<size_t>(ranked.size(), kMaxCandidates);
  std::partial_sort(ranked.begin(), ranked.begin() + count, ranked.end(),
                    [](const auto& a, const auto& b) {
                      return a.second != b.second ? a.second > b.second : a.first < b.first;
                    });
  std::vector<int> positions;
  for (size_t i = 0; i < count; ++i) {
    positions.push_back(ranked[i].first);
  }
  return positions;
}

// The content rows' hashes in [from, to) side by side, so that every place near the reference
// is compared without finding each row's strip; places beyond ask the content.
class ContentHashes {
 public:
  ContentHashes(const RowStore& content, int from, int to)
      : content_(content),
        from_(std::max(from, content.top())),
        hashes_(size_t(std::max(0, std::min(to, content.bottom()) - from_))) {
    for (size_t i = 0; i < hashes_.size(); ++i) {
      hashes_[i] = content.hash(from_ + int(i));
    }
  }
  quint64 at(int place) const {
    const int index = place - from_;
    return index >= 0 && index < int(hashes_.size()) ? hashes_[size_t(index)]
                                                     : content_.hash(place);
  }

 private:
  const RowStore& content_;
  int from_;
  std::vector<quint64> hashes_;
};

struct ExactRows {
  const FrameRows& frame;
  const ContentHashes& content;
  bool evidence(int row) const { return frame.distinctive(row); }
  int distance(int row, int place) const { return frame.hash(row) == content.at(place) ? 0 : -1; }
};

// The profiles of the content rows in [from, to), made when the tolerant match needs them.
class ContentProfiles {
 public:
  ContentProfiles(const RowStore& content, int from, int to)
      : from_(std::max(from, content.top())),
        count_(size_t(profileCells(content.width()))),
        cells_(size_t(std::max(0, std::min(to, content.bottom()) - from_)) * count_) {
    for (size_t i = 0; i * count_ < cells_.size(); ++i) {
      profileRow(content.line(from_ + int(i)), content.width(), &cells_[i * count_]);
    }
  }
  const quint8* at(int place) const { return &cells_[size_t(place - from_) * count_]; }

 private:
  int from_;
  size_t count_;
  std::vector<quint8> cells_;
};

struct TolerantRows {
  const FrameRows& frame;
  const ContentProfiles& content;
  bool evidence(int row) const { return frame.profileDistinctive(row); }
  int distance(int row, int place) const {
    const int distance =
        profileDistance(frame.profile(row), content.at(place), frame.profileCells());
    return distance <= kProfileTolerance ? distance : -1;
  }
};

// Every place within one frame of the reference.
std::vector<int> nearPositions(const MatchContext& context, int height) {
  const int reach = height - kMinMatchedRows;
  std::vector<int> positions;
  for (int position = context.referencePosition - reach;
       position <= context.referencePosition + reach; ++position) {
    positions.push_back(position);
  }
  return positions;
}

// Every place within one frame of the reference, the rows compared by their profiles.
template <typename Still>
std::optional<Placement> tolerantPlacement(const FrameRows& frame,
                                           const MatchContext& context,
                                           const Still& standsStill) {
  const FrameRows& reference = context.reference;
  const int height = frame.count();
  const auto closeToStill = [&](int row) {
    return standsStill(row) || profileDistance(frame.profile(row), reference.profile(row),
                                               frame.profileCells()) <= kProfileTolerance;
  };
  const Bands moved = stillBands(height, closeToStill);
  const int reach = height - kMinMatchedRows;
  const ContentProfiles profiles(context.content, context.referencePosition - reach,
                                 context.referencePosition + reach + height);
  const auto found =
      bestOf(nearPositions(context, height), context, moved, TolerantRows{frame, profiles});
  if (!found) {
    return std::nullopt;
  }
  return Placement{found->position, widest(context.bands, moved), true, false};
}

// Of several places that fit equally well, the one the scroll says: the nearest to `expected`,
// when it is close to it and no other is nearly as close.
std::optional<Candidate> placeTheScrollSays(const std::vector<Candidate>& fits,
                                            const MatchContext& context) {
  if (!context.settled || !context.expected) {
    return std::nullopt;
  }
  const int expected = *context.expected;
  std::vector<int> distances;
  for (const Candidate& fit : fits) {
    distances.push_back(std::abs(fit.position - expected));
  }
  const auto nearest = std::min_element(distances.begin(), distances.end());
  if (*nearest > kScrollSlackRows) {
    return std::nullopt;
  }
  for (size_t i = 0; i < distances.size(); ++i) {
    if (int(i) != nearest - distances.begin() && distances[i] <= 2 * *nearest + 1) {
      return std::nullopt;
    }
  }
  return fits[size_t(nearest - distances.begin())];
}

// The still bands of a frame placed at `position`, less the inner rows of each that show what
// the content (or the reference, moved as the content did) shows there too: those rows fit a
// moving content as well as a band, as the flat rows of a blank area do.
Bands placedBands(const FrameRows& frame,
                  const MatchContext& context,
                  const ContentHashes& hashes,
                  Bands bands,
                  int position) {
  const int height = frame.count();
  const int shift = position - context.referencePosition;
  const auto movesWith = [&](int row) {
    const int place = position + row;
    if (place >= context.content.top() && place < context.content.bottom() &&
        frame.hash(row) == hashes.at(place)) {
      return true;
    }
    const int moved = row + shift;
    return moved >= 0 && moved < height && frame.hash(row) == context.reference.hash(moved);
  };
  while (bands.top > 0 && movesWith(bands.top - 1)) {
    --bands.top;
  }
  while (bands.bottom > 0 && movesWith(height - bands.bottom)) {
    --bands.bottom;
  }
  // A band of nothing but flat rows is a blank area that stood still by chance (where it could
  // not be compared with the content yet): a fixed bar shows more than its background.
  const auto allFlat = [&](int from, int to) {
    for (int row = from; row < to; ++row) {
      if (!frame.flat(row)) {
        return false;
      }
    }
    return true;
  };
  if (allFlat(0, bands.top)) {
    bands.top = 0;
  }
  if (allFlat(height - bands.bottom, height)) {
    bands.bottom = 0;
  }
  return bands;
}

}  // namespace

Match placeFrame(const FrameRows& frame, const MatchContext& context) {
  const FrameRows& reference = context.reference;
  const int height = frame.count();
  const int width = frame.image().width();
  const int narrow = std::max(kMinNarrowSpan, width / kNarrowShare);
  const auto standsStill = [&](int row) {
    return frame.hash(row) == reference.hash(row) ||
           differenceSpan(frame.line(row), reference.line(row), width, frame.opaque()) <= narrow;
  };
  // A frame that shows what the reference shows tells nothing of which rows stand still: where
  // repeated content moved by whole repeats, all of it would seem to.
  const Bands moved = frame.sameRowsAs(reference) ? context.bands.value_or(Bands{})
                                                  : stillBands(height, standsStill);
  std::vector<int> positions = nearPositions(context, height);
  const int nearFrom = positions.front();
  const int nearTo = positions.back();
  for (int position : votedPositions(frame, context.content, moved)) {
    if (position < nearFrom || position > nearTo) {
      positions.push_back(position);
    }
  }
  if (context.expected && (*context.expected < nearFrom || *context.expected > nearTo)) {
    positions.push_back(*context.expected);
  }
  const ContentHashes hashes(context.content, nearFrom, nearTo + height);
  const std::vector<Candidate> candidates =
      scored(positions, context, moved, ExactRows{frame, hashes});

  std::vector<Candidate> fits;
  for (const Candidate& candidate : candidates) {
    if (candidate.score.acceptable()) {
      fits.push_back(candidate);
    }
  }
  std::optional<Candidate> chosen;
  bool sure = false;
  if (!fits.empty()) {
    const int fewest = std::min_element(fits.begin(), fits.end(), [](const auto& a, const auto& b) {
                         return a.score.mismatched < b.score.mismatched;
                       })->score.mismatched;
    fits.erase(std::remove_if(fits.begin(), fits.end(),
                              [&](const Candidate& c) { return c.score.mismatched > fewest; }),
               fits.end());
    // A frame grabbed while the content glides may show two moments at once: only rows that
    // all fit place it.
    if (!context.settled && fewest > 0) {
      return {};
    }
    if (fits.size() == 1) {
      chosen = fits.front();
      sure = true;
    } else {
      chosen = placeTheScrollSays(fits, context);
      if (!chosen) {
        return {std::nullopt, true};
      }
    }
  } else if (context.settled && context.expected) {
    const auto at = std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& c) {
      return c.position == *context.expected;
    });
    if (at != candidates.end() && at->score.consistent()) {
      chosen = *at;
    }
  }
  if (chosen) {
    const Bands bands = chosen->position == context.referencePosition ? moved
                        : chosen->knownBands
                            ? context.bands.value_or(Bands{})
                            : placedBands(frame, context, hashes, moved, chosen->position);
    return {Placement{chosen->position, widest(context.bands, bands), false, sure}};
  }
  if (!context.settled) {
    return {};
  }
  return {tolerantPlacement(frame, context, standsStill)};
}

}  // namespace shotengine
