#include <qpa/qplatformnativeinterface.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>
#include <xcb/xtest.h>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>

#include "longshot/wheelstep.h"

namespace shotengine::native {
namespace {

// Buttons 4 and 5 are the wheel's steps up and down.
constexpr xcb_button_t kWheelUp = 4;
constexpr xcb_button_t kWheelDown = 5;

struct Display {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
};

// Qt's own X connection and root window; nothing on another platform.
Display qtDisplay() {
  QPlatformNativeInterface* platform = QGuiApplication::platformNativeInterface();
  if (!platform || QGuiApplication::platformName() != QLatin1String("xcb")) {
    return {};
  }
  return {static_cast<xcb_connection_t*>(platform->nativeResourceForIntegration("connection")),
          static_cast<xcb_window_t>(
              reinterpret_cast<quintptr>(platform->nativeResourceForIntegration("rootwindow")))};
}

}  // namespace

bool wheelStepDown(int x, int y) {
  const Display display = qtDisplay();
  if (!display.connection || !display.root) {
    return false;
  }
  xcb_connection_t* connection = display.connection;
  xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, display.root, qint16(x),
                      qint16(y), 0);
  xcb_test_fake_input(connection, XCB_BUTTON_PRESS, kWheelDown, XCB_CURRENT_TIME, display.root, 0,
                      0, 0);
  xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, kWheelDown, XCB_CURRENT_TIME, display.root, 0,
                      0, 0);
  return xcb_flush(connection) > 0;
}

// Raw button presses of the master pointers, selected on the root window: they come whatever
// window the pointer is over and whoever grabbed it. The selection is for all master devices, so
// that Qt's own selection on the root (for all devices) stays as it is.
class WheelWatch::Impl : public QAbstractNativeEventFilter {
 public:
  Impl() : display_(qtDisplay()) {
    if (!display_.connection || !display_.root) {
      return;
    }
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(display_.connection, &xcb_input_id);
    if (!extension || !extension->present) {
      return;
    }
    // The version Qt announces on this connection (a client announces one only).
    xcb_input_xi_query_version_reply_t* version = xcb_input_xi_query_version_reply(
        display_.connection, xcb_input_xi_query_version(display_.connection, 2, 2), nullptr);
    const bool raw = version && (version->major_version > 2 ||
                                 (version->major_version == 2 && version->minor_version >= 1));
    std::free(version);
    if (!raw) {
      return;
    }
    opcode_ = extension->major_opcode;
    select(XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS);
    QCoreApplication::instance()->installNativeEventFilter(this);
    watches_ = true;
  }

  ~Impl() override {
    if (watches_) {
      QCoreApplication::instance()->removeNativeEventFilter(this);
      select(0);
    }
  }

  bool nativeEventFilter(const QByteArray& type, void* message, long*) override {
    if (type != "xcb_generic_event_t") {
      return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC) {
      return false;
    }
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    if (generic->extension != opcode_ || generic->event_type != XCB_INPUT_RAW_BUTTON_PRESS) {
      return false;
    }
    const auto* press = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event);
    if (press->detail == kWheelDown) {
      ++steps_;
    } else if (press->detail == kWheelUp) {
      --steps_;
    }
    // Qt has no use for raw events; others may filter them too.
    return false;
  }

  bool watches() const { return watches_; }
  int takeSteps() {
    const int steps = steps_;
    steps_ = 0;
    return steps;
  }

 private:
  void select(quint32 mask) {
    struct {
      xcb_input_event_mask_t head;
      quint32 mask;
    } events{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, mask};
    xcb_input_xi_select_events(display_.connection, display_.root, 1, &events.head);
    xcb_flush(display_.connection);
  }

  Display display_;
  quint8 opcode_ = 0;
  bool watches_ = false;
  int steps_ = 0;
};

WheelWatch::WheelWatch() : impl_(std::make_unique<Impl>()) {}

WheelWatch::~WheelWatch() = default;

bool WheelWatch::watches() const {
  return impl_->watches();
}

int WheelWatch::takeSteps() {
  return impl_->takeSteps();
}

}  // namespace shotengine::native
