/*
 * Shows the frozen picture as blocks through a freehand stroke or over a dragged rectangle. On
 * painting, a mark asks its MosaicGrid for a brush covering its area, then strokes or fills with
 * it, so marks with the same picture, jitter and size line up. The style's size goes into the
 * grid, and style() reads it back from there.
 */
#include "marks/mosaicmark.h"

#include <QPainter>

namespace shotengine {

namespace {

// The style a mosaic of `grid` shows: the block size, and its form.
ToolStyle mosaicStyle(ToolStyle style, const MosaicGrid& grid, bool area) {
  // The grid raises a size below its minimum, so a style asking for 1 reads back as 2.
  style.size = grid.block();
  style.area = area;
  return style;
}

// A painter that lays the blocks as they are: no smoothing of their scaled-up pixels.
void keepBlocksSharp(QPainter& painter) {
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

}  // namespace

MosaicMark::MosaicMark(const ToolStyle& style, const QImage& frozen, const MosaicJitter& jitter)
    : StrokeMark(style), frozen_(frozen), jitter_(jitter), grid_(frozen, jitter, style.size) {}

ToolStyle MosaicMark::style() const {
  return mosaicStyle(StrokeMark::style(), grid_, false);
}

void MosaicMark::setStyle(const ToolStyle& style) {
  StrokeMark::setStyle(style);
  // The grid's anchor depends on the block size, so the grid is built anew; the kept jitter gives
  // an equal size the same anchor again.
  grid_ = MosaicGrid(frozen_, jitter_, style.size);
}

// The bounds passed to the grid include half the pen and a pixel of antialiasing (17 pixels for
// blocks of 8), so the texture reaches the stroke's edges.
void MosaicMark::paint(QPainter& painter) const {
  if (isEmpty())
    return;
  // The stroke is painted with the blocks as its texture.
  const QBrush texture = grid_.texture(boundingRect());
  if (texture.style() == Qt::NoBrush)
    return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  keepBlocksSharp(painter);
  painter.setPen(pen(texture));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path());
  painter.restore();
}

AreaMosaicMark::AreaMosaicMark(const ToolStyle& style,
                               const QImage& frozen,
                               const MosaicJitter& jitter)
    : DragMark(style), frozen_(frozen), jitter_(jitter), grid_(frozen, jitter, style.size) {}

ToolStyle AreaMosaicMark::style() const {
  return mosaicStyle(DragMark::style(), grid_, true);
}

void AreaMosaicMark::setStyle(const ToolStyle& style) {
  DragMark::setStyle(style);
  grid_ = MosaicGrid(frozen_, jitter_, style.size);
}

QRectF AreaMosaicMark::pixels() const {
  // Each edge rounds by itself: 10.4 to 20.6 becomes 10 to 21, 11 pixels wide.
  const QRectF rect = QRectF(start(), end()).normalized();
  return QRectF(QPointF(qRound(rect.left()), qRound(rect.top())),
                QPointF(qRound(rect.right()), qRound(rect.bottom())));
}

QRectF AreaMosaicMark::boundingRect() const {
  return pixels();
}

void AreaMosaicMark::paint(QPainter& painter) const {
  if (isEmpty())
    return;
  const QRectF area = pixels();
  const QBrush texture = grid_.texture(area);
  if (texture.style() == Qt::NoBrush)
    return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  keepBlocksSharp(painter);
  painter.fillRect(area, texture);
  painter.restore();
}

}  // namespace shotengine
