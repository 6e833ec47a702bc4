#include "tools/mosaicmark.h"

#include <QPainter>

#include "imageview.h"

namespace shotengine {

namespace {

int roundUp(int value, int step) {
  return (value + step - 1) / step * step;
}

// `source` padded to `size` by repeating its last column and row, so that the blocks cut by the
// picture's right and bottom edges average only the picture's own pixels.
QImage padByEdges(const QImage& source, const QSize& size) {
  if (source.size() == size)
    return source;
  QImage padded(size, source.format());
  QPainter painter(&padded);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(0, 0, source);
  const int width = source.width();
  const int height = source.height();
  if (size.width() > width) {
    painter.drawImage(QRect(width, 0, size.width() - width, height), source,
                      QRect(width - 1, 0, 1, height));
  }
  if (size.height() > height) {
    painter.drawImage(QRect(0, height, size.width(), size.height() - height),
                      padded.copy(0, height - 1, size.width(), 1));
  }
  return padded;
}

}  // namespace

MosaicMark::MosaicMark(const ToolStyle& style, const QImage& frozen)
    : frozen_(frozen), block_(qMax(kMinimumBlock, style.size)) {}

void MosaicMark::paint(QPainter& painter) const {
  if (isEmpty() || frozen_.isNull())
    return;
  const QRect needed = toGrid(boundingRect());
  if (needed.isEmpty())
    return;
  cover(needed);
  // The stroke is painted with the blocks as its texture, each pixel of it scaled up to one
  // block without smoothing and placed where its block came from.
  QBrush texture(blocks_);
  texture.setTransform(
      QTransform::fromTranslate(blocksRect_.x(), blocksRect_.y()).scale(block_, block_));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setPen(pen(texture));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path());
  painter.restore();
}

void MosaicMark::cover(const QRect& needed) const {
  if (blocksRect_.contains(needed))
    return;
  // Grown by a quarter and a few blocks more each time, so a long stroke averages each part of
  // the picture only a few times.
  const QRect wanted = needed.united(blocksRect_);
  const int marginX = wanted.width() / 4 + 8 * block_;
  const int marginY = wanted.height() / 4 + 8 * block_;
  blocksRect_ = toGrid(wanted.adjusted(-marginX, -marginY, marginX, marginY));
  const QImage source =
      padByEdges(viewOf(frozen_, blocksRect_.intersected(frozen_.rect())), blocksRect_.size());
  // Area averaging down to one pixel per block.
  blocks_ = source.scaled(blocksRect_.width() / block_, blocksRect_.height() / block_,
                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QRect MosaicMark::toGrid(const QRectF& rect) const {
  const QRect pixels = rect.toAlignedRect().intersected(frozen_.rect());
  if (pixels.isEmpty())
    return QRect();
  const int left = pixels.left() / block_ * block_;
  const int top = pixels.top() / block_ * block_;
  return QRect(QPoint(left, top), QPoint(roundUp(pixels.right() + 1, block_) - 1,
                                         roundUp(pixels.bottom() + 1, block_) - 1));
}

}  // namespace shotengine
