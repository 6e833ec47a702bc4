#ifndef SHOTENGINE_TEST_PATTERNWINDOW_H
#define SHOTENGINE_TEST_PATTERNWINDOW_H

#include <QImage>
#include <QWidget>

namespace shotest {

// A frameless window covering the primary screen with a known picture, shown pixel for pixel at
// the screen's device resolution, so a capture of any region can be compared with it exactly.
class PatternWindow : public QWidget {
 public:
  PatternWindow();

  // The picture for a screen of `size` device pixels: no two neighbouring pixels alike and no
  // row or column repeating nearby, so a region off by one pixel is told apart.
  static QImage pattern(const QSize& size);
  // What the window shows, in device pixels.
  const QImage& picture() const { return picture_; }
  // Shows the window and waits until the screen shows it.
  bool showAndWait();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace shotest

#endif  // SHOTENGINE_TEST_PATTERNWINDOW_H
