#include "windowpick/windowpicker.h"

#include <utility>

namespace shotengine {

WindowPicker::WindowPicker(WindowList windows, const DesktopLayout& layout)
    : windows_(std::move(windows)),
      origin_(layout.pictureOrigin()),
      desktop_(layout.pictureOrigin(), layout.pictureSize()) {
  for (int i = 0; i < layout.screenCount(); ++i) {
    screens_ << layout.deviceRect(i);
  }
}

QRect WindowPicker::operator()(const QPoint& pixel) const {
  // With an origin of (-1920, 0), pixel (100, 50) is looked up at (-1820, 50).
  const QRect window = windows_.windowAt(pixel + origin_, desktop_);
  if (!window.isNull()) {
    return window.translated(-origin_);
  }
  for (const QRect& screen : screens_) {
    if (screen.contains(pixel)) {
      return screen;
    }
  }
  return QRect();
}

}  // namespace shotengine
