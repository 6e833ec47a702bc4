#include "desktoplayout.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace shotengine {

DesktopLayout::DesktopLayout(const QList<Screen>& screens) : screens_(screens) {
  for (const Screen& screen : screens_) {
    const QSize size(qRound(screen.geometry.width() * screen.ratio),
                     qRound(screen.geometry.height() * screen.ratio));
    const QRect native(screen.geometry.topLeft(), size);
    deviceRects_ << native;
    bounds_ = bounds_.united(native);
  }
  for (QRect& rect : deviceRects_) {
    rect.translate(-bounds_.topLeft());
  }
}

DesktopLayout DesktopLayout::current() {
  QList<Screen> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    screens << Screen{screen->geometry(), screen->devicePixelRatio()};
  }
  return DesktopLayout(screens);
}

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
    const qreal dx = std::max({rect.left() - picture.x(), 0, picture.x() - rect.right()});
    const qreal dy = std::max({rect.top() - picture.y(), 0, picture.y() - rect.bottom()});
    const qreal distance = std::hypot(dx, dy);
    if (distance < best) {
      best = distance;
      nearest = i;
    }
  }
  return nearest;
}

}  // namespace shotengine
