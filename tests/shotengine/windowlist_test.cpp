// The window list: the hit test as logic over given rectangles, and the record of a real X
// server's windows (plain Xvfb has no window manager, so the top-level windows are the root's
// children as the server stacks them), and with the properties a window manager keeps, set by
// the test itself acting as one. The record asks on the application's own X connection; the X11
// half is also asked directly on a connection of the test's.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "processsettings.h"
#include "windowpick/nativewindows.h"
#include "windowpick/windowlist.h"

using shotengine::DesktopWindow;
using shotengine::WindowList;
using shotengine::native::NativeWindow;

namespace {

// Three windows, bottom first: a large one, a small one over its right half, and one partly off
// the desktop's left edge.
WindowList sample() {
  return WindowList({{1, QRect(100, 100, 400, 300)},
                     {2, QRect(350, 200, 300, 200)},
                     {3, QRect(-50, 450, 200, 100)}});
}

const QRect kDesktop(0, 0, 800, 600);

QRect rectOf(const WindowList& list, quintptr id) {
  for (const DesktopWindow& window : list.windows()) {
    if (window.id == id) {
      return window.rect;
    }
  }
  return {};
}

// The windows of |among| in |windows|, one line each, in their order.
QStringList described(const std::vector<NativeWindow>& windows,
                      const std::vector<xcb_window_t>& among) {
  QStringList lines;
  for (const NativeWindow& w : windows) {
    if (std::find(among.begin(), among.end(), w.id) != among.end()) {
      lines << QStringLiteral("%1: %2,%3 %4x%5")
                   .arg(w.id)
                   .arg(w.x)
                   .arg(w.y)
                   .arg(w.width)
                   .arg(w.height);
    }
  }
  return lines;
}

int stackIndex(const WindowList& list, quintptr id) {
  for (int i = 0; i < list.windows().size(); ++i) {
    if (list.windows().at(i).id == id) {
      return i;
    }
  }
  return -1;
}

// A client of the X server of its own, beside the application's.
class XClient {
 public:
  XClient() : connection(xcb_connect(nullptr, nullptr)) {
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  }
  ~XClient() { xcb_disconnect(connection); }
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  // A round trip: every request sent before it has been carried out.
  void sync() {
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  }

  xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t value = reply->atom;
    std::free(reply);
    return value;
  }
  void set(xcb_window_t window,
           const char* name,
           xcb_atom_t type,
           const std::vector<quint32>& items) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(name), type, 32,
                        items.size(), items.data());
    sync();
  }

  xcb_connection_t* connection;
  xcb_window_t root;
};

// Plays a window manager on the root window: names a check window, lists the managed windows in
// its own stacking order and gives them frames. Removes the properties again when it goes.
class FakeWindowManager {
 public:
  ~FakeWindowManager() {
    for (const char* name : {"_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST_STACKING"}) {
      xcb_delete_property(x.connection, x.root, x.atom(name));
    }
    x.sync();
  }

  void manage(xcb_window_t check, const std::vector<xcb_window_t>& bottomFirst) {
    x.set(x.root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check});
    x.set(x.root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW, bottomFirst);
  }
  // Left, right, top, bottom.
  void frame(xcb_window_t window, const std::vector<quint32>& extents) {
    x.set(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, extents);
  }

 private:
  XClient x;
};

// Counts the X errors that reach the application's event loop, and sees a property named
// ZEFO_TEST_MARK change on one of its windows: the server sends events in order, so once that
// change has arrived every error of an earlier request has too.
class XErrorWatch : public QAbstractNativeEventFilter {
 public:
  explicit XErrorWatch(XClient& x) : x(x), mark(x.atom("ZEFO_TEST_MARK")) {
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~XErrorWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

  // The errors that arrived before a mark set on |window| now.
  int errorsSoFar(xcb_window_t window) {
    marked = false;
    const quint32 value = 1;
    xcb_change_property(x.connection, XCB_PROP_MODE_REPLACE, window, mark, XCB_ATOM_CARDINAL, 32, 1,
                        &value);
    x.sync();
    return QTest::qWaitFor([&] { return marked; }) ? errors : -1;
  }

  bool nativeEventFilter(const QByteArray&, void* message, long*) override {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int type = event->response_type & 0x7f;
    if (type == 0) {
      ++errors;
    } else if (type == XCB_PROPERTY_NOTIFY &&
               reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == mark) {
      marked = true;
    }
    return false;
  }

 private:
  XClient& x;
  xcb_atom_t mark;
  int errors = 0;
  bool marked = false;
};

}  // namespace

