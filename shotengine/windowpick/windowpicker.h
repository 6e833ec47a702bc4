#ifndef SHOTENGINE_WINDOWPICKER_H
#define SHOTENGINE_WINDOWPICKER_H

#include <QList>
#include <QPoint>
#include <QRect>

#include "core/desktoplayout.h"
#include "windowpick/windowlist.h"

namespace shotengine {

// What one click picks in the frozen picture: the top-most window under the pointer, clipped to
// the desktop; on the bare desktop (no window there) the whole screen under the pointer.
// Points and rectangles are in device pixels of the picture.
class WindowPicker {
 public:
  WindowPicker(WindowList windows, const DesktopLayout& layout);

  QRect operator()(const QPoint& pixel) const;

 private:
  WindowList windows_;
  QPoint origin_;         // the picture's top-left on the native virtual desktop
  QRect desktop_;         // the picture's rectangle on the native virtual desktop
  QList<QRect> screens_;  // each screen's rectangle in the picture
};

}  // namespace shotengine

#endif  // SHOTENGINE_WINDOWPICKER_H
