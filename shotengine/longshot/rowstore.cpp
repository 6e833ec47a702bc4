#include "rowstore.h"

#include <algorithm>
#include <cstring>

#include "framerows.h"

namespace shotengine {
namespace {

// About 2 MiB a strip: big enough that strips are few, small enough that the unused end of the
// first and last strip is a small part of a long picture.
constexpr qsizetype kStripBytes = 2 * 1024 * 1024;
constexpr int kMinStripRows = 16;

}  // namespace

RowStore::RowStore(int width, QImage::Format format)
    : width_(width),
      format_(format),
      stripRows_(int(std::max<qsizetype>(kMinStripRows, kStripBytes / (qsizetype(width) * 4)))) {}

RowStore::Strip RowStore::newStrip(int at) const {
  Strip strip;
  strip.pixels = QImage(width_, stripRows_, format_);
  strip.hashes.resize(size_t(stripRows_));
  strip.distinctive.resize(size_t(stripRows_));
  strip.begin = at;
  strip.end = at;
  return strip;
}

void RowStore::copyRow(const FrameRows& rows, int row, Strip& strip, int at, int position) {
  std::memcpy(strip.pixels.scanLine(at), rows.line(row), size_t(width_) * 4);
  strip.hashes[size_t(at)] = rows.hash(row);
  strip.distinctive[size_t(at)] = rows.distinctive(row);
  if (rows.distinctive(row)) {
    std::vector<int>& positions = index_[rows.hash(row)];
    if (int(positions.size()) < kMaxPositionsPerHash) {
      positions.push_back(position);
    }
  }
}

void RowStore::append(const FrameRows& rows, int first, int count) {
  for (int i = 0; i < count; ++i) {
    if (strips_.empty() || strips_.back().end == stripRows_) {
      strips_.push_back(newStrip(0));
    }
    Strip& strip = strips_.back();
    copyRow(rows, first + i, strip, strip.end, bottom());
    ++strip.end;
    ++count_;
  }
}

void RowStore::prepend(const FrameRows& rows, int first, int count) {
  for (int i = count - 1; i >= 0; --i) {
    if (strips_.empty() || strips_.front().begin == 0) {
      strips_.push_front(newStrip(stripRows_));
    }
    Strip& strip = strips_.front();
    --strip.begin;
    --top_;
    ++count_;
    copyRow(rows, first + i, strip, strip.begin, top_);
  }
}

void RowStore::unindex(int position) {
  if (!distinctive(position)) {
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

std::pair<const RowStore::Strip*, int> RowStore::find(int position) const {
  // Every strip but the first starts at its row 0, and every strip but the last is full.
  const int offset = position - top_ + strips_.front().begin;
  const Strip& strip = strips_[size_t(offset / stripRows_)];
  return {&strip, offset % stripRows_};
}

const uchar* RowStore::line(int position) const {
  const auto [strip, row] = find(position);
  return strip->pixels.constScanLine(row);
}

quint64 RowStore::hash(int position) const {
  const auto [strip, row] = find(position);
  return strip->hashes[size_t(row)];
}

bool RowStore::distinctive(int position) const {
  const auto [strip, row] = find(position);
  return strip->distinctive[size_t(row)] != 0;
}

const std::vector<int>& RowStore::positionsOf(quint64 hash) const {
  static const std::vector<int> none;
  const auto found = index_.find(hash);
  return found == index_.end() ? none : found->second;
}

void RowStore::moveInto(uchar* destination, qsizetype bytesPerLine) {
  while (!strips_.empty()) {
    const Strip& strip = strips_.front();
    for (int row = strip.begin; row < strip.end; ++row) {
      std::memcpy(destination, strip.pixels.constScanLine(row), size_t(width_) * 4);
      destination += bytesPerLine;
    }
    strips_.pop_front();
  }
  index_.clear();
  count_ = 0;
}

}  // namespace shotengine