class WindowListTest : public QObject {
  Q_OBJECT

 public:
  // This process's windows are made as snapHost makes its own.
  static void initMain() { applyProcessSettings(); }

 private slots:
  void hitTest_data();
  void hitTest();
  void emptyListHitsNothing();
  void recordsTheRootsChildrenInStackingOrder();
  void leavesOutHiddenAndExcludedWindows();
  void followsTheWindowManagersListAndFrames();
  void ignoresTheListOfAWindowManagerThatIsGone();
  void asksOnTheApplicationsOwnConnection();
  void listsManyWindowsInStackingOrderWithTheirBounds();
  void skipsAListedWindowThatIsGone();
};

void WindowListTest::hitTest_data() {
  QTest::addColumn<QPoint>("point");
  QTest::addColumn<QRect>("expected");
  QTest::newRow("lower window alone") << QPoint(150, 150) << QRect(100, 100, 400, 300);
  QTest::newRow("overlap: the upper one") << QPoint(400, 250) << QRect(350, 200, 300, 200);
  QTest::newRow("upper window alone") << QPoint(600, 350) << QRect(350, 200, 300, 200);
  QTest::newRow("top-left corner pixel") << QPoint(100, 100) << QRect(100, 100, 400, 300);
  QTest::newRow("just past the right edge") << QPoint(650, 300) << QRect();
  QTest::newRow("bare desktop") << QPoint(20, 20) << QRect();
  QTest::newRow("clipped to the desktop") << QPoint(10, 500) << QRect(0, 450, 150, 100);
  QTest::newRow("outside the desktop") << QPoint(-10, 500) << QRect();
}

void WindowListTest::hitTest() {
  QFETCH(QPoint, point);
  QFETCH(QRect, expected);
  QCOMPARE(sample().windowAt(point, kDesktop), expected);
}

void WindowListTest::emptyListHitsNothing() {
  QVERIFY(WindowList().windowAt(QPoint(10, 10), kDesktop).isNull());
}

void WindowListTest::recordsTheRootsChildrenInStackingOrder() {
  QWidget lower;
  QWidget upper;
  lower.setGeometry(40, 50, 300, 200);
  upper.setGeometry(200, 150, 250, 180);
  lower.show();
  upper.show();
  QVERIFY(QTest::qWaitForWindowExposed(&lower));
  QVERIFY(QTest::qWaitForWindowExposed(&upper));
  QTRY_VERIFY(stackIndex(WindowList::record(), upper.winId()) >= 0);

  const WindowList list = WindowList::record();
  QCOMPARE(rectOf(list, lower.winId()), QRect(40, 50, 300, 200));
  QCOMPARE(rectOf(list, upper.winId()), QRect(200, 150, 250, 180));
  QVERIFY(stackIndex(list, lower.winId()) < stackIndex(list, upper.winId()));
  QCOMPARE(list.windowAt(QPoint(250, 200), kDesktop), QRect(200, 150, 250, 180));

  lower.raise();
  QTRY_VERIFY(stackIndex(WindowList::record(), lower.winId()) >
              stackIndex(WindowList::record(), upper.winId()));
  QCOMPARE(WindowList::record().windowAt(QPoint(250, 200), kDesktop), QRect(40, 50, 300, 200));
}

void WindowListTest::leavesOutHiddenAndExcludedWindows() {
  QWidget shown;
  QWidget hidden;
  QWidget excluded;
  shown.setGeometry(10, 10, 100, 100);
  hidden.setGeometry(120, 10, 100, 100);
  excluded.setGeometry(230, 10, 100, 100);
  shown.show();
  hidden.show();
  excluded.show();
  QVERIFY(QTest::qWaitForWindowExposed(&hidden));
  QVERIFY(QTest::qWaitForWindowExposed(&excluded));
  hidden.hide();
  QTRY_COMPARE(stackIndex(WindowList::record(), hidden.winId()), -1);

  const WindowList list = WindowList::record({excluded.winId()});
  QVERIFY(stackIndex(list, shown.winId()) >= 0);
  QCOMPARE(stackIndex(list, excluded.winId()), -1);
  QVERIFY(stackIndex(WindowList::record(), excluded.winId()) >= 0);
}

