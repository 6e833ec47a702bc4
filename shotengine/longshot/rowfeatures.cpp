/*
 * Reduces rows of 32-bit pixels to values they can be compared by: an exact hash, a coarse
 * brightness profile, and the width of the stretch where two rows differ. The functions keep no
 * state and take raw line pointers, so the caller answers for the lines holding `width` pixels.
 * Profiles can still match where small drawing differences have changed the hash, as long as both
 * rows have the same width. One of two forms of hashRow() is compiled, and they give different
 * numbers, so hashes can be compared only within one build.
 */
#include "longshot/rowfeatures.h"

#include <QRgb>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace shotengine {
namespace {

constexpr quint64 kPrime = 0x9e3779b97f4a7c15ull;

// `bits` must lie between 1 and 63: a shift by the full 64 bits is undefined.
quint64 rotate(quint64 value, int bits) {
  return (value << bits) | (value >> (64 - bits));
}

// The multiplication carries a changed bit only towards higher bits; the rotation brings those
// back down, so the next round spreads them again.
quint64 mix(quint64 lane, quint64 word) {
  return rotate((lane ^ word) * kPrime, 29);
}

// memcpy reads the pixel without asking for an aligned line or breaking the aliasing rules.
quint32 pixelAt(const uchar* line, int x) {
  quint32 pixel;
  std::memcpy(&pixel, line + 4 * x, sizeof pixel);
  return pixel;
}

quint32 pixelMask(bool opaque) {
  // The fourth byte of a 32-bit pixel is its highest on every platform Qt stores ARGB32 natively.
  return opaque ? 0x00ffffffu : 0xffffffffu;
}

#if defined(__SSE2__) || defined(_M_X64)

// Folds 16 bytes into two 64-bit sublanes: the low half of each times an odd 32-bit constant,
// plus its high half. One SSE2 multiply does both sublanes, where the portable form needs a
// 64-bit multiply per 8 bytes; each step depends on the last, so the order of the pixels counts.
__m128i step(__m128i lane, __m128i value) {
  const __m128i mixed = _mm_xor_si128(lane, value);
  return _mm_add_epi64(_mm_mul_epu32(mixed, _mm_set1_epi64x(0x9e3779b1)),
                       _mm_srli_epi64(mixed, 32));
}

#endif

}  // namespace

#if defined(__SSE2__) || defined(_M_X64)

// Takes 16 pixels a round, then single blocks of 4 into lane0, then single pixels. With a width of
// 23 that is one round (pixels 0 to 15), one block (16 to 19) and three pixels (20 to 22).
quint64 hashRow(const uchar* line, int width, bool opaque, bool* manyColours) {
  const quint32 mask32 = pixelMask(opaque);
  const __m128i mask = _mm_set1_epi32(int(mask32));
  const quint32 first = width > 0 ? pixelAt(line, 0) & mask32 : 0;
  const __m128i firstPixels = _mm_set1_epi32(int(first));
  // Four independent lanes keep the multiplications from waiting on each other.
  __m128i lane0 = _mm_set_epi64x(qint64(kPrime), qint64(kPrime * 3));
  __m128i lane1 = _mm_set_epi64x(qint64(kPrime * 5), qint64(kPrime * 7));
  __m128i lane2 = _mm_set_epi64x(qint64(kPrime * 9), qint64(kPrime * 11));
  __m128i lane3 = _mm_set_epi64x(qint64(kPrime * 13), qint64(kPrime * 15));
  __m128i differ = _mm_setzero_si128();
  const auto load = [&](int block) {
    const __m128i value =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 16 * block)), mask);
    // Gathers every bit in which some pixel departs from the first one, so the flat-colour test
    // costs no branch inside the loop.
    differ = _mm_or_si128(differ, _mm_xor_si128(value, firstPixels));
    return value;
  };
  const int blocks = width / 4;
  int block = 0;
  for (; block + 4 <= blocks; block += 4) {
    lane0 = step(lane0, load(block));
    lane1 = step(lane1, load(block + 1));
    lane2 = step(lane2, load(block + 2));
    lane3 = step(lane3, load(block + 3));
  }
  for (; block < blocks; ++block) {
    lane0 = step(lane0, load(block));
  }
  quint64 sublanes[8];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(sublanes), lane0);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(sublanes + 2), lane1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(sublanes + 4), lane2);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(sublanes + 6), lane3);
  // The mask is 0xffff only when all 16 bytes of `differ` are still zero, that is, when the whole
  // blocks hold one colour; the loop below adds the remaining pixels to the test.
  bool many = _mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128())) != 0xffff;
  quint64 hash = quint64(width);
  for (int x = 4 * blocks; x < width; ++x) {
    const quint32 pixel = pixelAt(line, x) & mask32;
    many = many || pixel != first;
    hash = mix(hash, pixel);
  }
  *manyColours = many;
  for (quint64 sublane : sublanes) {
    hash = mix(hash, sublane);
  }
  // Folds the high bits into the low ones, which the last multiplication mixed least before its
  // rotation.
  return hash ^ (hash >> 31);
}

