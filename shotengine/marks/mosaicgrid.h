#ifndef SHOTENGINE_MOSAICGRID_H
#define SHOTENGINE_MOSAICGRID_H

#include <QBrush>
#include <QImage>
#include <QPoint>
#include <QRect>

#include "marks/mosaicjitter.h"

namespace shotengine {

// The blocks a mosaic shows over the frozen picture: squares of one size on a grid anchored at
// the capture's jitter offset, so neighbouring mosaics and repaints line up; each block shows the
// mean colour of the picture's pixels in it, shifted by the jitter (see MosaicJitter). The blocks
// are worked out as the area they must cover grows, and kept.
class MosaicGrid {
 public:
  // Smaller blocks would leave the picture as it is.
  static constexpr int kMinimumBlock = 2;

  // `frozen` must outlive the grid; `size` is the block size asked for.
  MosaicGrid(const QImage& frozen, const MosaicJitter& jitter, int size);

  int block() const { return block_; }
  // Where the grid is anchored: a block's corner, each coordinate in [0, block()).
  QPoint origin() const { return origin_; }
  // A brush that paints the blocks over `area` (picture pixels), each block where it came from,
  // without smoothing; none (Qt::NoBrush) where `area` misses the picture.
  QBrush texture(const QRectF& area) const;

 private:
  // Makes blocks_ cover `needed` (whole blocks of the grid).
  void cover(const QRect& needed) const;
  // One pixel per block of `grid` (whole blocks): the jittered mean of its pixels in the picture.
  QImage blocksOf(const QRect& grid) const;
  // The smallest rectangle of whole blocks holding the part of `rect` in the picture.
  QRect toGrid(const QRectF& rect) const;

  const QImage* frozen_;
  MosaicJitter jitter_;
  int block_;
  QPoint origin_;
  // The colour of every block of blocksRect_, one pixel per block: grown as the mark grows, made
  // on first paint.
  mutable QImage blocks_;
  mutable QRect blocksRect_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_MOSAICGRID_H
