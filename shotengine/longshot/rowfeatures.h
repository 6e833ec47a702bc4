#ifndef SHOTENGINE_ROWFEATURES_H
#define SHOTENGINE_ROWFEATURES_H

#include <QtGlobal>

// What the stitcher compares rows of 32-bit pixels by.
namespace shotengine {

// A row's profile: the row cut into cells about kProfileCellWidth pixels wide (at most
// kMaxProfileCells), each reduced to its mean brightness.
constexpr int kProfileCellWidth = 16;
constexpr int kMaxProfileCells = 128;
int profileCells(int width);
// Two profiles whose cells differ by at most this much (of 255) show the same row drawn again
// with small differences (anti-aliasing, dithering, a caret a few pixels wide).
constexpr int kProfileTolerance = 6;

// An exact hash of the `width` pixels at `line`. With `opaque` the fourth byte of each pixel is
// left out (formats whose fourth byte is not part of the colour). `manyColours` is set when the
// row is not one flat colour.
quint64 hashRow(const uchar* line, int width, bool opaque, bool* manyColours);

// The profile of the `width` pixels at `line` into `cells` (profileCells(width) bytes).
void profileRow(const uchar* line, int width, quint8* cells);
// The largest difference between two profiles' `count` cells, or kProfileTolerance + 1 once it
// is beyond the tolerance.
int profileDistance(const quint8* a, const quint8* b, int count);
// A profile whose cells all lie within the tolerance: a row nothing can be placed by.
bool isFlatProfile(const quint8* cells, int count);

// The pixels from the first to the last where two rows differ; 0 when they are equal.
int differenceSpan(const uchar* a, const uchar* b, int width, bool opaque);

}  // namespace shotengine

#endif  // SHOTENGINE_ROWFEATURES_H
