/*
 * Turns a grabbed image into per-row data for matching. The constructor hashes and marks each row
 * in a single pass; profiles are built for the whole frame on the first request and kept, so later
 * calls only index into them.
 */
#include "longshot/framerows.h"

#include "longshot/rowfeatures.h"

namespace shotengine {

FrameRows::FrameRows(const QImage& frame, bool opaque, int from, int to)
    : image_(frame),
      opaque_(opaque),
      hashes_(size_t(frame.height())),
      marks_(size_t(frame.height())) {
  const int width = (to > 0 ? to : frame.width()) - from;
  for (size_t row = 0; row < hashes_.size(); ++row) {
    bool many = false;
    hashes_[row] = hashRow(frame.constScanLine(int(row)) + 4 * from, width, opaque, &many);
    // Of three many-coloured rows with hashes A, A, B, the first and third become distinctive, the
    // second does not.
    const bool distinctive = many && (row == 0 || hashes_[row] != hashes_[row - 1]);
    marks_[row] = quint8((many ? kManyColours : 0) | (distinctive ? kDistinctive : 0));
  }
}

int FrameRows::profileCells() const {
  return shotengine::profileCells(image_.width());
}

const quint8* FrameRows::profile(int row) const {
  const size_t cells = size_t(profileCells());
  if (profiles_.empty() && count() > 0) {
    profiles_.resize(size_t(count()) * cells);
    for (int r = 0; r < count(); ++r) {
      // Profiles span the full image width, unlike the hashes, which keep to [from, to).
      profileRow(line(r), image_.width(), &profiles_[size_t(r) * cells]);
    }
  }
  return &profiles_[size_t(row) * cells];
}

bool FrameRows::profileDistinctive(int row) const {
  const int cells = profileCells();
  return !isFlatProfile(profile(row), cells) &&
         (row == 0 || profileDistance(profile(row), profile(row - 1), cells) > kProfileTolerance);
}

}  // namespace shotengine
