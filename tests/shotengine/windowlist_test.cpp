// The window list: the hit test as logic over given rectangles, and the record of a real X
// server's windows (plain Xvfb has no window manager, so the top-level windows are the root's
// children as the server stacks them).
#include <QWidget>
#include <QtTest>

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

}  // namespace

class WindowListTest : public QObject {
  Q_OBJECT

 private slots:
  void hitTest_data();
  void hitTest();
  void emptyListHitsNothing();
  void recordsTheRootsChildrenInStackingOrder();
  void leavesOutHiddenAndExcludedWindows();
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

QTEST_MAIN(WindowListTest)
#include "windowlist_test.moc"
