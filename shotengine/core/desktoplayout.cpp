/*
 * Maps between the local coordinates of each screen and one picture spanning all of them in native
 * pixels. The constructor shifts the native rectangles so that their union starts at (0, 0), and
 * the other methods work from these shifted rectangles and each screen's ratio. An index means the
 * same screen in screens_ and deviceRects_, and must be valid.
 */
#include "core/desktoplayout.h"

#include <qpa/qplatformscreen.h>
#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace shotengine {

DesktopLayout::DesktopLayout(const QList<Screen>& screens) : screens_(screens) {
  for (const Screen& screen : screens_) {
    bounds_ = bounds_.united(screen.native);
  }
  // Needs the finished union, hence a second pass: native lefts of -1280 and 0 become 0 and 1280.
  for (const Screen& screen : screens_) {
    deviceRects_ << screen.native.translated(-bounds_.topLeft());
    shown_ += deviceRects_.last();
  }
}

DesktopLayout DesktopLayout::current() {
  QList<Screen> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    // The platform screen's geometry is in the windowing system's own pixels.
    screens << Screen{screen->handle()->geometry(), screen->geometry(), screen->devicePixelRatio()};
  }
  return DesktopLayout(screens);
}

// Order matters, and a change in geometry alone goes unnoticed.
bool DesktopLayout::operator==(const DesktopLayout& other) const {
  return std::equal(screens_.begin(), screens_.end(), other.screens_.begin(), other.screens_.end(),
                    [](const Screen& a, const Screen& b) {
                      return a.native == b.native && qFuzzyCompare(a.ratio, b.ratio);
                    });
}

// False when screens of unequal size or offset leave part of the bounding rectangle uncovered.
bool DesktopLayout::coversPicture() const {
  return QRegion(QRect(QPoint(0, 0), bounds_.size())).subtracted(shown_).isEmpty();
}

// Rounds up so no native pixel is left out: 1366 at ratio 1.5 gives 911, where shownArea gives
// 910.
QRect DesktopLayout::coveringGeometry(int index) const {
  const Screen& screen = screens_.at(index);
  // A hair below the exact quotient, so a size that divides evenly is not rounded up by noise.
  const auto covering = [&screen](int device) { return qCeil(device / screen.ratio - 1e-9); };
  return QRect(screen.geometry.topLeft(),
               QSize(covering(screen.native.width()), covering(screen.native.height())));
}

QRect DesktopLayout::shownArea(int index) const {
  const Screen& screen = screens_.at(index);
  // A hair above the exact quotient, so a size that divides evenly is not rounded down by noise.
  const auto shown = [&screen](int device) { return qFloor(device / screen.ratio + 1e-9); };
  return QRect(0, 0, shown(screen.native.width()), shown(screen.native.height()));
}

// With a screen starting at picture x 1920 and ratio 1.5, local x 100 becomes 2070; toLocal
// reverses this.
QPointF DesktopLayout::toPicture(int index, const QPointF& local) const {
  return QPointF(deviceRects_.at(index).topLeft()) + local * screens_.at(index).ratio;
}

QRectF DesktopLayout::toLocal(int index, const QRectF& picture) const {
  const qreal ratio = screens_.at(index).ratio;
  const QRectF shifted = picture.translated(-QPointF(deviceRects_.at(index).topLeft()));
  return QRectF(shifted.topLeft() / ratio, shifted.size() / ratio);
}

int DesktopLayout::screenAt(const QPoint& picture) const {
  int nearest = 0;
  qreal best = std::numeric_limits<qreal>::max();
  for (int i = 0; i < deviceRects_.size(); ++i) {
    const QRect& rect = deviceRects_.at(i);
    if (rect.contains(picture)) {
      return i;
    }
    // Zero while x lies within the screen's span; right() is the last column inside, so the next
    // one is at distance 1.
    const qreal dx = std::max({rect.left() - picture.x(), 0, picture.x() - rect.right()});
    const qreal dy = std::max({rect.top() - picture.y(), 0, picture.y() - rect.bottom()});
    const qreal distance = std::hypot(dx, dy);
    // Strict comparison, so the lower index wins a tie.
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  return nearest;
}

}  // namespace shotengine
