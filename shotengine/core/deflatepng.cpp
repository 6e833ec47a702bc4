#include "core/deflatepng.h"

#include <QtEndian>

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace shotengine {
namespace {

// The compression level follows how busy the picture is, measured by its filtered bytes' mean
// distance from zero. Busy pictures (photos, gradients, dense text: a mean of 4 on the desktop
// picture of bench/) take libdeflate's level 5, already a few per cent smaller than zlib's
// level 6 and faster than zlib's level 1. Mostly flat ones (windows and panels of plain
// colours: 0.3 to 1.8 on screenshots of this program) are where libdeflate's faster levels lose
// to zlib's default, by up to a fifth; they take level 7, which compresses them smaller than zlib
// does and costs little there, as flat pictures compress fast (bench/README.md, "PNG writer").
constexpr double kBusyMeanResidual = 2.5;
constexpr int kBusyLevel = 5;
constexpr int kFlatLevel = 7;

constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kFilterCount = 5;  // None, Sub, Up, Average, Paeth
// The rows are filtered on up to this many cores, in bands of at least this many rows (below
// that a thread's start costs more than it saves).
constexpr int kMostBands = 8;
constexpr int kLeastBandRows = 64;

// A filtered byte's cost: the byte read as a signed difference, whose magnitude libpng chooses
// its filters by (the smallest sum over a row). Rows of small differences compress best.
inline unsigned cost(uint8_t value) {
  return value < 128 ? value : 256u - value;
}

// The Paeth filter's predictor of a byte from its left, upper and upper-left neighbours, written
// without branches so that the compiler can run it on many bytes at once.
inline uint8_t paeth(int left, int up, int upLeft) {
  const int toLeft = std::abs(up - upLeft);
  const int toUp = std::abs(left - upLeft);
  const int toUpLeft = std::abs(left + up - 2 * upLeft);
  const int upOrUpLeft = toUp <= toUpLeft ? up : upLeft;
  return static_cast<uint8_t>(toLeft <= toUp && toLeft <= toUpLeft ? left : upOrUpLeft);
}

// The five filterings of `row` (`previous` is the row above, zeros for the first) into their own
// buffers of `length` bytes, `channels` bytes a pixel; returns the cheapest one's number and adds
// its cost to `chosenCost`. Each filter has a loop of its own, over the first pixel (no left
// neighbour) and then the rest.
int filterRow(const uint8_t* row,
              const uint8_t* previous,
              size_t length,
              size_t channels,
              const std::array<uint8_t*, kFilterCount>& out,
              uint64_t& chosenCost) {
  std::array<uint64_t, kFilterCount> costs{};
  uint8_t* none = out[0];
  uint8_t* sub = out[1];
  uint8_t* up = out[2];
  uint8_t* average = out[3];
  uint8_t* paethed = out[4];
  for (size_t i = 0; i < length; ++i) {
    none[i] = row[i];
    costs[0] += cost(row[i]);
  }
  for (size_t i = 0; i < length; ++i) {
    up[i] = static_cast<uint8_t>(row[i] - previous[i]);
    costs[2] += cost(up[i]);
  }
  for (size_t i = 0; i < channels; ++i) {
    sub[i] = row[i];
    average[i] = static_cast<uint8_t>(row[i] - previous[i] / 2);
    paethed[i] = static_cast<uint8_t>(row[i] - previous[i]);
    costs[1] += cost(sub[i]);
    costs[3] += cost(average[i]);
    costs[4] += cost(paethed[i]);
  }
  for (size_t i = channels; i < length; ++i) {
    sub[i] = static_cast<uint8_t>(row[i] - row[i - channels]);
    costs[1] += cost(sub[i]);
  }
  for (size_t i = channels; i < length; ++i) {
    average[i] = static_cast<uint8_t>(row[i] - ((row[i - channels] + previous[i]) >> 1));
    costs[3] += cost(average[i]);
  }
  for (size_t i = channels; i < length; ++i) {
    paethed[i] = static_cast<uint8_t>(
        row[i] - paeth(row[i - channels], previous[i], previous[i - channels]));
    costs[4] += cost(paethed[i]);
  }
  int best = 0;
  for (int f = 1; f < kFilterCount; ++f) {
    if (costs[f] < costs[best]) {
      best = f;
    }
  }
  chosenCost += costs[best];
  return best;
}

// One row of the picture as 8-bit channels in PNG's order: R, G, B and, with `alpha`, A not
// premultiplied (undone by Qt's own conversion, so the file holds what Qt's writer would write).
void unpackRow(const QImage& image, int y, bool alpha, uint8_t* out) {
  const int width = image.width();
  QImage straight;
  const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
  if (image.format() == QImage::Format_ARGB32_Premultiplied) {
    straight = QImage(image.constScanLine(y), width, 1, image.bytesPerLine(), image.format())
                   .convertToFormat(QImage::Format_ARGB32);
    pixels = reinterpret_cast<const QRgb*>(straight.constBits());
  }
  if (!alpha) {
    for (int x = 0; x < width; ++x) {
      out[3 * x] = static_cast<uint8_t>(pixels[x] >> 16);
      out[3 * x + 1] = static_cast<uint8_t>(pixels[x] >> 8);
      out[3 * x + 2] = static_cast<uint8_t>(pixels[x]);
    }
    return;
  }
  for (int x = 0; x < width; ++x) {
    out[4 * x] = static_cast<uint8_t>(qRed(pixels[x]));
    out[4 * x + 1] = static_cast<uint8_t>(qGreen(pixels[x]));
    out[4 * x + 2] = static_cast<uint8_t>(qBlue(pixels[x]));
    out[4 * x + 3] = static_cast<uint8_t>(qAlpha(pixels[x]));
  }
}

// Filters the rows [first, end) of the picture into `data`, each behind the byte naming its
// filter, at its own place: a row's filtering depends only on it and the row above. Adds the
// chosen filterings' costs to `cost`.
void filterRows(const QImage& image,
                bool alpha,
                int first,
                int end,
                uint8_t* data,
                uint64_t& cost) {
  const size_t channels = alpha ? 4 : 3;
  const size_t length = channels * static_cast<size_t>(image.width());
  std::vector<uint8_t> rows(2 * length);
  std::vector<uint8_t> candidates(kFilterCount * length);
  std::array<uint8_t*, kFilterCount> candidate{};
  for (int f = 0; f < kFilterCount; ++f) {
    candidate[f] = candidates.data() + f * length;
  }
  uint8_t* row = rows.data();
  uint8_t* previous = rows.data() + length;
  if (first == 0) {
    std::memset(previous, 0, length);
  } else {
    unpackRow(image, first - 1, alpha, previous);
  }
  uint8_t* out = data + static_cast<size_t>(first) * (length + 1);
  for (int y = first; y < end; ++y) {
    unpackRow(image, y, alpha, row);
    const int best = filterRow(row, previous, length, channels, candidate, cost);
    *out++ = static_cast<uint8_t>(best);
    std::memcpy(out, candidate[best], length);
    out += length;
    std::swap(row, previous);
  }
}

// The picture's rows, each behind the byte naming its filter: the data PNG compresses.
struct FilteredRows {
  std::vector<uint8_t> data;
  double meanResidual;  // the chosen filterings' mean cost a byte
};

// The rows are split in bands over the processor's cores; the calling thread takes the first.
FilteredRows filteredRows(const QImage& image, bool alpha) {
  const size_t length = (alpha ? 4 : 3) * static_cast<size_t>(image.width());
  const int height = image.height();
  std::vector<uint8_t> data((length + 1) * static_cast<size_t>(height));
  const int bands = std::max(1, std::min({static_cast<int>(std::thread::hardware_concurrency()),
                                          kMostBands, height / kLeastBandRows}));
  std::vector<uint64_t> costs(static_cast<size_t>(bands));
  std::vector<std::thread> helpers;
  for (int band = 1; band < bands; ++band) {
    helpers.emplace_back(filterRows, std::cref(image), alpha, height * band / bands,
                         height * (band + 1) / bands, data.data(), std::ref(costs[band]));
  }
  filterRows(image, alpha, 0, height / bands, data.data(), costs[0]);
  for (std::thread& helper : helpers) {
    helper.join();
  }
  uint64_t cost = 0;
  for (const uint64_t bandCost : costs) {
    cost += bandCost;
  }
  const double meanResidual = static_cast<double>(cost) / static_cast<double>(data.size());
  return {std::move(data), meanResidual};
}

void appendUint32(QByteArray& bytes, uint32_t value) {
  const uint32_t big = qToBigEndian(value);
  bytes.append(reinterpret_cast<const char*>(&big), sizeof(big));
}

// Appends a chunk of `type` whose data are the last `length` bytes already in `bytes` after a
// gap of eight bytes left for the chunk's length and type.
void closeChunk(QByteArray& bytes, const char* type, int length) {
  char* start = bytes.data() + bytes.size() - length - 8;
  const uint32_t bigLength = qToBigEndian(static_cast<uint32_t>(length));
  std::memcpy(start, &bigLength, 4);
  std::memcpy(start + 4, type, 4);
  appendUint32(bytes, static_cast<uint32_t>(libdeflate_crc32(0, start + 4, length + 4)));
}

void appendChunk(QByteArray& bytes, const char* type, const QByteArray& data) {
  bytes.append(8, '\0');
  bytes.append(data);
  closeChunk(bytes, type, data.size());
}

QByteArray header(const QImage& image, bool alpha) {
  QByteArray data;
  appendUint32(data, static_cast<uint32_t>(image.width()));
  appendUint32(data, static_cast<uint32_t>(image.height()));
  const char depth = 8;
  const char colourType = alpha ? 6 : 2;                  // RGBA or RGB
  data.append(depth).append(colourType).append(3, '\0');  // deflate, adaptive filters, no interlace
  return data;
}

// The picture's resolution as Qt's PNG writer records it: pixels a metre, when it has one.
QByteArray resolution(const QImage& image) {
  if (image.dotsPerMeterX() <= 0 || image.dotsPerMeterY() <= 0) {
    return QByteArray();
  }
  QByteArray data;
  appendUint32(data, static_cast<uint32_t>(image.dotsPerMeterX()));
  appendUint32(data, static_cast<uint32_t>(image.dotsPerMeterY()));
  data.append(char(1));  // the unit is the metre
  return data;
}

struct CompressorDeleter {
  void operator()(libdeflate_compressor* compressor) const {
    libdeflate_free_compressor(compressor);
  }
};

}  // namespace

std::optional<QByteArray> deflatePng(const QImage& image) {
  const QImage::Format format = image.format();
  if (image.isNull() || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
                         format != QImage::Format_ARGB32_Premultiplied)) {
    return std::nullopt;
  }
  const bool alpha = image.hasAlphaChannel();
  const FilteredRows rows = filteredRows(image, alpha);
  const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
      libdeflate_alloc_compressor(rows.meanResidual < kBusyMeanResidual ? kFlatLevel : kBusyLevel));
  if (!compressor) {
    return std::nullopt;
  }
  const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), rows.data.size());
  if (bound > INT_MAX / 2) {
    return std::nullopt;  // beyond what one QByteArray holds
  }

  QByteArray png(reinterpret_cast<const char*>(kSignature.data()), kSignature.size());
  appendChunk(png, "IHDR", header(image, alpha));
  const QByteArray physical = resolution(image);
  if (!physical.isEmpty()) {
    appendChunk(png, "pHYs", physical);
  }
  // The compressed rows go straight into the file's bytes, behind the gap for their chunk's
  // length and type.
  const int start = png.size() + 8;
  png.resize(start + static_cast<int>(bound));
  const size_t compressed = libdeflate_zlib_compress(compressor.get(), rows.data.data(),
                                                     rows.data.size(), png.data() + start, bound);
  if (compressed == 0) {
    return std::nullopt;
  }
  png.resize(start + static_cast<int>(compressed));
  closeChunk(png, "IDAT", static_cast<int>(compressed));
  appendChunk(png, "IEND", QByteArray());
  return png;
}

}  // namespace shotengine
