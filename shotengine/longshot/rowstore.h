#ifndef SHOTENGINE_ROWSTORE_H
#define SHOTENGINE_ROWSTORE_H

#include <QtGlobal>

#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

#include "longshot/systempages.h"

namespace shotengine {

class FrameRows;

// The stitched content: rows of 32-bit pixels at whole-number positions (the first frame's top
// row is 0; rows above it have negative positions), kept in strips of a fixed number of rows, so
// that growing at either end copies only the new rows and never the rows already kept. Each row
// keeps its hash, and the positions of distinctive rows are indexed by hash for matching. The
// strips' memory comes from the system and goes back to it with each strip.
class RowStore {
 public:
  explicit RowStore(int width);

  int width() const { return width_; }
  int top() const { return top_; }
  int bottom() const { return top_ + count_; }
  int count() const { return count_; }

  // Rows [first, first + count) of `rows`' frame go below the last row, or above the first one
  // (in their order). A store without rows starts with them at position 0. Returns how many
  // were added: fewer when the memory for a strip could not be had (those nearest the store
  // were added).
  int append(const FrameRows& rows, int first, int count);
  int prepend(const FrameRows& rows, int first, int count);
  // Hashes every row again over the columns [from, to) only, and indexes them anew.
  void rehash(int from, int to, bool opaque);
  // Forgets rows at the top or bottom end.
  void dropFront(int count);
  void dropBack(int count);

  const uchar* line(int position) const;
  quint64 hash(int position) const;
  // Where distinctive rows with this hash lie. A hash found at too many positions to place a
  // frame by is not followed further (the list stops growing).
  const std::vector<int>& positionsOf(quint64 hash) const;
  static constexpr int kMaxPositionsPerHash = 16;

  // Copies every row, top first, into `destination` (rows `bytesPerLine` apart) and lets go of
  // each strip once it is copied; the store is empty afterwards.
  void moveInto(uchar* destination, qsizetype bytesPerLine);

 private:
  // A strip's rows, then their hashes, then whether each is distinctive, in one block.
  struct Strip {
    SystemPages pages;
    int begin = 0;  // the rows in use
    int end = 0;
  };
  SystemPages newPages() const;
  uchar* lineOf(const Strip& strip, int row) const;
  quint64* hashesOf(const Strip& strip) const;
  quint8* distinctiveOf(const Strip& strip) const;
  // The strip and the row in it that hold `position`.
  std::pair<const Strip*, int> find(int position) const;
  void copyRow(const FrameRows& rows, int row, const Strip& strip, int at, int position);
  void unindex(int position);

  int width_;
  size_t lineBytes_;
  int stripRows_;
  size_t hashesAt_;
  size_t distinctiveAt_;
  size_t stripBytes_;
  std::deque<Strip> strips_;
  int top_ = 0;
  int count_ = 0;
  std::unordered_map<quint64, std::vector<int>> index_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_ROWSTORE_H
