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
  qint64 distance = 0;  // summed over the rows found equal

  bool acceptable() const { return matched >= kMinMatchedRows && 2 * mismatched <= matched; }
  int evidence() const { return matched - mismatched; }
};

struct Candidate {
  int position;
  Score score;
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

// The best acceptable place among `positions`. The reference's own place is compared leaving
// out only the known bands (nothing moved there, so nothing can be told to stand still); every
// other place leaving out `moved`, the rows that stood still.
template <typename Rows>
std::optional<Candidate> bestOf(const std::vector<int>& positions,
                                const MatchContext& context,
                                const Bands& moved,
                                const Rows& rows) {
  const Bands still = context.bands.value_or(Bands{});
  const Extent movedExtent = extentFor(context, moved);
  const Extent stillExtent = extentFor(context, still);
  const int height = context.reference.count();
  std::optional<Candidate> best;
  for (int position : positions) {
    const bool isStill = position == context.referencePosition;
    const Candidate candidate{position, scoreAt(position, isStill ? still : moved,
                                                isStill ? stillExtent : movedExtent, height, rows)};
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
// frames (wider than the narrow span) does not let part of itself into the content. Rows that stood
// still by chance make a band too wide, which costs nothing: the frames at the picture's ends show
// the same rows there.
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

struct ExactRows {
  const FrameRows& frame;
  const RowStore& content;
  bool evidence(int row) const { return frame.distinctive(row); }
  int distance(int row, int place) const { return frame.hash(row) == content.hash(place) ? 0 : -1; }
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
  const int first = context.referencePosition - reach;
  const int last = context.referencePosition + reach;
  const ContentProfiles profiles(context.content, first, last + height);
  std::vector<int> positions;
  for (int position = first; position <= last; ++position) {
    positions.push_back(position);
  }
  const auto found = bestOf(positions, context, moved, TolerantRows{frame, profiles});
  if (!found) {
    return std::nullopt;
  }
  return Placement{found->position, widest(context.bands, moved), true};
}

}  // namespace

std::optional<Placement> placeFrame(const FrameRows& frame, const MatchContext& context) {
  const FrameRows& reference = context.reference;
  const int height = frame.count();
  const int width = frame.image().width();
  const int narrow = std::max(kMinNarrowSpan, width / kNarrowShare);
  const auto standsStill = [&](int row) {
    return frame.hash(row) == reference.hash(row) ||
           differenceSpan(frame.line(row), reference.line(row), width, frame.opaque()) <= narrow;
  };
  const Bands moved = stillBands(height, standsStill);
  std::vector<int> positions = votedPositions(frame, context.content, moved);
  positions.push_back(context.referencePosition);
  const auto found = bestOf(positions, context, moved, ExactRows{frame, context.content});
  if (!found) {
    return tolerantPlacement(frame, context, standsStill);
  }
  return Placement{found->position, widest(context.bands, moved), false};
}

}  // namespace shotengine
