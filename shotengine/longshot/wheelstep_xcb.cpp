#include <qpa/qplatformnativeinterface.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>
#include <QGuiApplication>

#include "longshot/wheelstep.h"

namespace shotengine::native {

bool wheelStepDown(int x, int y) {
  QPlatformNativeInterface* platform = QGuiApplication::platformNativeInterface();
  if (!platform || QGuiApplication::platformName() != QLatin1String("xcb")) {
    return false;
  }
  auto* connection =
      static_cast<xcb_connection_t*>(platform->nativeResourceForIntegration("connection"));
  const auto root = static_cast<xcb_window_t>(
      reinterpret_cast<quintptr>(platform->nativeResourceForIntegration("rootwindow")));
  if (!connection || !root) {
    return false;
  }
  // Button 5 is the wheel's step down.
  constexpr xcb_button_t kWheelDown = 5;
  xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, qint16(x),
                      qint16(y), 0);
  xcb_test_fake_input(connection, XCB_BUTTON_PRESS, kWheelDown, XCB_CURRENT_TIME, root, 0, 0, 0);
  xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, kWheelDown, XCB_CURRENT_TIME, root, 0, 0, 0);
  return xcb_flush(connection) > 0;
}

}  // namespace shotengine::native
