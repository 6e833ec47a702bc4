// The editor as logic: where screens lie in the frozen picture, how window points map to picture
// pixels, how the selection follows the pointer and the keys, how the modes change with input,
// and where the panels go around the selection.
#include <QtTest>

#include <optional>

#include "core/desktoplayout.h"
#include "editor/editormodes.h"
#include "editor/editorplacement.h"
#include "editor/selection.h"
#include "editor/tallview.h"

using shotengine::DesktopLayout;
using shotengine::EditorModes;
using shotengine::Selection;
using shotengine::TallView;
using shotengine::ToolKind;
namespace placement = shotengine::placement;

// Drives the editor's value classes directly, without a window, and compares them with results
// worked out by hand. Most tests are tables: a _data slot adds rows and the slot of the same name
// runs once per row, so the types used as columns are declared to Qt's meta-type system here.
// Tests of the modes first bring a fresh EditorModes into the wanted state through its own
// transitions and check that it got there, so a broken transition shows as a failed setup.
// Selection and EditorModes do not know each other; the caller passes the part under the pointer
// and whether the region is empty from one to the other.
Q_DECLARE_METATYPE(QList<DesktopLayout::Screen>)
Q_DECLARE_METATYPE(EditorModes::Mode)
Q_DECLARE_METATYPE(EditorModes::Effect)
Q_DECLARE_METATYPE(Selection::Part)
Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(std::optional<ToolKind>)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

using Tool = std::optional<ToolKind>;
// Names the empty optional, so that a row reads as "no tool" and not as a missing value.
const Tool kNoTool;

// Fresh modes brought into `mode` through their own transitions, holding `tool` where the way
// there allows one (from Selected on). The caller checks that the mode was reached.
EditorModes modesIn(EditorModes::Mode mode, Tool tool = kNoTool) {
  // A fresh object is already in Choosing, so that mode needs no step.
  EditorModes modes;
  if (mode == EditorModes::Choosing) {
    return modes;
  }
  modes.press(Qt::LeftButton, Selection::Outside);
  if (mode == EditorModes::Selecting) {
    return modes;
  }
  // False says that the region is not empty; with true the modes would fall back to Choosing.
  modes.release(false);
  // The tool can be chosen only now, since Choosing and Selecting refuse one. A tool asked for
  // together with those two modes is silently left out.
  if (tool) {
    modes.chooseTool(*tool);
  }
  // The modes are in Selected here, and each case adds the one step that leads on from it.
  switch (mode) {
    // A handle adjusts the region with or without a tool in hand, so this step works for both.
    case EditorModes::Adjusting:
      modes.press(Qt::LeftButton, Selection::TopLeft);
      break;
    case EditorModes::Drawing:
    // The same press leads to either mode: the text tool gives EditingText, another tool Drawing.
    // Without a tool it would give Adjusting, which the caller's check of the mode catches.
    case EditorModes::EditingText:
      modes.press(Qt::LeftButton, Selection::Inside);
      break;
    case EditorModes::DialogOpen:
      modes.openDialog();
      break;
    case EditorModes::Scrolling:
      modes.startLongCapture();
      break;
    case EditorModes::Finished:
      modes.end();
      break;
    // Selected needs no further step. MovingMark has no case either and would come back as
    // Selected; the test that needs it makes the press on a mark itself.
    default:
      break;
  }
  return modes;
}

}  // namespace

// Each private slot is a test of its own and builds its objects afresh; the class has no fields,
// so the order of the slots does not matter.
class EditorLogicTest : public QObject {
  Q_OBJECT

