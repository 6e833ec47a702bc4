#include "windowpick/windowlist.h"

#ifndef Q_OS_WIN
#include <qpa/qplatformnativeinterface.h>
#include <QGuiApplication>
#endif

#include <algorithm>
#include <utility>

#include "windowpick/nativewindows.h"

namespace shotengine {
namespace {

#ifdef Q_OS_WIN
std::vector<native::NativeWindow> nativeWindows(const std::vector<std::uintptr_t>& excluded) {
  return native::visibleTopLevelWindows(excluded);
}
#else
// Asked on the application's own X connection: it is open already, and the server answers it
// after everything the application has done to its own windows.
std::vector<native::NativeWindow> nativeWindows(const std::vector<std::uintptr_t>& excluded) {
  QPlatformNativeInterface* platform = QGuiApplication::platformNativeInterface();
  // On other platforms, such as Wayland, there is no X connection to ask: the list stays empty and
  // windowAt() finds nothing.
  if (!platform || QGuiApplication::platformName() != QLatin1String("xcb")) {
    return {};
  }
  auto* connection =
      static_cast<xcb_connection_t*>(platform->nativeResourceForIntegration("connection"));
  // The root window's id arrives as a pointer value, so it passes through an integer of pointer
  // width before being narrowed.
  const auto root = static_cast<std::uint32_t>(
      reinterpret_cast<quintptr>(platform->nativeResourceForIntegration("rootwindow")));
  return native::visibleTopLevelWindows(connection, root, excluded);
}
#endif

}  // namespace

WindowList::WindowList(QVector<DesktopWindow> bottomFirst) : bottomFirst(std::move(bottomFirst)) {}

WindowList WindowList::record(const QVector<quintptr>& excluded) {
  const std::vector<std::uintptr_t> skip(excluded.cbegin(), excluded.cend());
  QVector<DesktopWindow> windows;
  for (const native::NativeWindow& window : nativeWindows(skip)) {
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
  // Searching backwards meets the topmost window first.
  const auto top = std::find_if(bottomFirst.crbegin(), bottomFirst.crend(),
                                [&](const DesktopWindow& w) { return w.rect.contains(point); });
  // Cut to the desktop: a window at x -50, 200 wide, on a desktop starting at 0 gives x 0, width
  // 150.
  return top == bottomFirst.crend() ? QRect() : top->rect.intersected(desktop);
}

}  // namespace shotengine
