#ifndef SHOTENGINE_FROZENDESKTOP_H
#define SHOTENGINE_FROZENDESKTOP_H

#include <QImage>

#include "core/desktoplayout.h"

namespace shotengine {

// The whole virtual desktop as it looked at one moment: every screen grabbed at its own device
// resolution and placed where the layout says. Where the layout leaves parts of the picture that no
// screen shows, the picture has an alpha channel and those parts are transparent.
class FrozenDesktop {
 public:
  FrozenDesktop() = default;
  FrozenDesktop(QImage picture, DesktopLayout layout);

  // Grabs every screen Qt sees. Null when there is no screen or a grab comes back empty (as under
  // the offscreen platform).
  static FrozenDesktop grab();

  bool isNull() const { return picture_.isNull(); }
  const QImage& picture() const { return picture_; }
  const DesktopLayout& layout() const { return layout_; }

 private:
  QImage picture_;
  DesktopLayout layout_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_FROZENDESKTOP_H
