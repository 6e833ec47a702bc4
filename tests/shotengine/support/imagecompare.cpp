/*
 * Brings screen grabs, PNG files and plain images to one form, 32-bit RGB at pixel ratio 1, and
 * compares them exactly. differences() collects the unequal pixels as a region, which pixelCount()
 * sums up and describeDifference() turns into a text for a failure message.
 */
#include "imagecompare.h"

#include <QColor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace shotest {
namespace {

QImage rgb(const QImage& image) {
  QImage converted = image.convertToFormat(QImage::Format_RGB32);
  // A grab carries the screen's scale factor; at 1 the image's logical size is its pixel size.
  converted.setDevicePixelRatio(1);
  return converted;
}

}  // namespace

QImage grabScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? rgb(screen->grabWindow(0).toImage()) : QImage();
}

QImage readRgb(const QString& path) {
  const QImage image(path, "PNG");
  return image.isNull() ? image : rgb(image);
}

QRegion differences(const QImage& a, const QImage& b) {
  QRegion region;
  // Another size gives the same empty region as equality, so describeDifference() compares the
  // sizes first.
  if (a.size() != b.size()) {
    return region;
  }
  const QImage left = rgb(a);
  const QImage right = rgb(b);
  for (int y = 0; y < left.height(); ++y) {
    const QRgb* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
    const QRgb* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
    int x = 0;
    while (x < left.width()) {
      if (l[x] == r[x]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < left.width() && l[x] != r[x]) {
        ++x;
      }
      // Each run in a row is one rectangle: unequal pixels at x 3 to 5 in row 7 give QRect(3, 7,
      // 3, 1).
      region += QRect(start, y, x - start, 1);
    }
  }
  return region;
}

int pixelCount(const QRegion& region) {
  int count = 0;
  // The rectangles of a QRegion never overlap, so no pixel counts twice.
  for (const QRect& rect : region) {
    count += rect.width() * rect.height();
  }
  return count;
}

QString describeDifference(const QImage& actual, const QImage& expected) {
  if (actual.size() != expected.size()) {
    return QStringLiteral("size %1x%2, expected %3x%4")
        .arg(actual.width())
        .arg(actual.height())
        .arg(expected.width())
        .arg(expected.height());
  }
  const QRegion diff = differences(actual, expected);
  if (diff.isEmpty()) {
    return QStringLiteral("equal");
  }
  // Region rectangles are sorted by top, then left, so this is the topmost unequal pixel.
  const QPoint at = diff.begin()->topLeft();
  return QStringLiteral("%1 pixels differ within %2,%3 %4x%5; first at %6,%7: %8, expected %9")
      .arg(pixelCount(diff))
      .arg(diff.boundingRect().x())
      .arg(diff.boundingRect().y())
      .arg(diff.boundingRect().width())
      .arg(diff.boundingRect().height())
      .arg(at.x())
      .arg(at.y())
      .arg(QColor(actual.pixel(at)).name(), QColor(expected.pixel(at)).name());
}

}  // namespace shotest
