/*
 * Replaces the pixels of a rectangle with one opaque colour or with opaque mosaic blocks. The
 * constructor samples the colour around the area and, for a mosaic, keeps a premultiplied picture
 * to average. Painting works from the current ends of the drag, so a moved or resized mosaic
 * averages the pixels now beneath it.
 */
#include "marks/redactionmark.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

#include "marks/mosaicgrid.h"

namespace shotengine {

namespace {

ToolStyle fillStyle(const QColor& colour) {
  ToolStyle style;
  style.color = colour;
  style.filled = true;
  return style;
}

// The mean of picture's pixels in cell (premultiplied, as MosaicJitter takes it).
QRgb meanOf(const QImage& picture, const QRect& cell) {
  // The cell must be non-empty and inside the picture, or the count below would be zero or include
  // padding.
  const QImage pixels = picture.copy(cell).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  quint64 sums[4] = {};
  for (int y = 0; y < pixels.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      sums[0] += qRed(line[x]);
      sums[1] += qGreen(line[x]);
      sums[2] += qBlue(line[x]);
      sums[3] += qAlpha(line[x]);
    }
  }
  const quint64 count = quint64(cell.width()) * quint64(cell.height());
  return qRgba(int(sums[0] / count), int(sums[1] / count), int(sums[2] / count),
               int(sums[3] / count));
}

}  // namespace

RedactionMark::RedactionMark(const QRect& area,
                             const QImage& frozen,
                             const MosaicJitter& jitter,
                             Fill fill,
                             QString label)
    : DragMark(fillStyle(backgroundAround(frozen, area))),
      frozen_(fill == Fill::Mosaic ? frozen.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                   : QImage()),
      jitter_(jitter),
      fill_(fill),
      label_(std::move(label)) {
  // The second end lies one past the last pixel: 30 by 5 at (10, 20) ends at (40, 25), where
  // bottomRight() would give (39, 24) and lose a row and a column.
  setEnds(area.topLeft(), area.topLeft() + QPoint(area.width(), area.height()));
}

QRect RedactionMark::area() const {
  // Rounds outwards, so a partly touched pixel is covered whole: 10.4 to 20.6 covers pixels 10 to
  // 20.
  return QRectF(start(), end()).normalized().toAlignedRect();
}

int RedactionMark::blockSize() const {
  return std::max(MosaicGrid::kMinimumBlock, area().height());
}

QColor RedactionMark::backgroundAround(const QImage& picture, const QRect& area) {
  QHash<QRgb, int> counts;
  const QRect ring = area.adjusted(-1, -1, 1, 1);
  const auto count = [&](int x, int y) {
    if (picture.rect().contains(x, y)) {
      const QRgb pixel = picture.pixel(x, y);
      if (qAlpha(pixel) != 0) {
        ++counts[pixel];
      }
    }
  };
  for (int x = ring.left(); x <= ring.right(); ++x) {
    count(x, ring.top());
    count(x, ring.bottom());
  }
  // Starts and stops one row in, as the rows above already counted the corners; a single pixel has
  // 8 neighbours, 3 + 3 + 2.
  for (int y = ring.top() + 1; y < ring.bottom(); ++y) {
    count(ring.left(), y);
    count(ring.right(), y);
  }
  if (counts.isEmpty()) {
    return Qt::white;
  }
  const auto most =
      std::max_element(counts.constKeyValueBegin(), counts.constKeyValueEnd(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  QColor colour = QColor::fromRgba((*most).first);
  colour.setAlpha(255);
  return colour;
}

void RedactionMark::paint(QPainter& painter) const {
  const QRect covered = area();
  if (covered.isEmpty()) {
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Opaque and in place of what is there, whatever the painter was doing.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  if (fill_ == Fill::Mosaic) {
    paintMosaic(painter, covered);
  } else {
    QColor colour = style().color;
    colour.setAlpha(255);
    painter.fillRect(covered, colour);
  }
  painter.restore();
}

void RedactionMark::paintMosaic(QPainter& painter, const QRect& area) const {
  const int block = blockSize();
  const QPoint origin = jitter_.offset(block);
  // The grid's first row and column at or before the area's corner.
  const auto firstOf = [block](int from, int anchor) {
    // Integer division would round towards zero: from 3 with anchor 7 and block 10 it gives 0,
    // leaving pixels 3 to 6 unpainted; floor gives -1, a cell starting at -3.
    return int(std::floor(double(from - anchor) / block));
  };
  for (int row = firstOf(area.top(), origin.y()); origin.y() + row * block <= area.bottom();
       ++row) {
    for (int column = firstOf(area.left(), origin.x()); origin.x() + column * block <= area.right();
         ++column) {
      // Cells are cut to the area, so a block as high as the area can still split into two rows:
      // top 100, height 20 and anchor 5 give rows 100 to 104 and 105 to 119.
      const QRect cell = QRect(origin.x() + column * block, origin.y() + row * block, block, block)
                             .intersected(area);
      const QRect inPicture = cell.intersected(frozen_.rect());
      // Cells beyond the picture have nothing to average and start from opaque black, so they are
      // still painted.
      const QRgb mean = inPicture.isEmpty() ? qRgba(0, 0, 0, 255) : meanOf(frozen_, inPicture);
      // The jitter works on premultiplied channels, while QColor takes plain ones.
      QColor colour = QColor::fromRgba(qUnpremultiply(jitter_.colour(mean, column, row)));
      colour.setAlpha(255);
      painter.fillRect(cell, colour);
    }
  }
}

}  // namespace shotengine
