// The window list: the hit test as logic over given rectangles, and the record of a real X
// server's windows (plain Xvfb has no window manager, so the top-level windows are the root's
// children as the server stacks them), and with the properties a window manager keeps, set by
// the test itself acting as one.
#include <xcb/xcb.h>

#include <QWidget>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "windowlist.h"

using shotengine::DesktopWindow;
using shotengine::WindowList;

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

int stackIndex(const WindowList& list, quintptr id) {
  for (int i = 0; i < list.windows().size(); ++i) {
    if (list.windows().at(i).id == id) {
      return i;
    }
  }
  return -1;
}

// Plays a window manager on the root window: names a check window, lists the managed windows in
// its own stacking order and gives them frames. Removes the properties again when it goes.
class FakeWindowManager {
 public:
  FakeWindowManager() : connection(xcb_connect(nullptr, nullptr)) {
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  }
  ~FakeWindowManager() {
    for (const char* name : {"_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST_STACKING"}) {
      xcb_delete_property(connection, root, atom(name));
    }
    sync();
    xcb_disconnect(connection);
  }

  void manage(xcb_window_t check, const std::vector<xcb_window_t>& bottomFirst) {
    set(root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check});
    set(root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW, bottomFirst);
  }
  // Left, right, top, bottom.
  void frame(xcb_window_t window, const std::vector<quint32>& extents) {
    set(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, extents);
  }

 private:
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

}  // namespace

class WindowListTest : public QObject {
  Q_OBJECT

 private slots:
  void hitTest_data();
  void hitTest();
  void emptyListHitsNothing();
  void recordsTheRootsChildrenInStackingOrder();
  void leavesOutHiddenAndExcludedWindows();
  void followsTheWindowManagersListAndFrames();
  void ignoresTheListOfAWindowManagerThatIsGone();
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

QTEST_MAIN(WindowListTest)
#include "windowlist_test.moc"
