#ifndef SHOTENGINE_TEST_TALLPAGE_H
#define SHOTENGINE_TEST_TALLPAGE_H

#include <QImage>
#include <QRect>

namespace shotest {

// A known page far taller than a screen, and the fixed bars of a window that shows it. Every row
// of the page carries its own number (device rows, in the colour of its first pixels), except
// the rows of the gaps between blocks of "text" lines on a fine diagonal texture: 24 of every
// 240 logical rows are all the same row, which tells no place. Another variant is another page
// with the same gaps. Everything is drawn per device pixel at a whole-number scale (the same
// page at twice the pixels for scale 2), rows on demand, so a frame never needs the whole page.
class TallPage {
 public:
  // Logical sizes.
  static constexpr int kWidth = 1000;
  static constexpr int kHeight = 12000;
  static constexpr int kHeaderHeight = 48;
  static constexpr int kFooterHeight = 36;

  explicit TallPage(int scale = 1, int variant = 0) : scale_(scale), variant_(variant) {}

  int scale() const { return scale_; }
  // Device rows [first, first + count) of the page, `width` device pixels wide.
  QImage rows(int width, int first, int count) const;
  // The window's bars, `width` device pixels wide; neither depends on the width beyond it.
  QImage header(int width) const;
  QImage footer(int width, bool caret = false) const;
  // Where the footer's caret blinks, in device pixels of the footer.
  QRect caret() const;
  // What a window with the bars shows: the header, rows [first, first + count), the footer.
  QImage window(int width, int first, int count, bool caret = false) const;

  // The page row that row `y` of `image` shows; -1 for a row that carries no number.
  static int rowNumberAt(const QImage& image, int y);

 private:
  int scale_;
  int variant_;
};

}  // namespace shotest

#endif  // SHOTENGINE_TEST_TALLPAGE_H