#else

// The same scheme with two pixels to a 64-bit word: rounds of four words, the words left over into
// lane 0, and the last pixel of an odd width into lane 1.
quint64 hashRow(const uchar* line, int width, bool opaque, bool* manyColours) {
  const quint32 mask32 = pixelMask(opaque);
  const quint64 mask = (quint64(mask32) << 32) | mask32;
  const quint32 first = width > 0 ? pixelAt(line, 0) & mask32 : 0;
  const quint64 firstPair = (quint64(first) << 32) | first;
  // Four independent lanes keep the multiplications from waiting on each other.
  quint64 lanes[4] = {kPrime, kPrime * 3, kPrime * 5, kPrime * 7};
  quint64 differ = 0;
  const int words = width / 2;
  int word = 0;
  for (; word + 4 <= words; word += 4) {
    for (int lane = 0; lane < 4; ++lane) {
      quint64 value;
      std::memcpy(&value, line + 8 * (word + lane), sizeof value);
      value &= mask;
      differ |= value ^ firstPair;
      lanes[lane] = mix(lanes[lane], value);
    }
  }
  for (; word < words; ++word) {
    quint64 value;
    std::memcpy(&value, line + 8 * word, sizeof value);
    value &= mask;
    differ |= value ^ firstPair;
    lanes[0] = mix(lanes[0], value);
  }
  if (width % 2 == 1) {
    const quint32 last = pixelAt(line, width - 1) & mask32;
    differ |= last ^ first;
    lanes[1] = mix(lanes[1], last);
  }
  *manyColours = differ != 0;
  quint64 hash = quint64(width);
  for (quint64 lane : lanes) {
    hash = mix(hash, lane);
  }
  return hash ^ (hash >> 31);
}

#endif

int profileCells(int width) {
  // A width of 1920 gives 120 cells; 2560 would give 160 and is held to 128, so its cells grow to
  // 20 pixels. A row narrower than one cell still gets one.
  return std::clamp(width / kProfileCellWidth, 1, kMaxProfileCells);
}

void profileRow(const uchar* line, int width, quint8* cells) {
  const int count = profileCells(width);
  for (int cell = 0; cell < count; ++cell) {
    // Bounds taken from the whole width leave no pixels over at the right: 100 pixels in 6 cells
    // are cut at 0, 16, 33, 50, 66, 83 and 100.
    const int from = cell * width / count;
    const int to = (cell + 1) * width / count;
    quint32 sum = 0;
    for (int x = from; x < to; ++x) {
      const QRgb pixel = pixelAt(line, x);
      // Green counts twice, so the weights add up to 4 and the division below brings the mean back
      // to 0 to 255. The fourth byte plays no part.
      sum += qRed(pixel) + 2 * qGreen(pixel) + qBlue(pixel);
    }
    cells[cell] = to > from ? quint8(sum / (4 * quint32(to - from))) : 0;
  }
}

int profileDistance(const quint8* a, const quint8* b, int count) {
  int largest = 0;
  // Stops at the first cell beyond the tolerance, as the result is then capped anyway: differences
  // of 2, 40 and 90 return 7.
  for (int cell = 0; cell < count && largest <= kProfileTolerance; ++cell) {
    largest = std::max(largest, std::abs(int(a[cell]) - int(b[cell])));
  }
  return std::min(largest, kProfileTolerance + 1);
}

// `count` must be at least 1, since both ends are dereferenced; profileCells() never gives less.
// Cells from 100 to 106 are flat, from 100 to 107 not.
bool isFlatProfile(const quint8* cells, int count) {
  const auto [low, high] = std::minmax_element(cells, cells + count);
  return *high - *low <= kProfileTolerance;
}

int differenceSpan(const uchar* a, const uchar* b, int width, bool opaque) {
  const quint32 mask = pixelMask(opaque);
  int first = 0;
  while (first < width && ((pixelAt(a, first) ^ pixelAt(b, first)) & mask) == 0) {
    ++first;
  }
  if (first == width) {
    return 0;
  }
  int last = width - 1;
  // Needs no bound: the first loop found a differing pixel, and this one stops there at the
  // latest. Differences at pixels 10 and 14 alone give 5, the equal pixels between them included.
  while (((pixelAt(a, last) ^ pixelAt(b, last)) & mask) == 0) {
    --last;
  }
  return last - first + 1;
}

}  // namespace shotengine
