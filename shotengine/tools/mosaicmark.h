#ifndef SHOTENGINE_MOSAICMARK_H
#define SHOTENGINE_MOSAICMARK_H

#include <QImage>
#include <QRect>

#include "tools/strokemark.h"

namespace shotengine {

// A freehand stroke that pixelates the frozen picture beneath it. The blocks are squares of the
// style's size on a grid anchored at the picture's origin, so neighbouring strokes and repaints
// line up; each block shows the average colour of the picture's pixels in it. The stroke is
// kMosaicBlocksPerStroke blocks wide.
class MosaicMark : public StrokeMark {
 public:
  static constexpr int kMosaicBlocksPerStroke = 4;
  // Smaller blocks would leave the picture as it is.
  static constexpr int kMinimumBlock = 2;

  // `frozen` must outlive the mark.
  MosaicMark(const ToolStyle& style, const QImage& frozen);

  void paint(QPainter& painter) const override;
  int blockSize() const { return block_; }

 protected:
  qreal strokeWidth() const override { return block_ * kMosaicBlocksPerStroke; }

 private:
  // Makes blocks_ cover `needed` (whole blocks inside the picture's grid).
  void cover(const QRect& needed) const;
  // The smallest rectangle of whole blocks holding `rect`, cut to the picture's grid.
  QRect toGrid(const QRectF& rect) const;

  const QImage& frozen_;
  int block_;
  // The average colour of every block of blocksRect_, one pixel per block: grown as the stroke
  // grows, made on first paint.
  mutable QImage blocks_;
  mutable QRect blocksRect_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_MOSAICMARK_H
