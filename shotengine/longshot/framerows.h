#ifndef SHOTENGINE_FRAMEROWS_H
#define SHOTENGINE_FRAMEROWS_H

#include <QImage>

#include <vector>

namespace shotengine {

// One grabbed frame with what the stitcher compares its rows by: an exact hash per row and
// whether the row is distinctive, both taken in one pass when the frame arrives; the rows'
// profiles only when the tolerant match asks for them.
class FrameRows {
 public:
  FrameRows() = default;
  // `frame` has 32-bit pixels; `opaque` when their fourth byte is not part of the colour. Rows
  // are hashed over the columns [from, to) only (all when `to` is 0): those beside them stand
  // still (a scroll bar).
  FrameRows(const QImage& frame, bool opaque, int from = 0, int to = 0);

  const QImage& image() const { return image_; }
  int count() const { return int(hashes_.size()); }
  bool opaque() const { return opaque_; }
  quint64 hash(int row) const { return hashes_[size_t(row)]; }
  // A row that tells where it lies: more than one colour, and not the same as the row above.
  // Flat rows and runs of equal rows (margins, a border beside a plain area) match anywhere.
  bool distinctive(int row) const { return (marks_[size_t(row)] & kDistinctive) != 0; }
  // A row of one colour.
  bool flat(int row) const { return (marks_[size_t(row)] & kManyColours) == 0; }
  const uchar* line(int row) const { return image_.constScanLine(row); }
  // Every row's hash equals the other frame's at the same place.
  bool sameRowsAs(const FrameRows& other) const { return hashes_ == other.hashes_; }
  // The profile of a row (profileCells() bytes); the first call profiles every row.
  const quint8* profile(int row) const;
  int profileCells() const;
  // Distinctive by profile: not flat, and not within the tolerance of the row above.
  bool profileDistinctive(int row) const;

 private:
  QImage image_;
  bool opaque_ = true;
  std::vector<quint64> hashes_;
  static constexpr quint8 kDistinctive = 1;
  static constexpr quint8 kManyColours = 2;
  std::vector<quint8> marks_;
  mutable std::vector<quint8> profiles_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_FRAMEROWS_H
