/*
 * Computes a picture the size of the primary screen in device pixels, paints it over that screen,
 * and waits until a grab returns exactly the same pixels.
 */
#include "patternwindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include "imagecompare.h"

namespace shotest {

PatternWindow::PatternWindow()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint) {
  QScreen* screen = QGuiApplication::primaryScreen();
  picture_ = pattern(screen->size() * screen->devicePixelRatio());
  setGeometry(screen->geometry());
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage PatternWindow::pattern(const QSize& size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      // Only the position goes in, so the picture is the same in each run: the pixel at 1,0 is red
      // 7, green 0, blue 13.
      line[x] = qRgb((x * 7 + y * 3) & 0xff, (y * 11 + (x >> 3) * 5) & 0xff,
                     ((x ^ y) * 13 + (x * y >> 6)) & 0xff);
    }
  }
  return image;
}

bool PatternWindow::showAndWait() {
  show();
  raise();
  if (!QTest::qWaitForWindowExposed(this, 20000)) {
    return false;
  }
  // Exposure alone does not prove that the pixels have arrived, so the screen itself is polled.
  return QTest::qWaitFor([this] { return grabScreen() == picture_; }, 20000);
}

void PatternWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // One picture pixel on one device pixel.
  painter.scale(1 / devicePixelRatioF(), 1 / devicePixelRatioF());
  painter.drawImage(0, 0, picture_);
}

}  // namespace shotest
