#ifndef SHOTENGINE_TALLVIEW_H
#define SHOTENGINE_TALLVIEW_H

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace shotengine {

// A picture taller than its screen, as the editor shows it: in a band of the screen (the
// viewport) that keeps room for the toolbar below it, scrolled by a number of rows. Screen and
// viewport are device pixels of the frozen desktop's layout; offsets are rows of the picture.
class TallView {
 public:
  // Logical pixels kept free above the viewport and, for the toolbar's two rows, below it.
  static constexpr int kTopMargin = 8;
  static constexpr int kToolbarRoom = 112;
  // Logical pixels between the viewport and the scroll bar beside it.
  static constexpr int kBarGap = 4;
  // Logical pixels one wheel notch and one arrow key scroll.
  static constexpr int kWheelStep = 120;
  static constexpr int kKeyStep = 40;

  TallView() = default;
  // `picture`: the tall picture's size. `screen`: the screen's rectangle, and `region` where
  // the picture's first rows were captured on it; `ratio`: the screen's device pixel ratio.
  TallView(const QSize& picture, const QRect& screen, const QRect& region, qreal ratio);

  // Where the picture shows: at the region's columns and, when it fits, at its rows; otherwise
  // over the screen's height less the margins.
  QRect viewport() const { return viewport_; }
  int offset() const { return offset_; }
  int maximumOffset() const;
  // Scrolls to `offset`, kept within 0 and maximumOffset(); false when the view stays as it was.
  bool scrollTo(int offset);
  // The picture's pixel shown at pixel p of the layout is p + shift().
  QPoint shift() const;
  // The part of the picture shown now, in the picture.
  QRect shownPart() const;

  // The offset after a wheel turn of `angleDelta` (eighths of a degree, 120 a notch; positive
  // turns away from the user and scrolls up), kept within bounds.
  int offsetAfterWheel(int angleDelta) const;
  // The offset after a key: Up and Down a step, Page Up and Page Down a viewport less a step,
  // Home and End the ends; none for any other key.
  std::optional<int> offsetAfterKey(int key) const;
  // The scroll bar of `width` logical pixels: beside the viewport's right edge, or inside it
  // where the screen ends there; empty when the whole picture shows.
  QRect scrollBar(int width) const;

 private:
  int device(int logical) const;
  int clamped(int offset) const;

  QSize picture_;
  QRect screen_;
  QRect viewport_;
  qreal ratio_ = 1;
  int offset_ = 0;
};

}  // namespace shotengine

#endif  // SHOTENGINE_TALLVIEW_H
