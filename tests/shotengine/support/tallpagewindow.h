#ifndef SHOTENGINE_TEST_TALLPAGEWINDOW_H
#define SHOTENGINE_TEST_TALLPAGEWINDOW_H

#include <QImage>
#include <QWidget>

#include "tallpage.h"

class QScrollArea;

namespace shotest {

// A frameless window at the screen's top-left corner that shows the tall page in a scroll area
// between the page's fixed header and footer, which do not scroll. The page and the bars are
// drawn pixel for pixel at the screen's device pixel ratio, so what the screen shows is known.
class TallPageWindow : public QWidget {
 public:
  // `pageWidth` and `viewHeight` in logical pixels; the scroll bar comes beside the page.
  TallPageWindow(int pageWidth, int viewHeight);

  const TallPage& page() const { return page_; }
  QScrollArea* scrollArea() const { return area_; }
  // Header, page and footer above each other, without the scroll bar: logical pixels on the
  // screen, and device pixels.
  QRect region() const;
  QRect deviceRegion() const;
  // The page's first device row in view.
  int scrolledRows() const;
  // What the region shows when the page is scrolled to `scrolledRows` (device pixels), and the
  // picture a long capture of it from the top to there makes.
  QImage frameAt(int scrolledRows) const;
  QImage stitchedTo(int scrolledRows) const;
  // The region as the screen shows it now, device pixels.
  QImage grabRegion() const;
  // Shows the window and waits until the screen shows its region as it should.
  bool showAndWait();
  // Waits until the screen shows the region as it should at the current scroll position.
  bool waitUntilShown() const;

 private:
  TallPage page_;
  int pageWidth_;
  int viewHeight_;
  QScrollArea* area_;
};

}  // namespace shotest

#endif  // SHOTENGINE_TEST_TALLPAGEWINDOW_H
