#include "marks/mosaicgrid.h"

#include <vector>

#include "core/imageview.h"

namespace shotengine {

namespace {

// The multiple of `step` at or below `value`, for negative values too.
int floorTo(int value, int step) {
  return (value >= 0 ? value / step : -((-value + step - 1) / step)) * step;
}

}  // namespace

MosaicGrid::MosaicGrid(const QImage& frozen, const MosaicJitter& jitter, int size)
    : frozen_(&frozen),
      jitter_(jitter),
      block_(qMax(kMinimumBlock, size)),
      origin_(jitter.offset(block_)) {}

QBrush MosaicGrid::texture(const QRectF& area) const {
  const QRect needed = toGrid(area);
  if (needed.isEmpty())
    return QBrush();
  cover(needed);
  // Each pixel of the blocks' image scaled up to one block and placed where its block came from.
  QBrush texture(blocks_);
  texture.setTransform(
      QTransform::fromTranslate(blocksRect_.x(), blocksRect_.y()).scale(block_, block_));
  return texture;
}

void MosaicGrid::cover(const QRect& needed) const {
  if (blocksRect_.contains(needed))
    return;
  // Grown by a quarter and a few blocks more each time, so a long stroke averages each part of
  // the picture only a few times.
  const QRect wanted = needed.united(blocksRect_);
  const int marginX = wanted.width() / 4 + 8 * block_;
  const int marginY = wanted.height() / 4 + 8 * block_;
  blocksRect_ = toGrid(wanted.adjusted(-marginX, -marginY, marginX, marginY));
  blocks_ = blocksOf(blocksRect_);
}

QImage MosaicGrid::blocksOf(const QRect& grid) const {
  const int columns = grid.width() / block_;
  const int rows = grid.height() / block_;
  QImage blocks(columns, rows, QImage::Format_ARGB32_Premultiplied);
  const QRect inside = grid.intersected(frozen_->rect());
  const QImage source =
      viewOf(*frozen_, inside).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Sums of each channel and the pixel count of every block in the current row of blocks.
  std::vector<quint64> sums(size_t(columns) * 5);
  for (int row = 0; row < rows; ++row) {
    std::fill(sums.begin(), sums.end(), 0);
    const QRect cells =
        QRect(grid.left(), grid.top() + row * block_, grid.width(), block_).intersected(inside);
    for (int y = cells.top(); y <= cells.bottom(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y - inside.top()));
      for (int x = cells.left(); x <= cells.right(); ++x) {
        const QRgb pixel = line[x - inside.left()];
        quint64* sum = &sums[size_t((x - grid.left()) / block_) * 5];
        sum[0] += qRed(pixel);
        sum[1] += qGreen(pixel);
        sum[2] += qBlue(pixel);
        sum[3] += qAlpha(pixel);
        sum[4] += 1;
      }
    }
    auto* out = reinterpret_cast<QRgb*>(blocks.scanLine(row));
    const int gridRow = (grid.top() - origin_.y()) / block_ + row;
    for (int column = 0; column < columns; ++column) {
      const quint64* sum = &sums[size_t(column) * 5];
      const quint64 count = qMax<quint64>(1, sum[4]);
      const auto mean = [&](int channel) { return int((sum[channel] + count / 2) / count); };
      const int gridColumn = (grid.left() - origin_.x()) / block_ + column;
      out[column] = sum[4] == 0 ? 0
                                : jitter_.colour(qRgba(mean(0), mean(1), mean(2), mean(3)),
                                                 gridColumn, gridRow);
    }
  }
  return blocks;
}

QRect MosaicGrid::toGrid(const QRectF& rect) const {
  const QRect pixels = rect.toAlignedRect().intersected(frozen_->rect());
  if (pixels.isEmpty())
    return QRect();
  const QPoint topLeft(floorTo(pixels.left() - origin_.x(), block_) + origin_.x(),
                       floorTo(pixels.top() - origin_.y(), block_) + origin_.y());
  const QPoint bottomRight(
      floorTo(pixels.right() - origin_.x(), block_) + origin_.x() + block_ - 1,
      floorTo(pixels.bottom() - origin_.y(), block_) + origin_.y() + block_ - 1);
  return QRect(topLeft, bottomRight);
}

}  // namespace shotengine
