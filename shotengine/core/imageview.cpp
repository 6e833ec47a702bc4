#include "core/imageview.h"

#include <QColorSpace>

namespace shotengine {

QImage viewOf(const QImage& image, const QRect& rect) {
  if (image.depth() < 8 || image.colorCount() > 0 || !image.rect().contains(rect)) {
    return image.copy(rect);
  }
  const uchar* first = image.constScanLine(rect.top()) + rect.left() * (image.depth() / 8);
  // A shallow copy keeps the pixels alive until the view's last copy is gone.
  auto* owner = new QImage(image);
  QImage view(
      first, rect.width(), rect.height(), image.bytesPerLine(), image.format(),
      [](void* info) { delete static_cast<QImage*>(info); }, owner);
  // What QImage::copy() would keep besides the pixels. Each of these setters copies a read-only
  // image, so only what differs from a new image is set, which a grabbed screen never does.
  if (view.dotsPerMeterX() != image.dotsPerMeterX()) {
    view.setDotsPerMeterX(image.dotsPerMeterX());
  }
  if (view.dotsPerMeterY() != image.dotsPerMeterY()) {
    view.setDotsPerMeterY(image.dotsPerMeterY());
  }
  if (view.devicePixelRatio() != image.devicePixelRatio()) {
    view.setDevicePixelRatio(image.devicePixelRatio());
  }
  if (view.colorSpace() != image.colorSpace()) {
    view.setColorSpace(image.colorSpace());
  }
  return view;
}

}  // namespace shotengine
