/*
 * Computes a tall page and the two bars around it purely from coordinates, scale and variant, so a
 * stretch of rows comes out the same whenever it is asked for. rows() works in device rows but
 * derives gaps, text and texture from logical ones, while the row number at the left stays in
 * device rows. window() stacks header, rows and footer into one frame, and rowNumberAt() reads the
 * number back from such an image.
 */
#include "tallpage.h"

#include <QRgb>

#include <algorithm>
#include <cstring>

namespace shotest {
namespace {

// Rows of a 240-row block that are all the same: a plain colour with a border at the left.
constexpr int kBlock = 240;
constexpr int kGapFrom = 204;
constexpr int kGapTo = 228;
constexpr QRgb kGap = 0xffe9edf2;
constexpr QRgb kGapBorder = 0xffc9d0da;
constexpr int kGapBorderWidth = 2;
// Device pixels at the left of a row that carry its number: red the low byte, green the high
// one, blue telling the variant.
constexpr int kMarkerWidth = 6;
// Indexed by the variant, which therefore has to be 0 or 1.
constexpr int kMarkerBlue[] = {0xa0, 0x28};
// "Text": lines of 20 rows, glyph cells 8 wide, their ink 12 rows tall.
constexpr int kLine = 20;
constexpr int kCell = 8;
constexpr int kIndent = 12;

// A hash in unsigned arithmetic, which may wrap around: equal inputs give equal bits, so text
// looks random yet is repeatable.
quint32 mixed(quint32 a, quint32 b, quint32 c) {
  quint32 h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca6bu ^ (c + 1) * 0xc2b2ae35u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  return h ^ (h >> 12);
}

}  // namespace

QImage TallPage::rows(int width, int first, int count) const {
  QImage image(width, count, QImage::Format_RGB32);
  for (int row = 0; row < count; ++row) {
    const int y = first + row;
    // At scale 2, device rows 408 and 409 both belong to logical row 204, the first of a gap.
    const int ly = y / scale_;
    // The second modulo keeps rows above the page in range: -1 becomes 239.
    const int inBlock = ((ly % kBlock) + kBlock) % kBlock;
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    if (inBlock >= kGapFrom && inBlock < kGapTo) {
      const int border = std::min(width, kGapBorderWidth * scale_);
      std::fill(line, line + border, kGapBorder);
      std::fill(line + border, line + width, kGap);
      continue;
    }
    const int textLine = ly / kLine;
    const int inLine = ly % kLine;
    // A line has 24 to 113 glyph cells.
    const int length = 24 + int(mixed(quint32(textLine), 0, quint32(variant_)) % 90);
    const bool inkRow = inLine >= 4 && inLine < 16;
    const QRgb ink = qRgb(0x30 + textLine * 13 % 60, 0x38, 0x48 + variant_ * 0x60);
    for (int x = 0; x < width; ++x) {
      if (x < kMarkerWidth) {
        // Not scaled, so two device rows of one logical row still differ. Row 300 is red 44, green
        // 1, as 1 * 256 + 44.
        line[x] = qRgb(y & 0xff, (y >> 8) & 0xff, kMarkerBlue[variant_]);
        continue;
      }
      const int lx = x / scale_;
      const int cell = (lx - kIndent) / kCell;
      const int inCell = (lx - kIndent) % kCell;
      // Left of the indent the division rounds towards zero and would yield cell 0, hence the test
      // of lx. The last column of a cell stays blank to part the glyphs.
      if (inkRow && lx >= kIndent && cell < length && inCell < kCell - 1) {
        const quint32 glyph = mixed(quint32(textLine), quint32(cell), quint32(variant_));
        // A glyph is 4 by 6 dots of 2 by 2 logical pixels, one bit each, 0 to 23: column 5 in line
        // row 9 takes bit 2 + 2 * 4 = 10.
        const int bit = inCell / 2 + ((inLine - 4) / 2) * 4;
        if ((glyph >> bit) & 1) {
          line[x] = ink;
          continue;
        }
      }
      line[x] = qRgb(252 - ((lx + ly) & 15), 250 - inBlock / 12, 255 - variant_ * 40);
    }
  }
  return image;
}

QImage TallPage::header(int width) const {
  QImage image(width, kHeaderHeight * scale_, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    const int ly = y / scale_;
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int lx = x / scale_;
      QRgb colour = ly == kHeaderHeight - 1 ? 0xff1d5fc4 : 0xff2b7bf6;
      // A lighter edge at the left: rows of the plain bar are not one flat colour, only equal.
      if (lx == 0) {
        colour = 0xff5d9af8;
      }
      // A title of 12 glyphs.
      const int cell = (lx - 16) / 10;
      if (ly >= 16 && ly < 32 && lx >= 16 && cell < 12 && (lx - 16) % 10 < 8) {
        const quint32 glyph = mixed(quint32(cell), 77, 0);
        // Here a glyph is 4 by 8 dots, which uses all 32 bits of the hash.
        if ((glyph >> (((lx - 16) % 10) / 2 + ((ly - 16) / 2) * 4)) & 1) {
          colour = 0xffffffff;
        }
      }
      line[x] = colour;
    }
  }
  return image;
}

QImage TallPage::footer(int width, bool caret) const {
  QImage image(width, kFooterHeight * scale_, QImage::Format_RGB32);
  const QRect box(12, 6, 388, 24);
  const QRect send(410, 6, 40, 24);
  for (int y = 0; y < image.height(); ++y) {
    const int ly = y / scale_;
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int lx = x / scale_;
      QRgb colour = ly == 0 ? 0xffd0d4da : 0xfff0f2f5;
      if (box.contains(lx, ly)) {
        const bool edge =
            lx == box.left() || lx == box.right() || ly == box.top() || ly == box.bottom();
        colour = edge ? 0xffc8ccd2 : 0xffffffff;
      } else if (send.contains(lx, ly)) {
        colour = 0xff2b7bf6;
      }
      line[x] = colour;
    }
  }
  if (caret) {
    const QRect at = this->caret();
    // bottom() and right() of a QRect are the last pixels inside it, hence <= here and + 1 below.
    for (int y = at.top(); y <= at.bottom(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      std::fill(line + at.left(), line + at.right() + 1, 0xff202020);
    }
  }
  return image;
}

QRect TallPage::caret() const {
  return QRect(20 * scale_, 10 * scale_, scale_, 16 * scale_);
}

QImage TallPage::window(int width, int first, int count, bool caret) const {
  const QImage parts[] = {header(width), rows(width, first, count), footer(width, caret)};
  QImage image(width, parts[0].height() + count + parts[2].height(), QImage::Format_RGB32);
  uchar* to = image.bits();
  for (const QImage& part : parts) {
    // The parts have the same width and format with four bytes a pixel, so their rows are equally
    // long and can be copied as one block.
    std::memcpy(to, part.constBits(), size_t(part.sizeInBytes()));
    to += part.sizeInBytes();
  }
  return image;
}

int TallPage::rowNumberAt(const QImage& image, int y) {
  const QRgb marker = image.pixel(0, y);
  for (int blue : kMarkerBlue) {
    // Both ends of the marker must agree. In a gap row the first pixel has the border's blue,
    // 0xda, which matches no variant.
    if (qBlue(marker) == blue && image.pixel(kMarkerWidth - 1, y) == marker) {
      return qRed(marker) + 256 * qGreen(marker);
    }
  }
  return -1;
}

}  // namespace shotest
