/*
 * Keeps rows of pixels in a deque of equally sized strips that grows and shrinks at both ends
 * without moving the rows already there. append() fills the last strip downwards and prepend() the
 * first one upwards, so the rows in use form one unbroken run and find() can reach a position by
 * division alone. Hashes and flags lie in the strips beside the pixels, while index_ leads from a
 * hash back to positions. Code that adds or drops rows must keep top_, count_, the strips and
 * index_ in step.
 */
#include "longshot/rowstore.h"

#include <algorithm>
#include <cstring>

#include "longshot/framerows.h"
#include "longshot/rowfeatures.h"

namespace shotengine {
namespace {

// 2 MiB a strip, its rows with their hashes and marks: big enough that strips are few, small
// enough that the unused end of the first and last strip is a small part of a long picture, and
// one huge page where the system has them.
constexpr size_t kStripBytes = 2 * 1024 * 1024;
constexpr size_t kRowExtraBytes = sizeof(quint64) + sizeof(quint8);
constexpr int kMinStripRows = 16;

}  // namespace

// The initialisers build on each other, so the members' order of declaration matters. hashesAt_ is
// rounded up to a multiple of 8 to align the hashes; the 8 bytes held back pay for that. At a
// width of 1000 a row takes 4009 bytes in all and a strip holds 523. Rows too wide for 16 to fit
// make the strip larger than kStripBytes instead.
RowStore::RowStore(int width)
    : width_(width),
      lineBytes_(size_t(width) * 4),
      stripRows_(std::max(kMinStripRows, int((kStripBytes - 8) / (lineBytes_ + kRowExtraBytes)))),
      hashesAt_((lineBytes_ * size_t(stripRows_) + 7) / 8 * 8),
      distinctiveAt_(hashesAt_ + size_t(stripRows_) * sizeof(quint64)),
      stripBytes_(std::max(kStripBytes, distinctiveAt_ + size_t(stripRows_))) {}

SystemPages RowStore::newPages() const {
  return SystemPages(stripBytes_);
}

uchar* RowStore::lineOf(const Strip& strip, int row) const {
  return strip.pages.data() + size_t(row) * lineBytes_;
}

quint64* RowStore::hashesOf(const Strip& strip) const {
  return reinterpret_cast<quint64*>(strip.pages.data() + hashesAt_);
}

quint8* RowStore::distinctiveOf(const Strip& strip) const {
  return strip.pages.data() + distinctiveAt_;
}

void RowStore::copyRow(const FrameRows& rows, int row, const Strip& strip, int at, int position) {
  std::memcpy(lineOf(strip, at), rows.line(row), lineBytes_);
  hashesOf(strip)[at] = rows.hash(row);
  distinctiveOf(strip)[at] = rows.distinctive(row);
  if (rows.distinctive(row)) {
    std::vector<int>& positions = index_[rows.hash(row)];
    // A hash that repeats all over the picture keeps its first 16 positions; later rows are stored
    // but not indexed.
    if (int(positions.size()) < kMaxPositionsPerHash) {
      positions.push_back(position);
    }
  }
}

int RowStore::append(const FrameRows& rows, int first, int count) {
  for (int i = 0; i < count; ++i) {
    if (strips_.empty() || strips_.back().end == stripRows_) {
      SystemPages pages = newPages();
      if (pages.isNull()) {
        return i;
      }
      strips_.push_back({std::move(pages), 0, 0});
    }
    Strip& strip = strips_.back();
    // bottom() is still the new row's own position here, because count_ grows only afterwards.
    copyRow(rows, first + i, strip, strip.end, bottom());
    ++strip.end;
    ++count_;
  }
  return count;
}

int RowStore::prepend(const FrameRows& rows, int first, int count) {
  // Goes from the last row up, so each lands directly above the one before. If memory fails at row
  // 6 of 10, rows 9, 8 and 7 are in and 3 is returned.
  for (int i = count - 1; i >= 0; --i) {
    if (strips_.empty() || strips_.front().begin == 0) {
      SystemPages pages = newPages();
      if (pages.isNull()) {
        return count - 1 - i;
      }
      // The strip starts out empty at its far end and fills upwards, which leaves no gap before
      // the strip below.
      strips_.push_front({std::move(pages), stripRows_, stripRows_});
    }
    Strip& strip = strips_.front();
    --strip.begin;
    --top_;
    ++count_;
    copyRow(rows, first + i, strip, strip.begin, top_);
  }
  return count;
}

void RowStore::rehash(int from, int to, bool opaque) {
  index_.clear();
  quint64 above = 0;
  for (int position = top_; position < bottom(); ++position) {
    const auto [strip, row] = find(position);
    bool many = false;
    const quint64 hash = hashRow(lineOf(*strip, row) + 4 * from, to - from, opaque, &many);
    // Of a run of equal rows only the topmost counts as distinctive; the top row of the store has
    // none above to compare with.
    const bool distinctive = many && (position == top_ || hash != above);
    hashesOf(*strip)[row] = hash;
    distinctiveOf(*strip)[row] = distinctive;
    if (distinctive) {
      std::vector<int>& positions = index_[hash];
      if (int(positions.size()) < kMaxPositionsPerHash) {
        positions.push_back(position);
      }
    }
    above = hash;
  }
}

// Must run while the row is still in its strip, since find() relies on top_ and the strip's
// `begin`. A distinctive row may be absent from the list, if that was full when the row came; then
// nothing is removed.
void RowStore::unindex(int position) {
  const auto [strip, row] = find(position);
  if (!distinctiveOf(*strip)[row]) {
    return;
  }
  const auto found = index_.find(hash(position));
  if (found == index_.end()) {
    return;
  }
  std::vector<int>& positions = found->second;
  positions.erase(std::remove(positions.begin(), positions.end(), position), positions.end());
  if (positions.empty()) {
    index_.erase(found);
  }
}

void RowStore::dropFront(int count) {
  for (int i = std::min(count, count_); i > 0; --i) {
    unindex(top_);
    Strip& strip = strips_.front();
    // `begin` and top_ advance together, so the remaining rows keep their positions. A strip that
    // runs empty is let go at once, and the next one starts at row 0 as find() expects.
    if (++strip.begin == strip.end) {
      strips_.pop_front();
    }
    ++top_;
    --count_;
  }
}

void RowStore::dropBack(int count) {
  for (int i = std::min(count, count_); i > 0; --i) {
    unindex(bottom() - 1);
    Strip& strip = strips_.back();
    if (--strip.end == strip.begin) {
      strips_.pop_back();
    }
    --count_;
  }
}

// `position` must lie in [top(), bottom()); nothing checks it. With 523 rows a strip, top_ at -23
// and the first strip in use from row 500, position 0 gives offset 523: strip 1, row 0.
std::pair<const RowStore::Strip*, int> RowStore::find(int position) const {
  // Every strip but the first starts at its row 0, and every strip but the last is full.
  const int offset = position - top_ + strips_.front().begin;
  const Strip& strip = strips_[size_t(offset / stripRows_)];
  return {&strip, offset % stripRows_};
}

const uchar* RowStore::line(int position) const {
  const auto [strip, row] = find(position);
  return lineOf(*strip, row);
}

quint64 RowStore::hash(int position) const {
  const auto [strip, row] = find(position);
  return hashesOf(*strip)[row];
}

// The reference lasts only until rows are dropped or hashed again, which can erase the list behind
// it.
const std::vector<int>& RowStore::positionsOf(quint64 hash) const {
  static const std::vector<int> none;
  const auto found = index_.find(hash);
  return found == index_.end() ? none : found->second;
}

void RowStore::moveInto(uchar* destination, qsizetype bytesPerLine) {
  while (!strips_.empty()) {
    const Strip& strip = strips_.front();
    for (int row = strip.begin; row < strip.end; ++row) {
      std::memcpy(destination, lineOf(strip, row), lineBytes_);
      destination += bytesPerLine;
    }
    // Letting each strip go before the next is copied keeps the store and the finished picture
    // from both being held in full.
    strips_.pop_front();
  }
  index_.clear();
  count_ = 0;
}

}  // namespace shotengine