 private slots:
  // Screens as Qt reports them: the device rectangle from the platform, the logical geometry
  // (Qt 5 keeps a screen's corner at its device position and divides only its size), the ratio.
  void screensInThePicture_data() {
    using Screen = DesktopLayout::Screen;
    // A screen is its device rectangle, its logical geometry and its ratio, in that order. The
    // index of a screen in this list is the index the layout uses in its other calls.
    QTest::addColumn<QList<Screen>>("screens");
    // Where each screen lies in the picture, counted in device pixels from the picture's top-left
    // corner and not from the desktop's origin.
    QTest::addColumn<QList<QRect>>("deviceRects");
    QTest::addColumn<QSize>("picture");
    // The device position of the picture's top-left corner; it is negative when a screen lies left
    // of the primary one.
    QTest::addColumn<QPoint>("origin");
    // True when the screens together fill their bounding rectangle, so that no picture pixel is
    // one that no screen shows.
    QTest::addColumn<bool>("covered");
    // The logical geometry for a window that covers the screen. It keeps the screen's own corner,
    // so it is not relative to the picture as the device rectangles are.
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
    // 1920 / 1.25 = 1536 and 1080 / 1.25 = 864 come out whole, so the covering window equals Qt's
    // geometry and nothing is rounded up.
    QTest::newRow("1920x1080 at 1.25, evenly divided")
        << QList<Screen>{{QRect(0, 0, 1920, 1080), QRect(0, 0, 1536, 864), 1.25}}
        << QList<QRect>{QRect(0, 0, 1920, 1080)} << QSize(1920, 1080) << QPoint(0, 0) << true
        << QList<QRect>{QRect(0, 0, 1536, 864)};
    // The picture is as tall as the taller screen. Below the second one, rows 1200 to 2159 are
    // shown by no screen, hence not covered.
    QTest::newRow("ratio 2 left of ratio 1")
        << QList<Screen>{{QRect(0, 0, 3840, 2160), QRect(0, 0, 1920, 1080), 2.0},
                         {QRect(3840, 0, 1920, 1200), QRect(3840, 0, 1920, 1200), 1.0}}
        << QList<QRect>{QRect(0, 0, 3840, 2160), QRect(3840, 0, 1920, 1200)} << QSize(5760, 2160)
        << QPoint(0, 0) << false
        << QList<QRect>{QRect(0, 0, 1920, 1080), QRect(3840, 0, 1920, 1200)};
    // The results keep the order of the list, not the order from left to right. The picture's
    // height comes from the lower screen, 300 + 720 = 1020, and the 300 rows above that screen are
    // uncovered.
    QTest::newRow("ratio 2 primary right of a lower ratio 1 screen")
        << QList<Screen>{{QRect(1280, 0, 1600, 1020), QRect(1280, 0, 800, 510), 2.0},
                         {QRect(0, 300, 1280, 720), QRect(0, 300, 1280, 720), 1.0}}
        << QList<QRect>{QRect(1280, 0, 1600, 1020), QRect(0, 300, 1280, 720)} << QSize(2880, 1020)
        << QPoint(0, 0) << false
        << QList<QRect>{QRect(1280, 0, 800, 510), QRect(0, 300, 1280, 720)};
    // The picture starts at device column -1280, so both rectangles move right by 1280: the
    // primary from 0 to 1280, the other from -1280 to 0. The height is 200 + 1024 = 1224. The
    // covering windows stay in desktop coordinates.
    QTest::newRow("screen left of the primary, fractional ratio")
        << QList<Screen>{{QRect(0, 0, 1920, 1080), QRect(0, 0, 1280, 720), 1.5},
                         {QRect(-1280, 200, 1280, 1024), QRect(-1280, 200, 1280, 1024), 1.0}}
        << QList<QRect>{QRect(1280, 0, 1920, 1080), QRect(0, 200, 1280, 1024)} << QSize(3200, 1224)
        << QPoint(-1280, 0) << false
        << QList<QRect>{QRect(0, 0, 1280, 720), QRect(-1280, 200, 1280, 1024)};
    // Two screens that meet without a step fill the bounding rectangle, so more than one screen
    // does not by itself mean uncovered pixels.
    QTest::newRow("two screens side by side, same height")
        << QList<Screen>{{QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768), 1.0},
                         {QRect(1024, 0, 1024, 768), QRect(1024, 0, 1024, 768), 1.0}}
        << QList<QRect>{QRect(0, 0, 1024, 768), QRect(1024, 0, 1024, 768)} << QSize(2048, 768)
        << QPoint(0, 0) << true << QList<QRect>{QRect(0, 0, 1024, 768), QRect(1024, 0, 1024, 768)};
    // Without screens the picture is empty, and it counts as covered because there is no pixel to
    // miss. The origin given here is not compared.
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
      // The shown area is the largest whole number of logical pixels that fits. For 1280 at 1.75
      // that is 731: 731 x 1.75 = 1279.25 fits, while 732 x 1.75 = 1281 is too wide. The four
      // checks state this from both sides.
      QVERIFY(shown.width() * screens[i].ratio <= deviceRects[i].width());
      QVERIFY(shown.height() * screens[i].ratio <= deviceRects[i].height());
      QVERIFY((shown.width() + 1) * screens[i].ratio > deviceRects[i].width());
      QVERIFY((shown.height() + 1) * screens[i].ratio > deviceRects[i].height());
      // The covering window holds every device pixel of its screen.
      QVERIFY(qRound(covering[i].width() * screens[i].ratio) >= deviceRects[i].width());
      QVERIFY(qRound(covering[i].height() * screens[i].ratio) >= deviceRects[i].height());
    }
    // For no screens just the emptiness is compared, since more than one QSize value is empty;
    // size and origin are compared below when there is a picture.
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
    // Local points are multiplied by the screen's own ratio and moved by its place in the picture:
    // (10, 20) gives (20, 40) at ratio 2.
    QCOMPARE(layout.toPicture(0, QPointF(10, 20)), QPointF(20, 40));
    // At ratio 1 the point is moved only, 3840 + 10 = 3850.
    QCOMPARE(layout.toPicture(1, QPointF(10, 20)), QPointF(3850, 20));
    // A drag that leaves the first window goes on at that window's ratio.
    QCOMPARE(layout.toPicture(0, QPointF(1930, 5)), QPointF(3860, 10));
    // The way back: the screen's place is taken off first, then the rest is divided by the ratio,
    // the size as well as the corner.
    QCOMPARE(layout.toLocal(0, QRectF(100, 50, 40, 20)), QRectF(50, 25, 20, 10));
    QCOMPARE(layout.toLocal(1, QRectF(3900, 50, 40, 20)), QRectF(60, 50, 40, 20));
    // A selection across both screens keeps its device size in both windows.
    const QRectF across(3800, 100, 100, 50);
    // The part beyond the window's edge is not cut off: 3800 / 2 = 1900 plus 50 reaches 1950, past
    // the window's 1920.
    QCOMPARE(layout.toLocal(0, across), QRectF(1900, 50, 50, 25));
    // The same rectangle starts left of the second window, 3800 - 3840 = -40, and keeps its full
    // 100 pixels at ratio 1.
    QCOMPARE(layout.toLocal(1, across), QRectF(-40, 100, 100, 50));
    // screenAt takes picture pixels, not window points.
    QCOMPARE(layout.screenAt(QPoint(100, 100)), 0);
    QCOMPARE(layout.screenAt(QPoint(4000, 100)), 1);
    // The corner below the shorter screen that no screen shows belongs to the nearest one.
    QCOMPARE(layout.screenAt(QPoint(5000, 2100)), 1);
    // Row 2100 still lies on the first screen, which is 2160 rows tall; the nearest screen is not
    // asked for here.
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
    // A screen that has gone makes another layout, even though the one left is unchanged.
    QVERIFY(!(layout == DesktopLayout({first})));
    // The order counts too, because screens are known by their index; the same two screens swapped
    // would lead an index to the wrong one.
    QVERIFY(!(layout == DesktopLayout({second, first})));
    // Only the device position moves here, by 100 rows; the logical geometry is left alone to show
    // that the device rectangle decides.
    QVERIFY(!(
        layout ==
        DesktopLayout({first, {second.native.translated(0, 100), second.geometry, second.ratio}})));
    // A changed device size differs even while the logical geometry stays the same.
    QVERIFY(!(layout == DesktopLayout({{QRect(0, 0, 1024, 768), first.geometry, 1.0}, second})));
    // The device pixels are the same, but a window point would now map to another pixel, so the
    // ratio is compared as well.
    QVERIFY(!(layout == DesktopLayout({first, {second.native, second.geometry, 1.5}})));
  }

  // The windowing system reports the pointer in device pixels and Qt divides them by the ratio
  // unrounded: every device pixel comes back, at fractional ratios too, on the screen's own
  // window and on its neighbour's (which holds the pointer grab during a drag).
  void everyDevicePixelComesBack_data() {
    QTest::addColumn<qreal>("ratio");
    // Three of the ratios are fractional: dividing a pixel by 1.5 or 1.75 leaves a fraction that
    // the way back must undo.
    for (const qreal ratio : {1.25, 1.5, 1.75, 2.0}) {
      QTest::newRow(qPrintable(QString::number(ratio))) << ratio;
    }
  }

  void everyDevicePixelComesBack() {
    QFETCH(qreal, ratio);
    // The tested screen is the second, so its offset of 1366 is part of the mapping; its logical
    // size is rounded as Qt would round it.
    const DesktopLayout layout(
        {{QRect(0, 300, 1366, 768), QRect(0, 300, 1366, 768), 1.0},
         {QRect(1366, 0, 1280, 800), QRect(1366, 0, qRound(1280 / ratio), qRound(800 / ratio)),
          ratio}});
    // Starts at -400, where the pointer is left of the window and over the neighbour. The row is x
    // % 800, which C++ keeps negative for a negative x, so those points also lie above the window.
    // From 0 on the rows wrap after 799, which takes in each row of the screen.
    for (int x = -400; x < 1280; ++x) {
      const QPointF local(x / ratio, (x % 800) / ratio);
      const QPointF back = layout.toPicture(1, local);
      // Rounding takes away the small error of dividing and multiplying. At ratio 1.5, x = -400 is
      // the local point -266.67 and comes back as 1366 - 400 = 966.
      QCOMPARE(QPoint(qRound(back.x()), qRound(back.y())), QPoint(1366 + x, x % 800));
    }
  }

  void dragMakesTheRegionBetweenCorners() {
    // The rectangle is the picture; the region is held inside it. A new selection has no region,
    // which isEmpty reports.
    Selection selection(QRect(0, 0, 800, 600));
    QVERIFY(selection.isEmpty());
    selection.press(Selection::Outside, QPoint(300, 200));
    QVERIFY(selection.isDragging());
    selection.drag(QPoint(100, 150));
    // The press at (300, 200) becomes the bottom-right corner, as the pointer went up and left.
    // The width is 300 - 100 = 200, so column 300 itself is not in the region.
    QCOMPARE(selection.rect(), QRect(100, 150, 200, 50));
    // Beyond the picture the region stops at its edge.
    selection.drag(QPoint(900, -40));
    // The pointer is held to (800, 0) and the press point still anchors the region: 800 - 300 =
    // 500 columns and 200 rows.
    QCOMPARE(selection.rect(), QRect(300, 0, 500, 200));
    selection.release();
    QVERIFY(!selection.isDragging());
    // The release ends the drag without touching the region.
    QCOMPARE(selection.rect(), QRect(300, 0, 500, 200));
  }

  // The pointer stops on a screen's last column and row where no screen lies beyond: a drag
  // that ends (or starts) there takes that pixel, as one to the top-left takes pixel 0.
  void aDragToAScreensLastPixelTakesIt_data() {
    // The area that screens really show. The selection needs it beside the bounding rectangle to
    // tell whether a screen lies beyond the pointer.
    QTest::addColumn<QRegion>("screens");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("region");
    const QRegion one(0, 0, 1600, 1000);
    // 1599 - 1200 is 399, but no column lies beyond 1599, so the edge moves out to 1600 and the
    // region is 400 wide; the rows go the same way to 1000.
    QTest::newRow("to the bottom-right corner")
        << one << QPoint(1200, 700) << QPoint(1599, 999) << QRect(1200, 700, 400, 300);
    // The press can be the corner at the edge as well as the drag; the region must not depend on
    // the direction.
    QTest::newRow("from the bottom-right corner")
        << one << QPoint(1599, 999) << QPoint(1200, 700) << QRect(1200, 700, 400, 300);
    // Pixel 0 is part of the region without any widening, because the top-left edges already
    // include their pixel.
    QTest::newRow("to the top-left corner")
        << one << QPoint(400, 300) << QPoint(0, 0) << QRect(0, 0, 400, 300);
    // The two directions are decided apart: the column is the last and is taken, row 900 is not
    // and gives the plain 900 - 700 = 200.
    QTest::newRow("to the last column")
        << one << QPoint(1200, 700) << QPoint(1599, 900) << QRect(1200, 700, 400, 200);
    // The plain differences, 398 and 298, show that the widening starts at the very last pixel and
    // not near it.
    QTest::newRow("one short of the last column and row")
        << one << QPoint(1200, 700) << QPoint(1598, 998) << QRect(1200, 700, 398, 298);
    // A lower screen left of a taller one: 1280x720 at 0,300 and 1600x900 at 1280,0.
    const QRegion two = QRegion(0, 300, 1280, 720) + QRegion(1280, 0, 1600, 900);
    // At row 600 the taller screen goes on at column 1280, so the pointer can go further and
    // column 1279 is not taken: 1279 - 1000 = 279.
    QTest::newRow("onto the shared edge, a screen beyond")
        << two << QPoint(1000, 400) << QPoint(1279, 600) << QRect(1000, 400, 279, 200);
    // Row 1019 lies below the taller screen's end at 900, so nothing is right of column 1279 here
    // and the same column is now taken. The height is 1020 - 400 = 620.
    QTest::newRow("the lower screen's bottom-right corner, nothing beyond")
        << two << QPoint(1000, 400) << QPoint(1279, 1019) << QRect(1000, 400, 280, 620);
    // Row 899 is this screen's last, though the bounding rectangle goes on to 1020; an edge test
    // against that rectangle alone would miss the row.
    QTest::newRow("the taller screen's bottom-right corner")
        << two << QPoint(2000, 500) << QPoint(2879, 899) << QRect(2000, 500, 880, 400);
    // The pointer is still on the lower screen, which has a row 900 below it and the taller screen
    // on its right. Neither pixel is taken: 279 by 399.
    QTest::newRow("the taller screen's last row, a screen below")
        << two << QPoint(1000, 500) << QPoint(1279, 899) << QRect(1000, 500, 279, 399);
  }

  void aDragToAScreensLastPixelTakesIt() {
    QFETCH(QRegion, screens);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, region);
    // Both are passed: the bounding rectangle limits the region, and the screens decide on which
    // edges the last pixel is taken.
    Selection selection(screens.boundingRect(), screens);
    selection.press(Selection::Outside, from);
    selection.drag(to);
    selection.release();
    QCOMPARE(selection.rect(), region);
    // The bottom-right handle of a small region at the same top-left, dragged to the far
    // position, reaches the same pixel.
    selection.setRect(QRect(region.topLeft(), QSize(10, 10)));
    // Pressed exactly on the corner, so the distance between pointer and edge is nothing and the
    // drag's end can be compared with the first drag's.
    selection.press(Selection::BottomRight, region.topLeft() + QPoint(10, 10));
    // The far corner is the larger of both coordinates, since some rows drag towards the top-left.
    selection.drag(QPoint(qMax(from.x(), to.x()), qMax(from.y(), to.y())));
    selection.release();
    QCOMPARE(selection.rect(), region);
  }

  void partsUnderThePointer_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("part");
    // The handles sit on the corners and the middles of the edges. The region's corner is (100,
    // 100), and this point is two pixels off it in both directions, within the reach of 6.
    QTest::newRow("top-left handle") << QPoint(102, 98) << int(Selection::TopLeft);
    QTest::newRow("top handle") << QPoint(200, 100) << int(Selection::Top);
    // The right and bottom handles sit at 100 + 200 = 300 and 100 + 100 = 200, one pixel past the
    // region's last column and row.
    QTest::newRow("top-right handle") << QPoint(300, 100) << int(Selection::TopRight);
    QTest::newRow("right handle") << QPoint(304, 150) << int(Selection::Right);
    QTest::newRow("bottom-right handle") << QPoint(300, 200) << int(Selection::BottomRight);
    // A handle is also caught from inside the region, here four pixels above the bottom edge.
    QTest::newRow("bottom handle") << QPoint(200, 196) << int(Selection::Bottom);
    QTest::newRow("bottom-left handle") << QPoint(100, 200) << int(Selection::BottomLeft);
    QTest::newRow("left handle") << QPoint(100, 150) << int(Selection::Left);
    QTest::newRow("inside") << QPoint(150, 120) << int(Selection::Inside);
    QTest::newRow("outside") << QPoint(350, 120) << int(Selection::Outside);
    // Seven pixels from the corner is more than the reach of 6. The edge between two handles is no
    // handle itself, so the region's first row counts as inside.
    QTest::newRow("just beyond a handle") << QPoint(107, 100) << int(Selection::Inside);
  }

  void partsUnderThePointer() {
    QFETCH(QPoint, point);
    QFETCH(int, part);
    Selection selection(QRect(0, 0, 800, 600));
    selection.setRect(QRect(100, 100, 200, 100));
    // The reach is an argument, in the same pixels as the point; a caller can widen it without
    // changing the region.
    QCOMPARE(int(selection.partAt(point, 6)), part);
  }

  void handlesAndMovesKeepTheRegionInside() {
    Selection selection(QRect(0, 0, 800, 600));
    selection.setRect(QRect(100, 100, 200, 100));
    selection.press(Selection::Inside, QPoint(150, 150));
    selection.drag(QPoint(160, 145));
    // The region moves by the pointer's way from the press, +10 and -5, and does not jump to the
    // pointer.
    QCOMPARE(selection.rect(), QRect(110, 95, 200, 100));
    selection.drag(QPoint(-500, 900));
    // Held at the picture's edges with its size kept: x stops at 0 and y at 600 - 100 = 500. A
    // region being moved is not cut.
    QCOMPARE(selection.rect(), QRect(0, 500, 200, 100));
    selection.release();

    selection.setRect(QRect(100, 100, 200, 100));
    selection.press(Selection::Left, QPoint(100, 150));
    selection.drag(QPoint(80, 170));
    // The left handle follows the pointer's column alone; the 20 rows the pointer also moved have
    // no effect. The right edge stays at 300, so the width is 300 - 80 = 220.
    QCOMPARE(selection.rect(), QRect(80, 100, 220, 100));
    // Past the opposite edge the region turns over instead of vanishing.
    selection.drag(QPoint(350, 170));
    // The right edge of the start still anchors the region, which now runs from 300 to 350.
    QCOMPARE(selection.rect(), QRect(300, 100, 50, 100));
    selection.release();

    selection.setRect(QRect(100, 100, 200, 100));
    selection.press(Selection::BottomRight, QPoint(300, 200));
    selection.drag(QPoint(320, 230));
    // A corner handle moves two edges and leaves the opposite corner at (100, 100).
    QCOMPARE(selection.rect(), QRect(100, 100, 220, 130));
    selection.release();
  }

  void keysMoveAndResizeByOnePixel() {
    Selection selection(QRect(0, 0, 800, 600));
    // With no region there is nothing to move; a key must not make one.
    selection.moveBy(1, 0);
    QVERIFY(selection.isEmpty());
    selection.setRect(QRect(10, 10, 20, 20));
    selection.moveBy(-1, 0);
    QCOMPARE(selection.rect(), QRect(9, 10, 20, 20));
    // Resizing moves the right or the bottom edge; the top-left corner stays where it is.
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
    // Four calls that must change nothing: the region is at the left edge, fills the height and is
    // one column wide, so each step would leave the picture or make the width 0.
    QCOMPARE(selection.rect(), QRect(0, 0, 1, 600));
  }

  void setRectClipsToThePicture() {
    Selection selection(QRect(0, 0, 800, 600));
    selection.setRect(QRect(-50, 580, 100, 100));
    // A region that is set is cut, not pushed back in as a moved one is: columns 0 to 49 and rows
    // 580 to 599 remain.
    QCOMPARE(selection.rect(), QRect(0, 580, 50, 20));
    selection.clear();
    QVERIFY(selection.isEmpty());
    // The point was inside the region before clear(); without a region there is neither an inside
    // nor a handle.
    QCOMPARE(selection.partAt(QPoint(10, 590), 6), Selection::Outside);
  }

  void pressesByMode_data() {
    QTest::addColumn<EditorModes::Mode>("from");
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Selection::Part>("part");
    // The effect tells the caller what to do; the modes themselves change no region, mark or text.
    // The next columns hold what the press does to the modes' own state.
    QTest::addColumn<EditorModes::Effect>("effect");
    QTest::addColumn<EditorModes::Mode>("to");
    QTest::addColumn<Tool>("toolAfter");
    const Tool brush = ToolKind::Brush;
    const Tool text = ToolKind::Text;
    const Qt::MouseButton left = Qt::LeftButton;
    const Qt::MouseButton right = Qt::RightButton;
    QTest::newRow("choosing: a left press starts a region")
        << EditorModes::Choosing << kNoTool << left << Selection::Outside
        << EditorModes::StartRegion << EditorModes::Selecting << kNoTool;
    QTest::newRow("choosing: a right press cancels")
        << EditorModes::Choosing << kNoTool << right << Selection::Outside << EditorModes::Cancel
        << EditorModes::Finished << kNoTool;
    QTest::newRow("choosing: the middle button does nothing")
        << EditorModes::Choosing << kNoTool << Qt::MiddleButton << Selection::Outside
        << EditorModes::NoEffect << EditorModes::Choosing << kNoTool;
    // The right button ends an unfinished drag at once, without waiting for the release, and goes
    // back one step only: the capture stays open.
    QTest::newRow("selecting: a right press drops the region")
        << EditorModes::Selecting << kNoTool << right << Selection::Inside
        << EditorModes::DropRegion << EditorModes::Choosing << kNoTool;
    QTest::newRow("selected: inside moves the region")
        << EditorModes::Selected << kNoTool << left << Selection::Inside
        << EditorModes::AdjustRegion << EditorModes::Adjusting << kNoTool;
    QTest::newRow("selected: a handle resizes it")
        << EditorModes::Selected << kNoTool << left << Selection::BottomRight
        << EditorModes::AdjustRegion << EditorModes::Adjusting << kNoTool;
    // A press outside a finished region neither starts a new one nor drops this one, so a slip of
    // the pointer costs nothing.
    QTest::newRow("selected: outside does nothing")
        << EditorModes::Selected << kNoTool << left << Selection::Outside << EditorModes::NoEffect
        << EditorModes::Selected << kNoTool;
    QTest::newRow("selected: a right press puts the tool down first")
        << EditorModes::Selected << brush << right << Selection::Outside << EditorModes::PutToolDown
        << EditorModes::Selected << kNoTool;
    QTest::newRow("selected: a right press without a tool drops the region")
        << EditorModes::Selected << kNoTool << right << Selection::Inside << EditorModes::DropRegion
        << EditorModes::Choosing << kNoTool;
    QTest::newRow("a tool: inside draws")
        << EditorModes::Selected << brush << left << Selection::Inside << EditorModes::StartMark
        << EditorModes::Drawing << brush;
    // Handles come before the tool. The tool stays in hand, so drawing goes on after the region is
    // adjusted.
    QTest::newRow("a tool: a handle still resizes")
        << EditorModes::Selected << brush << left << Selection::Left << EditorModes::AdjustRegion
        << EditorModes::Adjusting << brush;
    QTest::newRow("a tool: outside does nothing")
        << EditorModes::Selected << brush << left << Selection::Outside << EditorModes::NoEffect
        << EditorModes::Selected << brush;
    QTest::newRow("the text tool: inside places a text")
        << EditorModes::Selected << text << left << Selection::Inside << EditorModes::PlaceText
        << EditorModes::EditingText << text;
    // The click that ends a text must not also place the next one, though the text tool is still
    // in hand.
    QTest::newRow("typing: a click commits the text and does nothing else")
        << EditorModes::EditingText << text << left << Selection::Inside << EditorModes::CommitText
        << EditorModes::Selected << text;
    QTest::newRow("typing: a right click commits it too")
        << EditorModes::EditingText << text << right << Selection::Outside
        << EditorModes::CommitText << EditorModes::Selected << text;
    // The tool goes while the mode stays Drawing: the stroke already begun belongs to the left
    // button and ends with its release.
    QTest::newRow("drawing: a right press puts the tool down, the stroke goes on")
        << EditorModes::Drawing << brush << right << Selection::Inside << EditorModes::PutToolDown
        << EditorModes::Drawing << kNoTool;
    QTest::newRow("dialog open: presses do nothing")
        << EditorModes::DialogOpen << kNoTool << right << Selection::Inside << EditorModes::NoEffect
        << EditorModes::DialogOpen << kNoTool;
    QTest::newRow("scrolling: a right press keeps the region")
        << EditorModes::Scrolling << kNoTool << right << Selection::Inside << EditorModes::NoEffect
        << EditorModes::Scrolling << kNoTool;
    QTest::newRow("scrolling: a left press does nothing")
        << EditorModes::Scrolling << kNoTool << left << Selection::Inside << EditorModes::NoEffect
        << EditorModes::Scrolling << kNoTool;
    QTest::newRow("finished: a left press does nothing")
        << EditorModes::Finished << kNoTool << left << Selection::Outside << EditorModes::NoEffect
        << EditorModes::Finished << kNoTool;
    // Finished takes no press, so the caller gets Cancel once and does not end the capture twice.
    QTest::newRow("finished: a right press does not cancel again")
        << EditorModes::Finished << kNoTool << right << Selection::Outside << EditorModes::NoEffect
        << EditorModes::Finished << kNoTool;
  }

  void pressesByMode() {
    QFETCH(EditorModes::Mode, from);
    QFETCH(Tool, tool);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Selection::Part, part);
    QFETCH(EditorModes::Effect, effect);
    QFETCH(EditorModes::Mode, to);
    QFETCH(Tool, toolAfter);
    EditorModes modes = modesIn(from, tool);
    // A check of the setup: if the way into the mode broke, the row fails here and not on the
    // effect.
    QCOMPARE(modes.mode(), from);
    QCOMPARE(modes.press(button, part), effect);
    // Mode and tool are compared after the press, in this order, because press() changes them as
    // it returns the effect.
    QCOMPARE(modes.mode(), to);
    QCOMPARE(modes.tool(), toolAfter);
  }

  // The right button, pressed again and again, takes one thing out of the hand at a time: the
  // text, the chosen mark, the tool, then the region, and without a region the capture.
  void rightPressesInSteps_data() {
    QTest::addColumn<EditorModes::Mode>("from");
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<bool>("markChosen");
    // The effects in order, ending with Cancel, since that press finishes the modes and ends the
    // loop.
    QTest::addColumn<QList<EditorModes::Effect>>("effects");
    using E = EditorModes;
    // The mark goes before the tool, so the row needs one press more than a tool alone would.
    QTest::newRow("a chosen mark with a tool in hand")
        << E::Selected << Tool(ToolKind::Rectangle) << true
        << QList<E::Effect>{E::LetGoOfMark, E::PutToolDown, E::DropRegion, E::Cancel};
    QTest::newRow("a chosen mark without a tool")
        << E::Selected << kNoTool << true
        << QList<E::Effect>{E::LetGoOfMark, E::DropRegion, E::Cancel};
    // The first press ends the typing and leaves the text tool in hand; the second puts that down.
    QTest::newRow("a text being typed")
        << E::EditingText << Tool(ToolKind::Text) << false
        << QList<E::Effect>{E::CommitText, E::PutToolDown, E::DropRegion, E::Cancel};
    QTest::newRow("nothing in hand")
        << E::Selected << kNoTool << false << QList<E::Effect>{E::DropRegion, E::Cancel};
  }

  void rightPressesInSteps() {
    QFETCH(EditorModes::Mode, from);
    QFETCH(Tool, tool);
    QFETCH(bool, markChosen);
    QFETCH(QList<EditorModes::Effect>, effects);
    EditorModes modes = modesIn(from, tool);
    QList<EditorModes::Effect> seen;
    while (modes.isOpen()) {
      // The third argument says whether the pointer is over a mark, the fourth whether a mark is
      // chosen. A chosen mark is let go before anything else is given up.
      seen << modes.press(Qt::RightButton, Selection::Inside, false, markChosen);
      // The editor lets go of the mark on any press.
      markChosen = false;
      // Also ends the loop: if a press had no effect, the modes would stay open for ever, but the
      // list soon grows longer than expected and the test stops here.
      QVERIFY(seen.size() <= effects.size());
    }
    QCOMPARE(seen, effects);
  }

  void releasesByMode_data() {
    QTest::addColumn<EditorModes::Mode>("from");
    QTest::addColumn<Tool>("tool");
    // The modes do not know the region, so the caller passes whether it came out empty; it matters
    // only after a gesture that shapes the region.
    QTest::addColumn<bool>("regionEmpty");
    QTest::addColumn<EditorModes::Effect>("effect");
    QTest::addColumn<EditorModes::Mode>("to");
    QTest::addColumn<Tool>("toolAfter");
    const Tool rectangle = ToolKind::Rectangle;
    QTest::newRow("a new region is made")
        << EditorModes::Selecting << kNoTool << false << EditorModes::NoEffect
        << EditorModes::Selected << kNoTool;
    // A press and release at one point leave an empty region. Keeping Selected would show a
    // toolbar around nothing.
    QTest::newRow("a click that picked nothing")
        << EditorModes::Selecting << kNoTool << true << EditorModes::DropRegion
        << EditorModes::Choosing << kNoTool;
    QTest::newRow("the region moved or resized")
        << EditorModes::Adjusting << rectangle << false << EditorModes::NoEffect
        << EditorModes::Selected << rectangle;
    // The marks belong to the region, so they go with it, and the tool has to go too: Choosing
    // never holds one.
    QTest::newRow("a handle dropped on the opposite edge: region, marks and tool go")
        << EditorModes::Adjusting << rectangle << true << EditorModes::DropRegion
        << EditorModes::Choosing << kNoTool;
    // KeepMark tells the caller to store the stroke; the tool stays in hand for the next one.
    QTest::newRow("a mark is drawn") << EditorModes::Drawing << rectangle << false
                                     << EditorModes::KeepMark << EditorModes::Selected << rectangle;
    QTest::newRow("no gesture: selected")
        << EditorModes::Selected << kNoTool << false << EditorModes::NoEffect
        << EditorModes::Selected << kNoTool;
    // The region is empty here as well, yet nothing is dropped, because no gesture was under way.
    QTest::newRow("no gesture: choosing")
        << EditorModes::Choosing << kNoTool << true << EditorModes::NoEffect
        << EditorModes::Choosing << kNoTool;
    // The release of the click that placed the text arrives while typing; it must not end the
    // typing.
    QTest::newRow("no gesture: typing")
        << EditorModes::EditingText << Tool(ToolKind::Text) << false << EditorModes::NoEffect
        << EditorModes::EditingText << Tool(ToolKind::Text);
    QTest::newRow("finished") << EditorModes::Finished << kNoTool << true << EditorModes::NoEffect
                              << EditorModes::Finished << kNoTool;
  }

  void releasesByMode() {
    QFETCH(EditorModes::Mode, from);
    QFETCH(Tool, tool);
    QFETCH(bool, regionEmpty);
    QFETCH(EditorModes::Effect, effect);
    QFETCH(EditorModes::Mode, to);
    QFETCH(Tool, toolAfter);
    EditorModes modes = modesIn(from, tool);
    QCOMPARE(modes.mode(), from);
    QCOMPARE(modes.release(regionEmpty), effect);
    QCOMPARE(modes.mode(), to);
    QCOMPARE(modes.tool(), toolAfter);
  }

  void doubleClickFinishesOnlyWithoutATool_data() {
    QTest::addColumn<EditorModes::Mode>("mode");
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<bool>("finishes");
    QTest::newRow("selected") << EditorModes::Selected << kNoTool << true;
    // By the time the double click is known its second press may already have begun a move, so
    // Adjusting without a tool counts as Selected does.
    QTest::newRow("its second press moves the region") << EditorModes::Adjusting << kNoTool << true;
    QTest::newRow("selected with a tool")
        << EditorModes::Selected << Tool(ToolKind::Brush) << false;
    QTest::newRow("its second press draws a dot")
        << EditorModes::Drawing << Tool(ToolKind::Brush) << false;
    // Adjusting finishes only without a tool: two quick presses on a handle while drawing must not
    // end the capture.
    QTest::newRow("a handle dragged with a tool in hand")
        << EditorModes::Adjusting << Tool(ToolKind::Rectangle) << false;
    QTest::newRow("typing") << EditorModes::EditingText << Tool(ToolKind::Text) << false;
    QTest::newRow("choosing") << EditorModes::Choosing << kNoTool << false;
    QTest::newRow("selecting") << EditorModes::Selecting << kNoTool << false;
    QTest::newRow("dialog open") << EditorModes::DialogOpen << kNoTool << false;
    QTest::newRow("scrolling") << EditorModes::Scrolling << kNoTool << false;
    QTest::newRow("finished") << EditorModes::Finished << kNoTool << false;
  }

  void doubleClickFinishesOnlyWithoutATool() {
    QFETCH(EditorModes::Mode, mode);
    QFETCH(Tool, tool);
    QFETCH(bool, finishes);
    const EditorModes modes = modesIn(mode, tool);
    QCOMPARE(modes.mode(), mode);
    QCOMPARE(modes.doubleClickFinishes(), finishes);
  }

  void toolsNeedARegionAndNoTyping_data() {
    QTest::addColumn<EditorModes::Mode>("mode");
    QTest::addColumn<bool>("taken");
    QTest::newRow("choosing") << EditorModes::Choosing << false;
    QTest::newRow("selecting") << EditorModes::Selecting << false;
    QTest::newRow("selected") << EditorModes::Selected << true;
    // A tool can be chosen by key in the middle of an adjustment, which goes on undisturbed.
    QTest::newRow("adjusting") << EditorModes::Adjusting << true;
    QTest::newRow("dialog open") << EditorModes::DialogOpen << false;
    QTest::newRow("scrolling") << EditorModes::Scrolling << false;
    QTest::newRow("finished") << EditorModes::Finished << false;
  }

  void toolsNeedARegionAndNoTyping() {
    QFETCH(EditorModes::Mode, mode);
    QFETCH(bool, taken);
    EditorModes modes = modesIn(mode);
    QCOMPARE(modes.mode(), mode);
    QCOMPARE(modes.chooseTool(ToolKind::Arrow), taken);
    // After a refusal no tool is in hand, so a refused one is not kept for later.
    QCOMPARE(modes.tool(), taken ? Tool(ToolKind::Arrow) : kNoTool);
    // Choosing a tool never changes the mode by itself, whether it is taken or not.
    QCOMPARE(modes.mode(), mode);
  }

  void theSameToolAgainPutsItDown() {
    EditorModes modes = modesIn(EditorModes::Drawing, ToolKind::Oval);
    // During a stroke the tool may change; the new one is for the next mark, as the mode stays
    // Drawing.
    QVERIFY(modes.chooseTool(ToolKind::Arrow));
    QCOMPARE(modes.tool(), Tool(ToolKind::Arrow));
    // True here means that the choice was taken, not that a tool is in hand: the same tool a
    // second time leaves none.
    QVERIFY(modes.chooseTool(ToolKind::Arrow));
    QCOMPARE(modes.tool(), kNoTool);
    QCOMPARE(modes.mode(), EditorModes::Drawing);

    // Typing first ends its text; then the tool changes.
    modes = modesIn(EditorModes::EditingText, ToolKind::Text);
    // The refusal tells the caller to end the text first. Its order is commitText(), then
    // chooseTool() again, as the lines below do.
    QVERIFY(!modes.chooseTool(ToolKind::Brush));
    QCOMPARE(modes.tool(), Tool(ToolKind::Text));
    QVERIFY(modes.commitText());
    // True the first time only, so a caller can tell whether there was a text to store.
    QVERIFY(!modes.commitText());
    QVERIFY(modes.chooseTool(ToolKind::Brush));
    QCOMPARE(modes.tool(), Tool(ToolKind::Brush));
  }

  void aPressOnAMarkChoosesIt() {
    EditorModes modes = modesIn(EditorModes::Selected);
    // The third argument says that the press is over a mark that may be chosen; without it the
    // same press would move the region.
    QCOMPARE(modes.press(Qt::LeftButton, Selection::Inside, true), EditorModes::ChooseMark);
    QCOMPARE(modes.mode(), EditorModes::MovingMark);
    // The toolbar is hidden while the mark moves, as it is while the region is adjusted or a mark
    // is drawn.
    QVERIFY(!modes.showsToolbar());
    QVERIFY(modes.doubleClickFinishes());
    // No KeepMark here: the mark already exists, and storing it again would double it.
    QCOMPARE(modes.release(false), EditorModes::NoEffect);
    QCOMPARE(modes.mode(), EditorModes::Selected);
    // On a handle the region is adjusted.
    QCOMPARE(modes.press(Qt::LeftButton, Selection::TopLeft, true), EditorModes::AdjustRegion);
    modes.release(false);
    // Without a tool any mark may be chosen; with one only a mark of its kind, and a press on
    // another draws.
    QVERIFY(modes.canChoose(ToolKind::Rectangle));
    QVERIFY(modes.chooseTool(ToolKind::Oval));
    QVERIFY(modes.canChoose(ToolKind::Oval));
    QVERIFY(!modes.canChoose(ToolKind::Rectangle));
    // The answer of canChoose goes straight into the press. That is how the two calls belong
    // together: press() does not learn the kind of the mark and cannot check it itself.
    QCOMPARE(modes.press(Qt::LeftButton, Selection::Inside, modes.canChoose(ToolKind::Rectangle)),
             EditorModes::StartMark);
    QCOMPARE(modes.release(false), EditorModes::KeepMark);
    // The mark is of the tool's kind now, so the press chooses it and starts no new one.
    QCOMPARE(modes.press(Qt::LeftButton, Selection::Inside, modes.canChoose(ToolKind::Oval)),
             EditorModes::ChooseMark);
    QVERIFY(!modes.doubleClickFinishes());
    QCOMPARE(modes.release(false), EditorModes::NoEffect);
    QCOMPARE(modes.mode(), EditorModes::Selected);
    // Choosing and moving a mark leaves the tool in hand.
    QCOMPARE(modes.tool(), Tool(ToolKind::Oval));
  }

  // A text mark opens for typing again with no tool or the text tool in hand.
  void aTextMarkIsEditedAgain() {
    EditorModes modes = modesIn(EditorModes::Selected);
    // Opens an existing text without a press, straight from Selected to EditingText.
    QVERIFY(modes.editText());
    QCOMPARE(modes.mode(), EditorModes::EditingText);
    // Refused while a text is already being typed; the first must be committed before another is
    // opened.
    QVERIFY(!modes.editText());
    QVERIFY(modes.commitText());
    // Typing that began without a tool also ends without one; the text tool is not put in hand on
    // the way.
    QCOMPARE(modes.tool(), kNoTool);
    QVERIFY(modes.chooseTool(ToolKind::Text));
    QVERIFY(modes.editText());
    QVERIFY(modes.commitText());
    QVERIFY(modes.chooseTool(ToolKind::Arrow));
    // Another tool blocks it, and the refusal leaves the mode as it was.
    QVERIFY(!modes.editText());
    QCOMPARE(modes.mode(), EditorModes::Selected);
  }

  void theDialogAndTheEnd() {
    EditorModes modes = modesIn(EditorModes::Adjusting);
    // A dialog needs a finished gesture. Opened in the middle of a drag, it would leave the
    // release without its press.
    QVERIFY(!modes.openDialog());
    QCOMPARE(modes.mode(), EditorModes::Adjusting);
    modes.release(false);
    QVERIFY(modes.openDialog());
    QCOMPARE(modes.mode(), EditorModes::DialogOpen);
    modes.closeDialog();
    QCOMPARE(modes.mode(), EditorModes::Selected);

    // An "exit" while the dialog runs ends the capture; the dialog's return changes nothing.
    QVERIFY(modes.openDialog());
    QVERIFY(modes.end());
    // The dialog's own return comes after the end. closeDialog() goes back to Selected from
    // DialogOpen only, or it would bring a finished capture back to life.
    modes.closeDialog();
    QCOMPARE(modes.mode(), EditorModes::Finished);
    QVERIFY(!modes.isOpen());
    // The second call reports false, so the end is acted on once.
    QVERIFY(!modes.end());
    QVERIFY(!modes.chooseTool(ToolKind::Text));
  }

  void aLongCaptureStartsFromARegionAndEndsWithTheCapture_data() {
    QTest::addColumn<EditorModes::Mode>("mode");
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<bool>("started");
    QTest::newRow("choosing") << EditorModes::Choosing << kNoTool << false;
    QTest::newRow("selecting") << EditorModes::Selecting << kNoTool << false;
    QTest::newRow("adjusting") << EditorModes::Adjusting << kNoTool << false;
    QTest::newRow("selected") << EditorModes::Selected << kNoTool << true;
    // A tool in hand is no obstacle; what counts is that no gesture, typing or dialog is under
    // way.
    QTest::newRow("selected with a tool") << EditorModes::Selected << Tool(ToolKind::Oval) << true;
    QTest::newRow("drawing") << EditorModes::Drawing << Tool(ToolKind::Oval) << false;
    QTest::newRow("typing") << EditorModes::EditingText << Tool(ToolKind::Text) << false;
    QTest::newRow("dialog open") << EditorModes::DialogOpen << kNoTool << false;
    // A second start is refused while the first one runs, and the mode stays Scrolling.
    QTest::newRow("already scrolling") << EditorModes::Scrolling << kNoTool << false;
    QTest::newRow("finished") << EditorModes::Finished << kNoTool << false;
  }

  void aLongCaptureStartsFromARegionAndEndsWithTheCapture() {
    QFETCH(EditorModes::Mode, mode);
    QFETCH(Tool, tool);
    QFETCH(bool, started);
    EditorModes modes = modesIn(mode, tool);
    QCOMPARE(modes.mode(), mode);
    QCOMPARE(modes.startLongCapture(), started);
    // A refused start leaves the mode untouched, a taken one goes to Scrolling.
    QCOMPARE(modes.mode(), started ? EditorModes::Scrolling : mode);
    if (!started) {
      return;
    }
    // Nothing of the editor's own takes over while the region scrolls; the capture's end does.
    QVERIFY(!modes.openDialog());
    QVERIFY(!modes.chooseTool(ToolKind::Arrow));
    // Passing true would drop the region after a drag. While scrolling it must not, because the
    // capture is still using that region.
    QCOMPARE(modes.release(true), EditorModes::NoEffect);
    QCOMPARE(modes.mode(), EditorModes::Scrolling);
    QVERIFY(modes.end());
    QCOMPARE(modes.mode(), EditorModes::Finished);
  }

  void whatShowsInEachMode_data() {
    QTest::addColumn<EditorModes::Mode>("mode");
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("handles");
    QTest::addColumn<bool>("magnifier");
    const Tool brush = ToolKind::Brush;
    QTest::newRow("choosing") << EditorModes::Choosing << kNoTool << false << false << true;
    // While the first region is drawn its edges need exact aim, so the magnifier shows along with
    // the handles; the toolbar waits for the release.
    QTest::newRow("selecting") << EditorModes::Selecting << kNoTool << false << true << true;
    QTest::newRow("adjusting") << EditorModes::Adjusting << kNoTool << false << true << true;
    // A tool in hand hides handles and magnifier even while a handle is dragged. Hidden handles
    // still work: a press on one adjusts the region all the same.
    QTest::newRow("adjusting with a tool")
        << EditorModes::Adjusting << brush << false << false << false;
    QTest::newRow("selected") << EditorModes::Selected << kNoTool << true << true << false;
    QTest::newRow("selected with a tool")
        << EditorModes::Selected << brush << true << false << false;
    QTest::newRow("drawing") << EditorModes::Drawing << brush << false << false << false;
    // The toolbar stays while a text is typed.
    QTest::newRow("typing") << EditorModes::EditingText << Tool(ToolKind::Text) << true << false
                            << false;
    QTest::newRow("dialog open") << EditorModes::DialogOpen << kNoTool << true << true << false;
    QTest::newRow("scrolling") << EditorModes::Scrolling << kNoTool << false << false << false;
    // Nothing shows once the capture is over.
    QTest::newRow("finished") << EditorModes::Finished << kNoTool << false << false << false;
  }

  void whatShowsInEachMode() {
    QFETCH(EditorModes::Mode, mode);
    QFETCH(Tool, tool);
    QFETCH(bool, toolbar);
    QFETCH(bool, handles);
    QFETCH(bool, magnifier);
    const EditorModes modes = modesIn(mode, tool);
    QCOMPARE(modes.mode(), mode);
    QCOMPARE(modes.showsToolbar(), toolbar);
    QCOMPARE(modes.showsHandles(), handles);
    QCOMPARE(modes.showsMagnifier(), magnifier);
  }

  // The selection and the modes together, as the editor drives them.
  void aHandleDroppedOnTheOppositeEdgeStartsOver() {
    Selection selection(QRect(0, 0, 800, 600));
    EditorModes modes;
    // The modes are asked first, and the selection then does what the effect says. At the release
    // the order turns round, because the modes need the finished region.
    QCOMPARE(modes.press(Qt::LeftButton, Selection::Outside), EditorModes::StartRegion);
    selection.press(Selection::Outside, QPoint(100, 100));
    selection.drag(QPoint(300, 250));
    selection.release();
    QCOMPARE(modes.release(selection.isEmpty()), EditorModes::NoEffect);
    QVERIFY(modes.chooseTool(ToolKind::Rectangle));

    // The region is 200 x 150 at (100, 100), so the middle of its left edge is at row 100 + 75 =
    // 175.
    const Selection::Part part = selection.partAt(QPoint(100, 175), 6);
    QCOMPARE(part, Selection::Left);
    QCOMPARE(modes.press(Qt::LeftButton, part), EditorModes::AdjustRegion);
    selection.press(part, QPoint(100, 175));
    // Column 300 is exactly the right edge, so the region is 0 wide: neither a width nor yet
    // turned over.
    selection.drag(QPoint(300, 175));
    selection.release();
    QVERIFY(selection.isEmpty());
    // isEmpty() is read after the selection's own release, so the modes judge the final region.
    QCOMPARE(modes.release(selection.isEmpty()), EditorModes::DropRegion);
    QCOMPARE(modes.mode(), EditorModes::Choosing);
    // A tool left in hand would contradict Choosing, where none can be chosen.
    QCOMPARE(modes.tool(), kNoTool);
    // The next drag makes a new region, with no tool in hand.
    QCOMPARE(modes.press(Qt::LeftButton, Selection::Outside), EditorModes::StartRegion);
  }

  void toolbarPlacement_data() {
    QTest::addColumn<QRectF>("selection");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("second");
    // The places of the rows themselves, without the shadow around them; an empty second rectangle
    // means that there is one row only.
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("secondAt");
    const QRect screen(0, 0, 800, 600);
    const QSize row(300, 40);
    // The selection ends at row 300. Eight pixels stay clear for the handles and three more are
    // the shadow's top, so the row starts at 311; its right edge is the selection's, 600.
    QTest::newRow("below, right edges together")
        << QRectF(200, 100, 400, 200) << screen << QSize() << QRect(200, 311, 400, 40) << QRect();
    // Below, the toolbar with its shadow would run from 588 to 641, past 600. Above, it is 100 - 8
    // - 10 for the shadow - 40 = 42.
    QTest::newRow("no room below: above")
        << QRectF(200, 100, 400, 480) << screen << QSize() << QRect(200, 42, 400, 40) << QRect();
    // Inside the selection the same eight pixels are kept from the bottom: 600 - 8 - 10 - 40 =
    // 542. The right shadow of 10 moves the row in to 390.
    QTest::newRow("no room above or below: inside along the bottom")
        << QRectF(0, 0, 800, 600) << screen << QSize() << QRect(390, 542, 400, 40) << QRect();
    // The right edges together would put the row at 55 - 400 = -345; it is held at 10, so that its
    // shadow begins at 0.
    QTest::newRow("a narrow selection at the left edge")
        << QRectF(5, 100, 50, 50) << screen << QSize() << QRect(10, 161, 400, 40) << QRect();
    QTest::newRow("at the right edge the shadow stays on the screen")
        << QRectF(400, 100, 400, 100) << screen << QSize() << QRect(390, 211, 400, 40) << QRect();
    // The edges are rounded to whole pixels: 600.25 counts as 600 and 299.75 as 300, which gives
    // the same place as the first row.
    QTest::newRow("fractional edges") << QRectF(200.5, 100.25, 399.75, 199.5) << screen << QSize()
                                      << QRect(200, 311, 400, 40) << QRect();
    // Limits are taken from the area's own corner: the left is held at 1000 + 10, not at 10.
    QTest::newRow("an area away from the origin")
        << QRectF(1005, 300, 50, 50) << QRect(1000, 200, 800, 600) << QSize()
        << QRect(1010, 361, 400, 40) << QRect();
    // The second row starts six pixels below the first: 311 + 40 + 6 = 357.
    QTest::newRow("the second row under the first, left edges together")
        << QRectF(200, 100, 400, 200) << screen << row << QRect(200, 311, 400, 40)
        << QRect(200, 357, 300, 40);
    // A row 500 wide starting at 200 would pass the selection's right edge; aligned on the right
    // it starts at 600 - 500 = 100.
    QTest::newRow("a wider second row: right edges together")
        << QRectF(200, 100, 400, 200) << screen << QSize(500, 40) << QRect(200, 311, 400, 40)
        << QRect(100, 357, 500, 40);
    // The lowest place this selection allows: 531 + 40 + 10 = 581 is still within 600. The last
    // row of the table has the same selection with two rows.
    QTest::newRow("one row fits below")
        << QRectF(200, 150, 400, 370) << screen << QSize() << QRect(200, 531, 400, 40) << QRect();
    // The selection's bottom edge lies where this screen does not reach (another screen's part,
    // or no screen's): the toolbar stays wholly on this one.
    QTest::newRow("a selection above the area")
        << QRectF(100, 50, 600, 200) << QRect(0, 300, 800, 600) << QSize()
        << QRect(300, 303, 400, 40) << QRect();
    // Two rows would end at 531 + 40 + 6 + 40 + 10 = 627, so both go above together: 150 - 8 - 10
    // - 40 - 6 - 40 = 46. They are never split around the selection.
    QTest::newRow("two rows do not: above") << QRectF(200, 150, 400, 370) << screen << row
                                            << QRect(200, 46, 400, 40) << QRect(200, 92, 300, 40);
  }

  void toolbarPlacement() {
    QFETCH(QRectF, selection);
    QFETCH(QRect, area);
    QFETCH(QSize, second);
    QFETCH(QRect, first);
    QFETCH(QRect, secondAt);
    // Left, top, right, bottom: the shadow is thinner at the top, so the distance to the selection
    // differs between above and below.
    const QMargins shadow(10, 3, 10, 10);
    const placement::ToolbarPlace place =
        placement::toolbar(selection, area, {QSize(400, 40), second, shadow});
    QCOMPARE(place.first, first);
    QCOMPARE(place.second, secondAt);
    const QRect bounds = place.bounds(shadow);
    // The shadow counts as part of the toolbar here, or it would be cut off at the screen's edge.
    QVERIFY(area.contains(bounds));
    // Outside the selection the toolbar, shadow included, keeps clear of the handles.
    const QRect handles =
        selection.toAlignedRect().adjusted(-placement::kHandleReach, -placement::kHandleReach,
                                           placement::kHandleReach, placement::kHandleReach);
    // Two outcomes are allowed: clear of the handles' reach, or wholly inside the selection when
    // there is no room around it. Half over the edge is neither.
    QVERIFY(!bounds.intersects(handles) || selection.toAlignedRect().contains(bounds));
  }

  void wheelGuidePlacement_data() {
    QTest::addColumn<QRectF>("selection");
    // The toolbar with its shadow, as bounds() gives it: a row at (200, 311) of 400 x 40 becomes
    // (190, 308) and 420 x 53.
    QTest::addColumn<QRect>("bar");
    QTest::addColumn<QRect>("label");
    QTest::addColumn<QRect>("guide");
    // The guide keeps eight pixels below the bar, 361 + 8 = 369, and shares its right edge, 610 -
    // 200 = 410.
    QTest::newRow("below the toolbar, right edges together")
        << QRectF(200, 100, 400, 200) << QRect(190, 308, 420, 53) << QRect()
        << QRect(410, 369, 200, 80);
    // Below the bar it would end at 557 + 8 + 80 = 645. Above the selection it ends eight pixels
    // short of it, 150 - 8 - 80 = 62, and now shares the selection's right edge.
    QTest::newRow("no room below the toolbar: above the selection")
        << QRectF(200, 150, 400, 300) << QRect(190, 458, 420, 99) << QRect()
        << QRect(400, 62, 200, 80);
    // Directly below this bar lies the selection, which the guide must not cover while another
    // place is free, so it goes to 500 + 8 = 508.
    QTest::newRow("the toolbar above: below the selection")
        << QRectF(200, 300, 400, 200) << QRect(190, 240, 420, 52) << QRect()
        << QRect(400, 508, 200, 80);
    // Neither below nor above has room; on the left it is 300 - 8 - 200 = 92, with its bottom on
    // the selection's bottom, 600 - 80 = 520.
    QTest::newRow("as tall as the screen: left of it")
        << QRectF(300, 0, 400, 600) << QRect(380, 539, 320, 53) << QRect()
        << QRect(92, 520, 200, 80);
    // The left would need 208 columns and has 50, so the guide starts at 450 + 8 = 458.
    QTest::newRow("no room left: right of it")
        << QRectF(50, 0, 400, 600) << QRect(130, 539, 320, 53) << QRect()
        << QRect(458, 520, 200, 80);
    // The bar reaches under the place on the right, but the guide's bottom is the selection's,
    // 380, which leaves it eight pixels above the bar at 388.
    QTest::newRow("a toolbar wider than the selection: right of the selection, above it")
        << QRectF(100, 80, 400, 300) << QRect(0, 388, 533, 140) << QRect()
        << QRect(508, 300, 200, 80);
    // No side is free, so the guide has to lie over the selection: 539 - 8 - 80 = 451 puts it just
    // above the bar.
    QTest::newRow("the whole screen selected: over it, above the toolbar")
        << QRectF(0, 0, 800, 600) << QRect(380, 539, 420, 53) << QRect()
        << QRect(600, 451, 200, 80);
    // The last resort covers the bar. Staying on the screen comes before staying clear of the
    // toolbar, which is why the test does not check the two against each other.
    QTest::newRow("no room even beside the toolbar: the corner")
        << QRectF(0, 0, 800, 600) << QRect(0, 40, 800, 520) << QRect() << QRect(600, 520, 200, 80);
    // A narrow selection: above it (400, 62) the guide would cover the size label.
    QTest::newRow("the label above the selection: left of the selection")
        << QRectF(500, 150, 100, 300) << QRect(190, 458, 420, 99) << QRect(500, 122, 90, 22)
        << QRect(292, 370, 200, 80);
  }

  void wheelGuidePlacement() {
    QFETCH(QRectF, selection);
    QFETCH(QRect, bar);
    QFETCH(QRect, label);
    QFETCH(QRect, guide);
    const QRect screen(0, 0, 800, 600);
    const QRect place = placement::wheelGuide(selection, bar, label, screen, QSize(200, 80));
    QCOMPARE(place, guide);
    QVERIFY(screen.contains(place));
    // Holds for all the rows; an empty label meets nothing.
    QVERIFY(!place.intersects(label));
  }

  void sizeLabelPlacement_data() {
    QTest::addColumn<QRectF>("selection");
    QTest::addColumn<QRect>("bar");
    QTest::addColumn<QRect>("label");
    // The label's bottom is six pixels above the selection: 100 - 6 - 22 = 72.
    QTest::newRow("above the top-left corner")
        << QRectF(200, 100, 400, 200) << QRect(190, 308, 420, 53) << QRect(200, 72, 90, 22);
    // Above would start at 10 - 28 = -18, so the label goes inside, six pixels in from both edges.
    QTest::newRow("no room above: inside at the corner")
        << QRectF(200, 10, 400, 200) << QRect(190, 218, 420, 53) << QRect(206, 16, 90, 22);
    // 760 + 90 would reach 850, so the label is pushed left to 800 - 90 = 710 and keeps its row.
    QTest::newRow("pushed in from the right edge")
        << QRectF(760, 100, 40, 40) << QRect() << QRect(710, 72, 90, 22);
    // The selection at the bottom right: the toolbar goes above it, where the label would be.
    QTest::newRow("the toolbar above: inside at the corner")
        << QRectF(500, 330, 300, 270) << QRect(380, 250, 420, 72) << QRect(506, 336, 90, 22);
    // A selection too small for the label inside, under a toolbar above it.
    QTest::newRow("no room inside either: beside the toolbar")
        << QRectF(700, 300, 20, 20) << QRect(300, 230, 420, 90) << QRect(204, 264, 90, 22);
    // The corner on another screen (a negative position here): the label stays on this one.
    QTest::newRow("corner beyond the area")
        << QRectF(-150, -40, 400, 200) << QRect() << QRect(0, 0, 90, 22);
  }

  void sizeLabelPlacement() {
    QFETCH(QRectF, selection);
    QFETCH(QRect, bar);
    QFETCH(QRect, label);
    const QRect screen(0, 0, 800, 600);
    // The places are tried in turn: above the corner, inside at the corner, beside the bar. In the
    // last case the label ends six pixels left of the bar, 300 - 6 - 90 = 204, and is centred on
    // its height, 230 + 45 - 11 = 264.
    const QRect place = placement::sizeLabel(selection, bar, screen, QSize(90, 22));
    QCOMPARE(place, label);
    QVERIFY(screen.contains(place));
    // The bar may be empty while no toolbar shows; it then takes no room.
    QVERIFY(!place.intersects(bar));
  }

  void magnifierPlacement_data() {
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<QRect>("label");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<QPointF>("topLeft");
    const QRectF screen(0, 0, 800, 600);
    // The magnifier keeps 18 pixels from the pointer in both directions, so that it does not cover
    // the spot being aimed at.
    QTest::newRow("below right of the pointer")
        << QPointF(100, 100) << QRect() << screen << QPointF(118, 118);
    // 750 + 18 + 120 would reach 888; on the left it is 750 - 18 - 120 = 612. The row stays the
    // one below the pointer.
    QTest::newRow("at the right edge: left of it")
        << QPointF(750, 100) << QRect() << screen << QPointF(612, 118);
    // Here it is the height that has no room: 550 - 18 - 128 = 404.
    QTest::newRow("at the bottom: above it")
        << QPointF(100, 550) << QRect() << screen << QPointF(118, 404);
    // Both directions turn over, each for its own reason: 790 - 138 = 652 and 590 - 146 = 444.
    QTest::newRow("in the corner: above left")
        << QPointF(790, 590) << QRect() << screen << QPointF(652, 444);
    // Dragging up and left near the bottom: the label sits above the corner under the pointer,
    // where the magnifier would go above right of it.
    QTest::newRow("at the bottom under the label: above left")
        << QPointF(300, 560) << QRect(300, 532, 90, 22) << screen << QPointF(162, 414);
    // The usual place, columns 318 to 437 and rows 118 to 245, would cover the label, so the side
    // changes although there is room on the screen.
    QTest::newRow("the label below right: below left")
        << QPointF(300, 100) << QRect(330, 150, 90, 22) << screen << QPointF(162, 118);
    // Below is taken by the label, above and to the left there is no room.
    QTest::newRow("no place clear of the label: the first within the area")
        << QPointF(100, 10) << QRect(110, 20, 300, 200) << screen << QPointF(118, 28);
    // The right edge is 1000 + 800 = 1800, so the magnifier goes left: 1790 - 138 = 1652.
    QTest::newRow("an area away from the origin")
        << QPointF(1790, 300) << QRect() << QRectF(1000, 200, 800, 600) << QPointF(1652, 318);
    // No place can hold it, so its top-left corner is put on the area's and the rest runs over.
    QTest::newRow("an area smaller than the magnifier: at its corner")
        << QPointF(50, 40) << QRect() << QRectF(0, 0, 100, 100) << QPointF(0, 0);
  }

  void magnifierPlacement() {
    QFETCH(QPointF, pointer);
    QFETCH(QRect, label);
    QFETCH(QRectF, area);
    QFETCH(QPointF, topLeft);
    const QSizeF size(120, 128);
    const QRectF place = placement::magnifier(pointer, label, area, size);
    QCOMPARE(place.topLeft(), topLeft);
    QCOMPARE(place.size(), size);
    // In an area smaller than the magnifier neither check can hold: it sticks out and also covers
    // the pointer.
    if (area.width() >= size.width() && area.height() >= size.height()) {
      QVERIFY(area.contains(place));
      QVERIFY(!place.contains(pointer));
    }
  }

  // A long capture's picture opens from the scrolling mode only, on a region that stays put:
  // presses draw and choose marks but never move, resize or drop the region.
  void aLongPictureOpensFromScrollingOnly_data() {
    QTest::addColumn<EditorModes::Mode>("mode");
    QTest::addColumn<bool>("opened");
    QTest::newRow("choosing") << EditorModes::Choosing << false;
    // Selected by the ordinary way is refused, though opening the picture ends in that same mode;
    // regionFixed() tells the two apart.
    QTest::newRow("selected") << EditorModes::Selected << false;
    QTest::newRow("dialog open") << EditorModes::DialogOpen << false;
    QTest::newRow("scrolling") << EditorModes::Scrolling << true;
    QTest::newRow("finished") << EditorModes::Finished << false;
  }

  void aLongPictureOpensFromScrollingOnly() {
    QFETCH(EditorModes::Mode, mode);
    QFETCH(bool, opened);
    // The tool is given for every row, but Choosing cannot hold one and simply starts without it.
    EditorModes modes = modesIn(mode, ToolKind::Arrow);
    QCOMPARE(modes.mode(), mode);
    QCOMPARE(modes.editPicture(), opened);
    // A refused call must leave the region free, so the flag follows the result.
    QCOMPARE(modes.regionFixed(), opened);
    if (!opened) {
      return;
    }
    QCOMPARE(modes.mode(), EditorModes::Selected);
    // The tool chosen before the scrolling is still in hand afterwards.
    QCOMPARE(modes.tool(), Tool(ToolKind::Arrow));
    QVERIFY(modes.showsToolbar());
    QVERIFY(!modes.showsHandles());
    // Selected would normally allow a long capture; with the region fixed it is refused, as the
    // picture no longer is what that part of the screen shows.
    QVERIFY(!modes.startLongCapture());
    QVERIFY(!modes.takeRegion());
    QVERIFY(!modes.editPicture());
    QCOMPARE(modes.mode(), EditorModes::Selected);
    QVERIFY(modes.openDialog());
    modes.closeDialog();
    // The way through the dialog and back to Selected must not free the region.
    QVERIFY(modes.regionFixed());
    QVERIFY(modes.end());
  }

  void pressesOnAFixedRegion_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Selection::Part>("part");
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<bool>("overMark");
    QTest::addColumn<EditorModes::Effect>("effect");
    QTest::addColumn<EditorModes::Mode>("after");
    const Qt::MouseButton left = Qt::LeftButton;
    const Tool rectangle = ToolKind::Rectangle;
    // The same press on an ordinary region would begin a move.
    QTest::newRow("inside without a tool") << left << Selection::Inside << kNoTool << false
                                           << EditorModes::NoEffect << EditorModes::Selected;
    QTest::newRow("a handle") << left << Selection::BottomRight << kNoTool << false
                              << EditorModes::NoEffect << EditorModes::Selected;
    // Here the handle does not fall through to the tool either: a press on the edge neither
    // resizes nor draws.
    QTest::newRow("an edge with a tool") << left << Selection::Left << rectangle << false
                                         << EditorModes::NoEffect << EditorModes::Selected;
    QTest::newRow("outside") << left << Selection::Outside << kNoTool << false
                             << EditorModes::NoEffect << EditorModes::Selected;
    // Without a tool this would drop an ordinary region. Here the long picture would be lost with
    // it, so nothing happens.
    QTest::newRow("right button") << Qt::RightButton << Selection::Inside << kNoTool << false
                                  << EditorModes::NoEffect << EditorModes::Selected;
    QTest::newRow("right button with a tool puts it down")
        << Qt::RightButton << Selection::Outside << rectangle << false << EditorModes::PutToolDown
        << EditorModes::Selected;
    // Drawing works as on an ordinary region, with the same effect and mode.
    QTest::newRow("inside with a tool") << left << Selection::Inside << rectangle << false
                                        << EditorModes::StartMark << EditorModes::Drawing;
    QTest::newRow("inside with text") << left << Selection::Inside << Tool(ToolKind::Text) << false
                                      << EditorModes::PlaceText << EditorModes::EditingText;
    QTest::newRow("on a mark") << left << Selection::Inside << kNoTool << true
                               << EditorModes::ChooseMark << EditorModes::MovingMark;
  }

  void pressesOnAFixedRegion() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(Selection::Part, part);
    QFETCH(Tool, tool);
    QFETCH(bool, overMark);
    QFETCH(EditorModes::Effect, effect);
    QFETCH(EditorModes::Mode, after);
    // A fixed region is reached through Scrolling only, so the tool is taken in hand before it.
    EditorModes modes = modesIn(EditorModes::Scrolling, tool);
    QVERIFY(modes.editPicture());
    QCOMPARE(modes.press(button, part, overMark), effect);
    QCOMPARE(modes.mode(), after);
    // The gesture (or the typing) ends on the same region.
    modes.release(false);
    // Both calls are made for every row: release() ends a stroke or a moved mark and leaves typing
    // alone, commitText() ends the typing and does nothing otherwise.
    modes.commitText();
    QCOMPARE(modes.mode(), EditorModes::Selected);
    QVERIFY(modes.regionFixed());
  }

  // Screens of 1000 x 800 device pixels unless said otherwise; the viewport keeps 8 logical
  // pixels above it and 112 below it for the toolbar.
  void tallViewPlacesThePicture_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("region");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("viewport");
    // The furthest the picture can be scrolled, in picture rows: its height less the viewport's,
    // or 0 when it fits.
    QTest::addColumn<int>("maximumOffset");
    QTest::addColumn<QRect>("scrollBar");
    const QRect screen(0, 0, 1000, 800);
    // The viewport has 800 - 8 - 112 = 680 rows, whatever the region's height was. The bar stands
    // four pixels right of it, 700 + 4.
    QTest::newRow("taller than the screen")
        << QSize(600, 12000) << screen << QRect(100, 50, 600, 400) << 1.0 << QRect(100, 8, 600, 680)
        << 12000 - 680 << QRect(704, 8, 10, 680);
    // A picture that fits keeps the region's top row and needs neither scrolling nor a bar.
    QTest::newRow("fits at the region's rows")
        << QSize(600, 500) << screen << QRect(100, 50, 600, 400) << 1.0 << QRect(100, 50, 600, 500)
        << 0 << QRect();
    // Starting at 400 it would end at 900. The viewport's last allowed edge is 800 - 112 = 688, so
    // it is raised to 688 - 500 = 188.
    QTest::newRow("fits, raised above the toolbar's room")
        << QSize(600, 500) << screen << QRect(100, 400, 600, 300) << 1.0
        << QRect(100, 188, 600, 500) << 0 << QRect();
    // Together with the next row this marks the border: 680 rows still fit, at the topmost place.
    QTest::newRow("exactly the viewport's height")
        << QSize(600, 680) << screen << QRect(100, 50, 600, 400) << 1.0 << QRect(100, 8, 600, 680)
        << 0 << QRect();
    // One row too many is enough for a bar and an offset of 1.
    QTest::newRow("one row more") << QSize(600, 681) << screen << QRect(100, 50, 600, 400) << 1.0
                                  << QRect(100, 8, 600, 680) << 1 << QRect(704, 8, 10, 680);
    // The bar would start at 1004, off the screen, so it lies over the picture's last ten columns
    // instead.
    QTest::newRow("at the screen's right edge: the bar inside")
        << QSize(400, 5000) << screen << QRect(600, 0, 400, 300) << 1.0 << QRect(600, 8, 400, 680)
        << 5000 - 680 << QRect(990, 8, 10, 680);
    // The logical distances double in device pixels: 16 above and 224 below leave 1360 of 1600
    // rows, and the bar is 20 wide and 8 away.
    QTest::newRow("at scale 2") << QSize(1200, 24000) << QRect(0, 0, 2000, 1600)
                                << QRect(200, 100, 1200, 800) << 2.0 << QRect(200, 16, 1200, 1360)
                                << 24000 - 1360 << QRect(1408, 16, 20, 1360);
    // Distances count from the screen's own top: 200 + 8 = 208, and 600 - 120 = 480 rows.
    QTest::newRow("on a second screen")
        << QSize(300, 3000) << QRect(1000, 200, 800, 600) << QRect(1200, 300, 300, 200) << 1.0
        << QRect(1200, 208, 300, 480) << 3000 - 480 << QRect(1504, 208, 10, 480);
  }

  void tallViewPlacesThePicture() {
    QFETCH(QSize, picture);
    QFETCH(QRect, screen);
    QFETCH(QRect, region);
    QFETCH(qreal, ratio);
    QFETCH(QRect, viewport);
    QFETCH(int, maximumOffset);
    QFETCH(QRect, scrollBar);
    TallView view(picture, screen, region, ratio);
    QCOMPARE(view.viewport(), viewport);
    QCOMPARE(view.maximumOffset(), maximumOffset);
    // The width passed is in logical pixels; the bar that comes back is in device pixels.
    QCOMPARE(view.scrollBar(10), scrollBar);
    QVERIFY(screen.contains(view.viewport()));
    // Scrolled to its end, the picture's last row shows at the viewport's bottom.
    view.scrollTo(maximumOffset);
    // shift() added to a screen point gives the picture pixel shown there. For the first row the
    // viewport's last row is 687 and the shift 11320 - 8 = 11312, which makes 11999, the last of
    // 12000.
    QCOMPARE(view.viewport().bottomLeft() + view.shift(), QPoint(0, picture.height() - 1));
    QCOMPARE(view.shownPart(), QRect(0, maximumOffset, viewport.width(), viewport.height()));
  }

  void tallViewScrollsWithinThePicture_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("offset");
    // scrollTo reports whether the offset moved, so a caller can do without a repaint when it did
    // not.
    QTest::addColumn<bool>("changed");
    QTest::newRow("down") << 0 << 500 << 500 << true;
    QTest::newRow("to the same place") << 500 << 500 << 500 << false;
    QTest::newRow("above the top") << 500 << -20 << 0 << true;
    // The target differs from the offset but is held at 0; the answer depends on the held value,
    // not on the one asked for.
    QTest::newRow("above the top, at the top") << 0 << -20 << 0 << false;
    // The end is 12000 - 680 = 11320, which shows the last row at the bottom and no empty space
    // below.
    QTest::newRow("past the end") << 0 << 99999 << 11320 << true;
    QTest::newRow("the last row") << 0 << 11320 << 11320 << true;
  }

  void tallViewScrollsWithinThePicture() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, offset);
    QFETCH(bool, changed);
    TallView view(QSize(600, 12000), QRect(0, 0, 1000, 800), QRect(100, 50, 600, 400), 1);
    // Sets the start; its own answer is false where the start is 0 and is not looked at.
    view.scrollTo(from);
    QCOMPARE(view.scrollTo(to), changed);
    QCOMPARE(view.offset(), offset);
    // The viewport's top-left pixel shows the picture's first column at the offset's row.
    QCOMPARE(view.viewport().topLeft() + view.shift(), QPoint(0, offset));
  }

  void tallViewWheelAndKeys_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("wheel");  // angle delta; 0 for a key
    QTest::addColumn<int>("key");
    QTest::addColumn<std::optional<int>>("offset");
    const int none = 0;
    // At ratio 1 the viewport is 680 rows and the end 11320; at ratio 2 1360 and 22640.
    QTest::newRow("a notch down") << 1.0 << 1000 << -120 << none << std::optional<int>(1120);
    QTest::newRow("two notches up") << 1.0 << 1000 << 240 << none << std::optional<int>(760);
    // The result is held to the picture's ends here as well as in scrollTo.
    QTest::newRow("a notch up at the top") << 1.0 << 0 << 120 << none << std::optional<int>(0);
    QTest::newRow("a notch down at the end")
        << 1.0 << 11320 << -120 << none << std::optional<int>(11320);
    // Smaller angles count in proportion, so a fine wheel or touchpad is not rounded to whole
    // notches.
    QTest::newRow("half a notch") << 1.0 << 1000 << -60 << none << std::optional<int>(1060);
    // 120 logical pixels are 240 picture rows at ratio 2, so the picture moves equally far for the
    // eye.
    QTest::newRow("a notch down at scale 2")
        << 2.0 << 1000 << -120 << none << std::optional<int>(1240);
    // An arrow key moves 40 logical pixels, which the row at scale 2 shows as 80 rows.
    QTest::newRow("Down") << 1.0 << 1000 << 0 << int(Qt::Key_Down) << std::optional<int>(1040);
    QTest::newRow("Up") << 1.0 << 1000 << 0 << int(Qt::Key_Up) << std::optional<int>(960);
    QTest::newRow("Up at scale 2")
        << 2.0 << 1000 << 0 << int(Qt::Key_Up) << std::optional<int>(920);
    // A page is the viewport less one arrow step, 680 - 40 = 640, so a strip of the previous page
    // stays in view.
    QTest::newRow("Page Down") << 1.0 << 1000 << 0 << int(Qt::Key_PageDown)
                               << std::optional<int>(1640);
    // 100 - 640 would be negative and is held at 0.
    QTest::newRow("Page Up near the top")
        << 1.0 << 100 << 0 << int(Qt::Key_PageUp) << std::optional<int>(0);
    QTest::newRow("Home") << 1.0 << 1000 << 0 << int(Qt::Key_Home) << std::optional<int>(0);
    QTest::newRow("End") << 1.0 << 1000 << 0 << int(Qt::Key_End) << std::optional<int>(11320);
    QTest::newRow("End at scale 2")
        << 2.0 << 1000 << 0 << int(Qt::Key_End) << std::optional<int>(22640);
    // An empty optional says that the key is not one for scrolling, which differs from an offset
    // that stays the same; the caller can use the key for something else.
    QTest::newRow("another key") << 1.0 << 1000 << 0 << int(Qt::Key_A) << std::optional<int>();
  }

  void tallViewWheelAndKeys() {
    QFETCH(qreal, ratio);
    QFETCH(int, from);
    QFETCH(int, wheel);
    QFETCH(int, key);
    QFETCH(std::optional<int>, offset);
    // A whole number, as sizes and rectangles here are scaled in integers; the rows use the ratios
    // 1 and 2 only.
    const int scale = qRound(ratio);
    TallView view(QSize(600, 12000) * scale, QRect(0, 0, 1000 * scale, 800 * scale),
                  QRect(100, 50, 600, 400), ratio);
    // scrollTo(0) on a new view changes nothing and answers false, so that start is allowed for.
    QVERIFY(view.scrollTo(from) || from == 0);
    if (key == 0) {
      // The wheel always gives an offset, unlike a key, and is wrapped to be compared with the
      // same column.
      QCOMPARE(std::optional<int>(view.offsetAfterWheel(wheel)), offset);
    } else {
      QCOMPARE(view.offsetAfterKey(key), offset);
    }
    // Asking moves nothing.
    QCOMPARE(view.offset(), from);
  }
};

// Starts an application object and runs the private slots one after another.
QTEST_MAIN(EditorLogicTest)
#include "editor_logic_test.moc"
