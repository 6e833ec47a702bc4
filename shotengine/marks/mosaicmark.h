#ifndef SHOTENGINE_MOSAICMARK_H
#define SHOTENGINE_MOSAICMARK_H

#include <QImage>

#include "marks/dragmark.h"
#include "marks/mosaicgrid.h"
#include "marks/mosaicjitter.h"
#include "marks/strokemark.h"

namespace shotengine {

// A freehand stroke that pixelates the frozen picture beneath it with the blocks of a
// MosaicGrid of the style's size. The stroke is kMosaicBlocksPerStroke blocks wide.
class MosaicMark : public StrokeMark {
 public:
  static constexpr int kMosaicBlocksPerStroke = 4;

  // `frozen` must outlive the mark.
  MosaicMark(const ToolStyle& style, const QImage& frozen, const MosaicJitter& jitter);

  void paint(QPainter& painter) const override;
  std::unique_ptr<Mark> clone() const override { return std::make_unique<MosaicMark>(*this); }
  ToolKind kind() const override { return ToolKind::Mosaic; }
  // The size is the block size; a new one lays a new grid (of the same capture's jitter). The
  // stroke stays a stroke whatever the style's area says.
  ToolStyle style() const override;
  void setStyle(const ToolStyle& style) override;
  int blockSize() const { return grid_.block(); }
  QPoint gridOrigin() const { return grid_.origin(); }

 protected:
  qreal strokeWidth() const override { return grid_.block() * kMosaicBlocksPerStroke; }

 private:
  const QImage& frozen_;
  MosaicJitter jitter_;
  MosaicGrid grid_;
};

// The mosaic's area form: the blocks of a MosaicGrid of the style's size over the whole dragged
// rectangle, which its eight handles reshape. Shift makes it a square.
class AreaMosaicMark : public DragMark {
 public:
  // `frozen` must outlive the mark.
  AreaMosaicMark(const ToolStyle& style, const QImage& frozen, const MosaicJitter& jitter);

  void paint(QPainter& painter) const override;
  std::unique_ptr<Mark> clone() const override { return std::make_unique<AreaMosaicMark>(*this); }
  ToolKind kind() const override { return ToolKind::Mosaic; }
  // The pixels of the dragged rectangle: the blocks have no pen around them.
  QRectF boundingRect() const override;
  // As the stroke's: the size is the block size; the area stays an area.
  ToolStyle style() const override;
  void setStyle(const ToolStyle& style) override;
  int blockSize() const { return grid_.block(); }

 private:
  // The dragged rectangle on whole pixels.
  QRectF pixels() const;

  const QImage& frozen_;
  MosaicJitter jitter_;
  MosaicGrid grid_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_MOSAICMARK_H
