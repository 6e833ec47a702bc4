// The editor's geometry as logic: where screens lie in the frozen picture, how window points map
// to picture pixels, and how the selection follows the pointer and the keys.
#include <QtTest>

#include "desktoplayout.h"
#include "selection.h"

using shotengine::DesktopLayout;
using shotengine::Selection;

Q_DECLARE_METATYPE(QList<DesktopLayout::Screen>)

class EditorLogicTest : public QObject {
  Q_OBJECT

 private slots:
  // Screens as Qt reports them: the device rectangle from the platform, the logical geometry
  // (Qt 5 keeps a screen's corner at its device position and divides only its size), the ratio.
  void screensInThePicture_data() {
    using Screen = DesktopLayout::Screen;
    QTest::addColumn<QList<Screen>>("screens");
    QTest::addColumn<QList<QRect>>("deviceRects");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<bool>("covered");
    QTest::addColumn<QList<QRect>>("covering");

    QTest::newRow("one screen, ratio 1")
        << QList<Screen>{{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), 1.0}}
        << QList<QRect>{QRect(0, 0, 1920, 1080)} << QSize(1920, 1080) << QPoint(0, 0) << true
        << QList<QRect>{QRect(0, 0, 1920, 1080)};
    QTest::newRow("one screen, ratio 2")
        << QList<Screen>{{QRect(0, 0, 3840, 2160), QRect(0, 0, 1920, 1080), 2.0}}
        << QList<QRect>{QRect(0, 0, 3840, 2160)} << QSize(3840, 2160) << QPoint(0, 0) << true
        << QList<QRect>{QRect(0, 0, 1920, 1080)};
    // 1366 / 1.5 is 910.67, which Qt rounds to 911; 911 x 1.5 would be a column too many.
    QTest::newRow("1366x768 at 1.5")
        << QList<Screen>{{QRect(0, 0, 1366, 768), QRect(0, 0, 911, 512), 1.5}}
        << QList<QRect>{QRect(0, 0, 1366, 768)} << QSize(1366, 768) << QPoint(0, 0) << true
        << QList<QRect>{QRect(0, 0, 911, 512)};
    // 1280 / 1.75 is 731.43: Qt's 731 x 1.75 would lose a column, so a covering window is 732.
    QTest::newRow("1280x800 at 1.75")
        << QList<Screen>{{QRect(0, 0, 1280, 800), QRect(0, 0, 731, 457), 1.75}}
        << QList<QRect>{QRect(0, 0, 1280, 800)} << QSize(1280, 800) << QPoint(0, 0) << true
        << QList<QRect>{QRect(0, 0, 732, 458)};
    QTest::newRow("1920x1080 at 1.25, evenly divided")
        << QList<Screen>{{QRect(0, 0, 1920, 1080), QRect(0, 0, 1536, 864), 1.25}}
        << QList<QRect>{QRect(0, 0, 1920, 1080)} << QSize(1920, 1080) << QPoint(0, 0) << true
        << QList<QRect>{QRect(0, 0, 1536, 864)};
    QTest::newRow("ratio 2 left of ratio 1")
        << QList<Screen>{{QRect(0, 0, 3840, 2160), QRect(0, 0, 1920, 1080), 2.0},
                         {QRect(3840, 0, 1920, 1200), QRect(3840, 0, 1920, 1200), 1.0}}
        << QList<QRect>{QRect(0, 0, 3840, 2160), QRect(3840, 0, 1920, 1200)} << QSize(5760, 2160)
        << QPoint(0, 0) << false
        << QList<QRect>{QRect(0, 0, 1920, 1080), QRect(3840, 0, 1920, 1200)};
    QTest::newRow("ratio 2 primary right of a lower ratio 1 screen")
        << QList<Screen>{{QRect(1280, 0, 1600, 1020), QRect(1280, 0, 800, 510), 2.0},
                         {QRect(0, 300, 1280, 720), QRect(0, 300, 1280, 720), 1.0}}
        << QList<QRect>{QRect(1280, 0, 1600, 1020), QRect(0, 300, 1280, 720)} << QSize(2880, 1020)
        << QPoint(0, 0) << false
        << QList<QRect>{QRect(1280, 0, 800, 510), QRect(0, 300, 1280, 720)};
    QTest::newRow("screen left of the primary, fractional ratio")
        << QList<Screen>{{QRect(0, 0, 1920, 1080), QRect(0, 0, 1280, 720), 1.5},
                         {QRect(-1280, 200, 1280, 1024), QRect(-1280, 200, 1280, 1024), 1.0}}
        << QList<QRect>{QRect(1280, 0, 1920, 1080), QRect(0, 200, 1280, 1024)} << QSize(3200, 1224)
        << QPoint(-1280, 0) << false
        << QList<QRect>{QRect(0, 0, 1280, 720), QRect(-1280, 200, 1280, 1024)};
    QTest::newRow("two screens side by side, same height")
        << QList<Screen>{{QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768), 1.0},
                         {QRect(1024, 0, 1024, 768), QRect(1024, 0, 1024, 768), 1.0}}
        << QList<QRect>{QRect(0, 0, 1024, 768), QRect(1024, 0, 1024, 768)} << QSize(2048, 768)
        << QPoint(0, 0) << true << QList<QRect>{QRect(0, 0, 1024, 768), QRect(1024, 0, 1024, 768)};
    QTest::newRow("no screen") << QList<Screen>{} << QList<QRect>{} << QSize() << QPoint(0, 0)
                               << true << QList<QRect>{};
  }

  void screensInThePicture() {
    QFETCH(QList<DesktopLayout::Screen>, screens);
    QFETCH(QList<QRect>, deviceRects);
    QFETCH(QSize, picture);
    QFETCH(QPoint, origin);
    QFETCH(bool, covered);
    QFETCH(QList<QRect>, covering);
    const DesktopLayout layout(screens);
    QCOMPARE(layout.screenCount(), deviceRects.size());
    for (int i = 0; i < deviceRects.size(); ++i) {
      QCOMPARE(layout.deviceRect(i), deviceRects[i]);
      QCOMPARE(layout.coveringGeometry(i), covering[i]);
      // What is placed in the window stays on the screen, and the screen shows it all but a
      // fraction of a logical pixel.
      const QRect shown = layout.shownArea(i);
      QVERIFY(shown.width() * screens[i].ratio <= deviceRects[i].width());
      QVERIFY(shown.height() * screens[i].ratio <= deviceRects[i].height());
      QVERIFY((shown.width() + 1) * screens[i].ratio > deviceRects[i].width());
      QVERIFY((shown.height() + 1) * screens[i].ratio > deviceRects[i].height());
      // The covering window holds every device pixel of its screen.
      QVERIFY(qRound(covering[i].width() * screens[i].ratio) >= deviceRects[i].width());
      QVERIFY(qRound(covering[i].height() * screens[i].ratio) >= deviceRects[i].height());
    }
    QCOMPARE(layout.pictureSize().isEmpty(), picture.isEmpty());
    QCOMPARE(layout.coversPicture(), covered);
    if (!picture.isEmpty()) {
      QCOMPARE(layout.pictureSize(), picture);
      QCOMPARE(layout.pictureOrigin(), origin);
    }
  }

  void windowPointsMapToPicturePixels() {
    const DesktopLayout layout({{QRect(0, 0, 3840, 2160), QRect(0, 0, 1920, 1080), 2.0},
                                {QRect(3840, 0, 1920, 1200), QRect(3840, 0, 1920, 1200), 1.0}});
    QCOMPARE(layout.toPicture(0, QPointF(10, 20)), QPointF(20, 40));
    QCOMPARE(layout.toPicture(1, QPointF(10, 20)), QPointF(3850, 20));
    // A drag that leaves the first window goes on at that window's ratio.
    QCOMPARE(layout.toPicture(0, QPointF(1930, 5)), QPointF(3860, 10));
    QCOMPARE(layout.toLocal(0, QRectF(100, 50, 40, 20)), QRectF(50, 25, 20, 10));
    QCOMPARE(layout.toLocal(1, QRectF(3900, 50, 40, 20)), QRectF(60, 50, 40, 20));
    // A selection across both screens keeps its device size in both windows.
    const QRectF across(3800, 100, 100, 50);
    QCOMPARE(layout.toLocal(0, across), QRectF(1900, 50, 50, 25));
    QCOMPARE(layout.toLocal(1, across), QRectF(-40, 100, 100, 50));
    QCOMPARE(layout.screenAt(QPoint(100, 100)), 0);
    QCOMPARE(layout.screenAt(QPoint(4000, 100)), 1);
    // The corner below the shorter screen that no screen shows belongs to the nearest one.
    QCOMPARE(layout.screenAt(QPoint(5000, 2100)), 1);
    QCOMPARE(layout.screenAt(QPoint(3000, 2100)), 0);
  }

  // What the editor compares with the layout it froze when a screen reports a change.
  void layoutsAreEqualByDevicePixels() {
    using Screen = DesktopLayout::Screen;
    const Screen first{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800), 1.0};
    const Screen second{QRect(1280, 0, 2560, 1440), QRect(1280, 0, 1280, 720), 2.0};
    const DesktopLayout layout({first, second});
    QVERIFY(layout == DesktopLayout({first, second}));
    // The logical geometry follows from the rest; a change of it alone changes no pixel.
    QVERIFY(layout ==
            DesktopLayout({first, {second.native, QRect(1280, 0, 1281, 720), second.ratio}}));
    QVERIFY(!(layout == DesktopLayout({first})));
    QVERIFY(!(layout == DesktopLayout({second, first})));
    QVERIFY(!(
        layout ==
        DesktopLayout({first, {second.native.translated(0, 100), second.geometry, second.ratio}})));
    QVERIFY(!(layout == DesktopLayout({{QRect(0, 0, 1024, 768), first.geometry, 1.0}, second})));
    QVERIFY(!(layout == DesktopLayout({first, {second.native, second.geometry, 1.5}})));
  }

  // The windowing system reports the pointer in device pixels and Qt divides them by the ratio
  // unrounded: every device pixel comes back, at fractional ratios too, on the screen's own
  // window and on its neighbour's (which holds the pointer grab during a drag).
  void everyDevicePixelComesBack_data() {
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.25, 1.5, 1.75, 2.0}) {
      QTest::newRow(qPrintable(QString::number(ratio))) << ratio;
    }
  }

  void everyDevicePixelComesBack() {
    QFETCH(qreal, ratio);
    const DesktopLayout layout(
        {{QRect(0, 300, 1366, 768), QRect(0, 300, 1366, 768), 1.0},
         {QRect(1366, 0, 1280, 800), QRect(1366, 0, qRound(1280 / ratio), qRound(800 / ratio)),
          ratio}});
    for (int x = -400; x < 1280; ++x) {
      const QPointF local(x / ratio, (x % 800) / ratio);
      const QPointF back = layout.toPicture(1, local);
      QCOMPARE(QPoint(qRound(back.x()), qRound(back.y())), QPoint(1366 + x, x % 800));
    }
  }

  void dragMakesTheRegionBetweenCorners() {
    Selection selection(QRect(0, 0, 800, 600));
    QVERIFY(selection.isEmpty());
    selection.press(Selection::Outside, QPoint(300, 200));
    QVERIFY(selection.isDragging());
    selection.drag(QPoint(100, 150));
    QCOMPARE(selection.rect(), QRect(100, 150, 200, 50));
    // Beyond the picture the region stops at its edge.
    selection.drag(QPoint(900, -40));
    QCOMPARE(selection.rect(), QRect(300, 0, 500, 200));
    selection.release();
    QVERIFY(!selection.isDragging());
    QCOMPARE(selection.rect(), QRect(300, 0, 500, 200));
  }

  void partsUnderThePointer_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("part");
    QTest::newRow("top-left handle") << QPoint(102, 98) << int(Selection::TopLeft);
    QTest::newRow("top handle") << QPoint(200, 100) << int(Selection::Top);
    QTest::newRow("top-right handle") << QPoint(300, 100) << int(Selection::TopRight);
    QTest::newRow("right handle") << QPoint(304, 150) << int(Selection::Right);
    QTest::newRow("bottom-right handle") << QPoint(300, 200) << int(Selection::BottomRight);
    QTest::newRow("bottom handle") << QPoint(200, 196) << int(Selection::Bottom);
    QTest::newRow("bottom-left handle") << QPoint(100, 200) << int(Selection::BottomLeft);
    QTest::newRow("left handle") << QPoint(100, 150) << int(Selection::Left);
    QTest::newRow("inside") << QPoint(150, 120) << int(Selection::Inside);
    QTest::newRow("outside") << QPoint(350, 120) << int(Selection::Outside);
    QTest::newRow("just beyond a handle") << QPoint(107, 100) << int(Selection::Inside);
  }

  void partsUnderThePointer() {
    QFETCH(QPoint, point);
    QFETCH(int, part);
    Selection selection(QRect(0, 0, 800, 600));
    selection.setRect(QRect(100, 100, 200, 100));
    QCOMPARE(int(selection.partAt(point, 6)), part);
  }

  void handlesAndMovesKeepTheRegionInside() {
    Selection selection(QRect(0, 0, 800, 600));
    selection.setRect(QRect(100, 100, 200, 100));
    selection.press(Selection::Inside, QPoint(150, 150));
    selection.drag(QPoint(160, 145));
    QCOMPARE(selection.rect(), QRect(110, 95, 200, 100));
    selection.drag(QPoint(-500, 900));
    QCOMPARE(selection.rect(), QRect(0, 500, 200, 100));
    selection.release();

    selection.setRect(QRect(100, 100, 200, 100));
    selection.press(Selection::Left, QPoint(100, 150));
    selection.drag(QPoint(80, 170));
    QCOMPARE(selection.rect(), QRect(80, 100, 220, 100));
    // Past the opposite edge the region turns over instead of vanishing.
    selection.drag(QPoint(350, 170));
    QCOMPARE(selection.rect(), QRect(300, 100, 50, 100));
    selection.release();

    selection.setRect(QRect(100, 100, 200, 100));
    selection.press(Selection::BottomRight, QPoint(300, 200));
    selection.drag(QPoint(320, 230));
    QCOMPARE(selection.rect(), QRect(100, 100, 220, 130));
    selection.release();
  }

  void keysMoveAndResizeByOnePixel() {
    Selection selection(QRect(0, 0, 800, 600));
    selection.moveBy(1, 0);
    QVERIFY(selection.isEmpty());
    selection.setRect(QRect(10, 10, 20, 20));
    selection.moveBy(-1, 0);
    QCOMPARE(selection.rect(), QRect(9, 10, 20, 20));
    selection.resizeBy(1, 0);
    QCOMPARE(selection.rect(), QRect(9, 10, 21, 20));
    selection.resizeBy(0, -1);
    QCOMPARE(selection.rect(), QRect(9, 10, 21, 19));
    // Nothing leaves the picture and nothing shrinks to nothing.
    selection.setRect(QRect(0, 0, 1, 600));
    selection.moveBy(-1, 0);
    selection.moveBy(0, 1);
    selection.resizeBy(-1, 0);
    selection.resizeBy(0, 1);
    QCOMPARE(selection.rect(), QRect(0, 0, 1, 600));
  }

  void setRectClipsToThePicture() {
    Selection selection(QRect(0, 0, 800, 600));
    selection.setRect(QRect(-50, 580, 100, 100));
    QCOMPARE(selection.rect(), QRect(0, 580, 50, 20));
    selection.clear();
    QVERIFY(selection.isEmpty());
    QCOMPARE(selection.partAt(QPoint(10, 590), 6), Selection::Outside);
  }
};

QTEST_MAIN(EditorLogicTest)
#include "editor_logic_test.moc"
