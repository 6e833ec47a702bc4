#include "windowlist.h"

#include <algorithm>
#include <utility>

#include "nativewindows.h"

namespace shotengine {

WindowList::WindowList(QVector<DesktopWindow> bottomFirst) : bottomFirst(std::move(bottomFirst)) {}

WindowList WindowList::record(const QVector<quintptr>& excluded) {
  const std::vector<std::uintptr_t> skip(excluded.cbegin(), excluded.cend());
  QVector<DesktopWindow> windows;
  for (const native::Window& window : native::visibleTopLevelWindows(skip)) {
    windows.append({window.id, QRect(window.x, window.y, window.width, window.height)});
  }
  return WindowList(std::move(windows));
}

const QVector<DesktopWindow>& WindowList::windows() const {
  return bottomFirst;
}

QRect WindowList::windowAt(const QPoint& point, const QRect& desktop) const {
  if (!desktop.contains(point)) {
    return {};
  }
  const auto top = std::find_if(bottomFirst.crbegin(), bottomFirst.crend(),
                                [&](const DesktopWindow& w) { return w.rect.contains(point); });
  return top == bottomFirst.crend() ? QRect() : top->rect.intersected(desktop);
}

}  // namespace shotengine