void WindowListTest::followsTheWindowManagersListAndFrames() {
  QWidget check;
  QWidget framed;
  QWidget plain;
  QWidget unmanaged;
  framed.setGeometry(100, 120, 200, 150);
  plain.setGeometry(150, 160, 200, 150);
  unmanaged.setGeometry(400, 300, 100, 100);
  for (QWidget* widget : {&framed, &plain, &unmanaged}) {
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
  }
  // The server stacks them framed, plain, unmanaged; the list says plain is below framed.
  FakeWindowManager manager;
  manager.frame(framed.winId(), {4, 6, 24, 8});
  manager.manage(check.winId(), {quint32(plain.winId()), quint32(framed.winId())});

  const WindowList list = WindowList::record();
  QCOMPARE(list.windows().size(), 2);
  QCOMPARE(list.windows().at(0).id, quintptr(plain.winId()));
  QCOMPARE(list.windows().at(0).rect, QRect(150, 160, 200, 150));
  QCOMPARE(list.windows().at(1).id, quintptr(framed.winId()));
  QCOMPARE(list.windows().at(1).rect, QRect(96, 96, 210, 182));
  QCOMPARE(list.windowAt(QPoint(200, 200), kDesktop), QRect(96, 96, 210, 182));
}

void WindowListTest::ignoresTheListOfAWindowManagerThatIsGone() {
  QWidget shown;
  shown.setGeometry(30, 40, 120, 90);
  shown.show();
  QVERIFY(QTest::qWaitForWindowExposed(&shown));
  FakeWindowManager manager;
  {
    QWidget gone;
    gone.winId();
    manager.manage(gone.winId(), {});
  }
  QTRY_COMPARE(rectOf(WindowList::record(), shown.winId()), QRect(30, 40, 120, 90));
}

void WindowListTest::asksOnTheApplicationsOwnConnection() {
  QWidget shown;
  shown.setGeometry(60, 70, 150, 100);
  shown.show();
  QVERIFY(QTest::qWaitForWindowExposed(&shown));
  // A connection of its own would have to be opened to $DISPLAY.
  const QByteArray display = qgetenv("DISPLAY");
  qunsetenv("DISPLAY");
  const WindowList list = WindowList::record();
  qputenv("DISPLAY", display);
  QCOMPARE(rectOf(list, shown.winId()), QRect(60, 70, 150, 100));
}

void WindowListTest::listsManyWindowsInStackingOrderWithTheirBounds() {
  // Sixty windows made bottom to top, of every size, some with a border, some never mapped,
  // some input-only, one excluded: the answers about each must land on that window.
  XClient x;
  std::vector<xcb_window_t> made;
  std::vector<NativeWindow> expected;
  xcb_window_t excluded = 0;
  for (int i = 0; i < 60; ++i) {
    const xcb_window_t window = xcb_generate_id(x.connection);
    const bool inputOnly = i % 11 == 5;
    const int border = inputOnly ? 0 : i % 3;
    const int left = (i * 37) % 700 - 20;
    const int top = (i * 23) % 500;
    const int width = 40 + i;
    const int height = 30 + 2 * i;
    xcb_create_window(x.connection, inputOnly ? 0 : XCB_COPY_FROM_PARENT, window, x.root, left, top,
                      width, height, border,
                      inputOnly ? XCB_WINDOW_CLASS_INPUT_ONLY : XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    made.push_back(window);
    if (i % 7 == 3) {
      continue;
    }
    xcb_map_window(x.connection, window);
    if (i == 20) {
      excluded = window;
    } else if (!inputOnly) {
      expected.push_back({window, left, top, width + 2 * border, height + 2 * border});
    }
  }
  x.sync();
  const std::vector<NativeWindow> listed =
      shotengine::native::visibleTopLevelWindows(x.connection, x.root, {excluded});
  QCOMPARE(described(listed, made), described(expected, made));
}

void WindowListTest::skipsAListedWindowThatIsGone() {
  QWidget check;
  QWidget shown;
  shown.setGeometry(30, 40, 120, 90);
  shown.show();
  QVERIFY(QTest::qWaitForWindowExposed(&shown));
  quint32 gone = 0;
  {
    QWidget destroyed;
    gone = destroyed.winId();
  }
  XClient x;
  XErrorWatch watch(x);
  const int before = watch.errorsSoFar(shown.winId());
  QVERIFY(before >= 0);
  // A list that names the window after it was destroyed: every request about it fails, and the
  // failures stay out of the application's event loop.
  FakeWindowManager manager;
  manager.manage(check.winId(), {gone, quint32(shown.winId())});

  const WindowList list = WindowList::record();
  QCOMPARE(list.windows().size(), 1);
  QCOMPARE(list.windows().at(0).id, quintptr(shown.winId()));
  QCOMPARE(watch.errorsSoFar(shown.winId()), before);
}

QTEST_MAIN(WindowListTest)
#include "windowlist_test.moc"
