#ifndef SHOTENGINE_WINDOWLIST_H
#define SHOTENGINE_WINDOWLIST_H

#include <QPoint>
#include <QRect>
#include <QVector>

namespace shotengine {

// A top-level window as it stood on the desktop: its native id and its outer rectangle (frame
// included) in device pixels of the virtual desktop.
struct DesktopWindow {
  quintptr id = 0;
  QRect rect;
};

// The visible top-level windows of the desktop at one moment, bottom first, for picking a
// window with one click.
class WindowList {
 public:
  WindowList() = default;
  explicit WindowList(QVector<DesktopWindow> bottomFirst);

  // Records the windows shown now, leaving out those whose native id is in |excluded| (the
  // editor's own windows). Empty when the platform has no desktop to ask (offscreen, no display).
  static WindowList record(const QVector<quintptr>& excluded = {});

  const QVector<DesktopWindow>& windows() const;

  // The rectangle of the top-most window under |point|, clipped to |desktop|; a null rectangle
  // when no window lies there.
  QRect windowAt(const QPoint& point, const QRect& desktop) const;

 private:
  QVector<DesktopWindow> bottomFirst;
};

}  // namespace shotengine

#endif  // SHOTENGINE_WINDOWLIST_H
