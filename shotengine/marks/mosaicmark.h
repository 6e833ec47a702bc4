#ifndef SHOTENGINE_MOSAICMARK_H
#define SHOTENGINE_MOSAICMARK_H

#include <QImage>
#include <QRect>

#include "marks/mosaicjitter.h"
#include "marks/strokemark.h"

namespace shotengine {

// A freehand stroke that pixelates the frozen picture beneath it. The blocks are squares of the
// style's size on a grid anchored at the capture's jitter offset, so neighbouring strokes and
// repaints line up; each block shows the mean colour of the picture's pixels in it, shifted by
// the jitter (see MosaicJitter). The stroke is kMosaicBlocksPerStroke blocks wide.
class MosaicMark : public StrokeMark {
 public:
  static constexpr int kMosaicBlocksPerStroke = 4;
  // Smaller blocks would leave the picture as it is.
  static constexpr int kMinimumBlock = 2;

  // `frozen` must outlive the mark.
  MosaicMark(const ToolStyle& style, const QImage& frozen, const MosaicJitter& jitter);

  void paint(QPainter& painter) const override;
  std::unique_ptr<Mark> clone() const override { return std::make_unique<MosaicMark>(*this); }
  ToolKind kind() const override { return ToolKind::Mosaic; }
  // The size is the block size; a new one lays a new grid (of the same capture's jitter).
  ToolStyle style() const override;
  void setStyle(const ToolStyle& style) override;
  int blockSize() const { return block_; }
  // Where the grid is anchored: a block's corner, each coordinate in [0, blockSize()).
  QPoint gridOrigin() const { return origin_; }

 protected:
  qreal strokeWidth() const override { return block_ * kMosaicBlocksPerStroke; }

 private:
  // Makes blocks_ cover `needed` (whole blocks of the grid).
  void cover(const QRect& needed) const;
  // One pixel per block of `grid` (whole blocks): the jittered mean of its pixels in the picture.
  QImage blocksOf(const QRect& grid) const;
  // The smallest rectangle of whole blocks holding the part of `rect` in the picture.
  QRect toGrid(const QRectF& rect) const;

  const QImage& frozen_;
  MosaicJitter jitter_;
  ToolStyle style_;
  int block_;
  QPoint origin_;
  // The colour of every block of blocksRect_, one pixel per block: grown as the stroke grows,
  // made on first paint.
  mutable QImage blocks_;
  mutable QRect blocksRect_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_MOSAICMARK_H
