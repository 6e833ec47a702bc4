// Pinned windows on a real X server (Xvfb), driven by real pointer and key events (xdotool).
// Xvfb runs no compositing manager, so a window's opacity never blends pixels there; the tests
// read the opacity that the window asks for from its _NET_WM_WINDOW_OPACITY property, which is
// what a compositing manager applies.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>

#include "compkit/translationmanager.h"
#include "core/look.h"
#include "fulldisk.h"
#include "imagecompare.h"
#include "patternwindow.h"
#include "pin/hintbubble.h"
#include "pin/pinboard.h"
#include "pin/pinguide.h"
#include "pin/pinmenu.h"
#include "pin/pinwindow.h"
#include "processsettings.h"
#include "xclip.h"
#include "xdo.h"

using shotengine::PinBoard;
using shotengine::PinWindow;

// Qt Test stores data columns as QVariant, so both types must be known to QMetaType before
// addColumn and QFETCH name them. The macro has to stand at global scope, outside the anonymous
// namespace below.
Q_DECLARE_METATYPE(shotengine::GuideSide)
Q_DECLARE_METATYPE(QList<shotengine::DesktopLayout::Screen>)

namespace {

// Runs a program to its end, for at most 30 seconds, and returns what it wrote to standard output.
// A caller that passes no exitCode sees a failure only as output without the text it looks for; a
// crash is reported as -1.
QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  if (exitCode) {
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

qreal ratio() {
  return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// X works in device pixels; with one screen at the origin a logical point maps by the ratio.
QPoint device(const QPointF& logical) {
  // toPoint rounds to the nearest pixel: at ratio 1.5 the logical point (61, 50) becomes (91.5,
  // 75) and then (92, 75).
  return (logical * ratio()).toPoint();
}

bool pointerTo(const QPointF& logical) {
  return shotest::xdo::moveTo(device(logical));
}

bool pointerAway() {
  return shotest::xdo::moveTo({1, 1});
}

// The wheel turned with Ctrl held, by notches (positive: up).
bool ctrlWheel(int notches) {
  // X reports the wheel as button 4 for up and button 5 for down. Key down, clicks and key up go
  // into one xdotool call, so Ctrl is held for all the notches and released before the call
  // returns.
  return shotest::xdo::run({"keydown", "ctrl", "click", "--repeat", QString::number(qAbs(notches)),
                            notches > 0 ? "4" : "5", "keyup", "ctrl"});
}

// Where the X server has the window (device pixels), read by xwininfo; empty once it is gone.
QRect xGeometry(WId window) {
  int code = 0;
  const QString info = run("xwininfo", {"-id", QString::number(window)}, &code);
  // xwininfo fails for a window that no longer exists. The null rectangle returned then is what
  // doubleClickCloses waits for.
  if (code != 0) {
    return {};
  }
  // Takes the number after "name:" in xwininfo's text. The sign is optional because a window may
  // lie left of or above the origin, and a label that isn't found reads as 0.
  const auto field = [&info](const QString& name) {
    const QRegularExpression line(QRegularExpression::escape(name) + R"(:\s+(-?\d+))");
    return line.match(info).captured(1).toInt();
  };
  return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
          field("Height")};
}

// The opacity the window asks for: 1 when the property is absent, as X defines it.
qreal xOpacity(WId window) {
  const QString text = run("xprop", {"-id", QString::number(window), "_NET_WM_WINDOW_OPACITY"});
  const QRegularExpressionMatch value = QRegularExpression(R"(= (\d+))").match(text);
  // The property is a 32-bit share of 0xffffffff, so 0.9 is stored as about 3865470565 and divided
  // back here. That rounding is why the tests compare with a tolerance of 1e-6 instead of exactly.
  return value.hasMatch() ? value.captured(1).toDouble() / 0xffffffffu : 1.0;
}

// The window's title as the X server has it for a window manager or a taskbar (_NET_WM_NAME).
QString xTitle(WId window) {
  const QString text = run("xprop", {"-id", QString::number(window), "_NET_WM_NAME"});
  // The raw string needs its own delimiter, since the pattern contains a closing parenthesis
  // followed by a quote, which would end a plain one. Without a match the title is empty, so a
  // QTRY_COMPARE on it keeps trying.
  return QRegularExpression(R"re(= "(.*)")re").match(text).captured(1);
}

// Top-level windows titled as pinned windows are in English, found by xdotool as a user's tool
// would.
int pinnedWindowsOnScreen() {
  // The anchors keep longer titles that merely contain the word from being counted. xdotool prints
  // one window id per line, and skipping empty parts makes no output count as 0. The count holds
  // only while the language is English.
  const QString found = run("xdotool", {"search", "--onlyvisible", "--name", "^Screenshot$"});
  return found.split('\n', Qt::SkipEmptyParts).size();
}

QImage screenArea(const QRect& area) {
  // Each call grabs the screen anew, so QTRY_COMPARE sees later paints when it evaluates this
  // again. The area is in device pixels, like the result of xGeometry.
  return shotest::grabScreen().copy(area);
}

QImage pattern(const QSize& size) {
  return shotest::PatternWindow::pattern(size);
}

PinWindow* pinAndShow(PinBoard& board, const QImage& picture, const QPoint& position) {
  PinWindow* window = board.pin(picture, position);
  // Pointer events and screen grabs need a window that is really on the screen, so the helper
  // waits for its exposure. Null means it did not appear in time, and callers check for that
  // before they use the pointer.
  if (!QTest::qWaitForWindowExposed(window)) {
    return nullptr;
  }
  return window;
}

// Opens the menu with a real right click (button 3) in the middle of the window. QVERIFY leaves a
// function by a bare return, so helpers that use it must return void.
void openContextMenu(PinWindow* window) {
  QVERIFY(shotest::xdo::click(device(window->geometry().center()), 3));
  QTRY_VERIFY(window->contextMenu()->isVisible());
}

void clickAction(QMenu* menu, QAction* action) {
  // The wait also serves submenus: menuSetsZoomAndOpacity clicks a submenu's entry first and then
  // calls this for the submenu, which needs a moment to open. The entry's rectangle is in the
  // menu's coordinates, so it is mapped to the screen and then to device pixels.
  QTRY_VERIFY(menu->isVisible());
  QVERIFY(shotest::xdo::click(device(menu->mapToGlobal(menu->actionGeometry(action).center()))));
}

// Answers the file dialog's question whether to replace a file with a click on Yes. The question
// runs its own event loop inside the key press that brought it, so it is looked for by a timer.
void confirmReplacingWhenAsked(QObject* context) {
  auto* look = new QTimer(context);
  QObject::connect(look, &QTimer::timeout, [look] {
    // The active modal widget may be absent or may be the file dialog itself. The cast gives null
    // in both cases, and the timer looks again 50 ms later.
    auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!question) {
      return;
    }
    // Stopped before the wait below, which runs the event loop: a timer still running would enter
    // this function again and click twice. It is deleted later rather than now because its own
    // signal is being handled.
    look->stop();
    look->deleteLater();
    QVERIFY(QTest::qWaitForWindowExposed(question));
    QAbstractButton* yes = question->button(QMessageBox::Yes);
    QVERIFY(yes);
    QVERIFY(shotest::xdo::click(device(yes->mapToGlobal(yes->rect().center()))));
  });
  look->start(50);
}

void setLanguage(compkit::TranslationManager::LanguageType language) {
  compkit::TranslationManager::GetInstance()->SetCurrentLanguageType(language);
}

}  // namespace

// Qt Test runs each private slot as a test, and one with a matching _data slot once per row of it.
// Each test that pins does so on a PinBoard of its own. The checks usually compare two views of
// one window: what PinWindow reports and what the X server has.
class PinTest : public QObject {
  Q_OBJECT

 public:
  // The engine's widgets run in this process as they run in snapHost's.
  static void initMain() { applyProcessSettings(); }

 private slots:
  // Runs once before the tests. Their expected texts are English, and pinnedWindowsOnScreen finds
  // windows by the English title, so a test that changes the language has to set English again.
  void initTestCase() {
    compkit::TranslationManager::GetInstance()->LoadBusinessTranslation(
        ":/translation/translation.xml");
    setLanguage(compkit::TranslationManager::LANGUAGE_ENGLISH);
  }

  void showsPictureAtItsPlace() {
    PinBoard board;
    const QImage picture = pattern({240, 160});
    PinWindow* window = pinAndShow(board, picture, {60, 50});
    QVERIFY(window);
    // The position is logical but the picture's size is in device pixels. At ratio 2 the window
    // would be at (120, 100) and still measure 240 by 160.
    const QRect place(device(QPoint(60, 50)), picture.size());
    QCOMPARE(xGeometry(window->winId()), place);
    QCOMPARE(pinnedWindowsOnScreen(), 1);
    QVERIFY(pointerAway());
    QTRY_COMPARE(screenArea(place), picture);
    // The accent border lies right outside the picture.
    const QImage around = screenArea(place.adjusted(-1, -1, 1, 1));
    // The grab is one pixel larger on each side, so column 0 is the left border and the last row
    // the bottom one. The window's own geometry, compared above, does not include them.
    QCOMPARE(QColor(around.pixel(0, 80)), shotengine::look::kAccent);
    QCOMPARE(QColor(around.pixel(120, around.height() - 1)), shotengine::look::kAccent);
  }

  void wheelZoomsAroundThePointer() {
    PinBoard board;
    PinWindow* window = pinAndShow(board, pattern({200, 100}), {100, 100});
    QVERIFY(window);
    const QRect before = xGeometry(window->winId());
    const QPointF anchor(50, 25);
    QVERIFY(pointerTo(QPointF(100, 100) + anchor));
    QVERIFY(shotest::xdo::wheel(1));
    QTRY_COMPARE(window->zoomPercent(), 110);
    // The bubble hides itself after a while: looked at as soon as the zoom changed.
    QVERIFY(window->hintBubble()->isVisible());
    QCOMPARE(window->hintBubble()->valueText(), QString("110%"));
    QCOMPARE(window->hintBubble()->tipText(), QString("Scroll to adjust zoom"));
    QTRY_VERIFY(xGeometry(window->winId()).width() > before.width());
    const QRect after = xGeometry(window->winId());
    QVERIFY(qAbs(after.width() - before.width() * 1.1) <= ratio());
    QVERIFY(qAbs(after.height() - before.height() * 1.1) <= ratio());
    // The picture's point under the pointer stayed under it.
    const QPointF pointer = QPointF(100, 100) + anchor;
    // One notch adds 10 points, and the window moves so that the scaled anchor stays put: x
    // becomes 150 - 50 * 1.1 = 95 and y becomes 125 - 25 * 1.1 = 97.5. Window positions are whole
    // pixels, hence the tolerance of 1.
    QVERIFY(qAbs(window->x() + anchor.x() * 1.1 - pointer.x()) <= 1);
    QVERIFY(qAbs(window->y() + anchor.y() * 1.1 - pointer.y()) <= 1);

    QVERIFY(pointerTo(window->geometry().center()));
    QVERIFY(shotest::xdo::wheel(-3));
    // The steps are points of the original size, not factors of the current one: three notches
    // down from 110 give 80.
    QTRY_COMPARE(window->zoomPercent(), 80);
    QTRY_VERIFY(xGeometry(window->winId()).width() < before.width());
  }

  void zoomStaysWithinItsLimits_data() {
    QTest::addColumn<int>("notches");
    QTest::addColumn<int>("percent");
    // Sixty notches of 10 points would lead from 100 far beyond either end, to -500 or 700, so
    // both rows show that the zoom stops at its limit.
    QTest::newRow("down to 10%") << -60 << 10;
    QTest::newRow("up to 500%") << 60 << 500;
  }

  void zoomStaysWithinItsLimits() {
    QFETCH(int, notches);
    QFETCH(int, percent);
    PinBoard board;
    const QImage picture = pattern({120, 80});
    PinWindow* window = pinAndShow(board, picture, {20, 20});
    QVERIFY(window);
    // The window shrinks around the pointer, so it stays under it even at 12 by 8 pixels and the
    // remaining notches still reach it.
    QVERIFY(pointerTo({25, 25}));
    QVERIFY(shotest::xdo::wheel(notches));
    QTRY_COMPARE(window->zoomPercent(), percent);
    // Divided by 100.0 because an integer division would turn 10 percent into 0. The picture of
    // 120 by 80 is expected at 12 by 8 or 600 by 400.
    const QSize expected = picture.size() * (percent / 100.0);
    QTRY_VERIFY(qAbs(xGeometry(window->winId()).width() - expected.width()) <= ratio());
    QCOMPARE(window->hintBubble()->valueText(), QString("%1%").arg(percent));
  }

  void ctrlWheelFades() {
    PinBoard board;
    PinWindow* window = pinAndShow(board, pattern({160, 120}), {200, 150});
    QVERIFY(window);
    const QSize size = window->size();
    QVERIFY(pointerTo(window->geometry().center()));
    QCOMPARE(xOpacity(window->winId()), 1.0);
    QVERIFY(ctrlWheel(-1));
    QTRY_COMPARE(window->opacityPercent(), 90);
    QTRY_VERIFY(qAbs(xOpacity(window->winId()) - 0.9) < 1e-6);
    QCOMPARE(window->size(), size);
    QCOMPARE(window->hintBubble()->valueText(), QString("90%"));
    QCOMPARE(window->hintBubble()->tipText(), QString("Ctrl+scroll to adjust opacity"));

    // Twelve notches down from 90 would pass zero, but the opacity stops at 20, so the window
    // can't fade out of sight. Twelve up from 20 then stop at 100. The size and zoom checks show
    // that the wheel with Ctrl held does not zoom as well.
    QVERIFY(ctrlWheel(-12));
    QTRY_COMPARE(window->opacityPercent(), 20);
    QTRY_VERIFY(qAbs(xOpacity(window->winId()) - 0.2) < 1e-6);

    QVERIFY(ctrlWheel(12));
    QTRY_COMPARE(window->opacityPercent(), 100);
    QTRY_COMPARE(xOpacity(window->winId()), 1.0);
    QCOMPARE(window->zoomPercent(), 100);
  }

  void dragMovesWindowAndFrame() {
    PinBoard board;
    const QImage picture = pattern({150, 100});
    PinWindow* window = pinAndShow(board, picture, {100, 80});
    QVERIFY(window);
    const QRect before = xGeometry(window->winId());
    QVERIFY(shotest::xdo::drag(device(QPoint(150, 120)), device(QPoint(210, 160))));
    QTRY_COMPARE(xGeometry(window->winId()), before.translated(device(QPoint(60, 40))));
    QVERIFY(pointerAway());
    const QRect place = xGeometry(window->winId());
    QTRY_COMPARE(screenArea(place), picture);
    // The grab starts one pixel left of the moved window, so its column 0 is the left border: the
    // frame has to follow the drag too.
    QCOMPARE(QColor(screenArea(place.adjusted(-1, -1, 0, 0)).pixel(0, 10)),
             shotengine::look::kAccent);
  }

  void doubleClickCloses() {
    PinBoard board;
    PinWindow* window = pinAndShow(board, pattern({100, 100}), {300, 200});
    QVERIFY(window);
    // The id is read while the window exists, because the object is destroyed by the double click.
    // The QPointer turns null at that moment, and the id still lets the X server be asked.
    const WId id = window->winId();
    const QPointer<PinWindow> watched(window);
    QVERIFY(shotest::xdo::doubleClick(device(QPoint(350, 250))));
    QTRY_VERIFY(watched.isNull());
    QCOMPARE(board.windows().size(), 0);
    QTRY_VERIFY(xGeometry(id).isNull());
    QCOMPARE(pinnedWindowsOnScreen(), 0);
  }

  void menuClosesOneOrAll_data() {
    QTest::addColumn<bool>("all");
    QTest::addColumn<int>("left");
    QTest::newRow("Close") << false << 2;
    QTest::newRow("Close all") << true << 0;
  }

  void menuClosesOneOrAll() {
    QFETCH(bool, all);
    QFETCH(int, left);
    PinBoard board;
    QList<PinWindow*> windows;
    for (int i = 0; i < 3; ++i) {
      // The windows start at x 40, 240 and 440 and the pictures are 120 wide, so the gaps keep a
      // click on the middle one from hitting a neighbour.
      windows << pinAndShow(board, pattern({120, 90}), {40 + 200 * i, 300});
      QVERIFY(windows.last());
    }
    QCOMPARE(pinnedWindowsOnScreen(), 3);
    openContextMenu(windows[1]);
    shotengine::PinMenu* menu = windows[1]->contextMenu();
    clickAction(menu, all ? menu->closeAllAction() : menu->closeAction());
    QTRY_COMPARE(board.windows().size(), left);
    QTRY_COMPARE(pinnedWindowsOnScreen(), left);
    // The window may already be destroyed here. The list only compares pointer values, so it is
    // not dereferenced.
    QCOMPARE(board.windows().contains(windows[0]), !all);
  }

  // The menu's Copy puts the picture, at its device pixels, on the clipboard, which another
  // program still reads after the window has gone.
  void menuCopiesThePicture() {
    PinBoard board;
    const QImage picture = pattern({150, 100});
    PinWindow* window = pinAndShow(board, picture, {120, 140});
    QVERIFY(window);
    openContextMenu(window);
    clickAction(window->contextMenu(), window->contextMenu()->copyAction());
    QTRY_VERIFY(!window->contextMenu()->isVisible());
    window->close();
    QTRY_VERIFY(board.windows().isEmpty());
    // Both pictures are brought to one format first, since QImage treats pictures of different
    // formats as unequal. Reading through xclip makes the request come from another process, as a
    // paste would.
    const QImage copied =
        shotest::clipboardImageThroughXclip().convertToFormat(QImage::Format_RGB32);
    const QImage expected = picture.convertToFormat(QImage::Format_RGB32);
    QVERIFY2(copied == expected, qPrintable(shotest::describeDifference(copied, expected)));
  }

  void menuSetsZoomAndOpacity() {
    PinBoard board;
    PinWindow* window = pinAndShow(board, pattern({100, 80}), {100, 100});
    QVERIFY(window);
    shotengine::PinMenu* menu = window->contextMenu();
    openContextMenu(window);
    clickAction(menu, menu->zoomAction());
    QMenu* zoom = menu->zoomAction()->menu();
    // Submenu entries are picked by position: index 5 is 200% here and index 3 of the opacity
    // submenu is 40%. Adding or reordering entries means changing these indexes.
    clickAction(zoom, zoom->actions().at(5));
    QTRY_COMPARE(window->zoomPercent(), 200);
    QTRY_COMPARE(xGeometry(window->winId()).size(), QSize(200, 160));

    openContextMenu(window);
    QVERIFY(zoom->actions().at(5)->isChecked());
    clickAction(menu, menu->opacityAction());
    QMenu* opacity = menu->opacityAction()->menu();
    clickAction(opacity, opacity->actions().at(3));
    QTRY_COMPARE(window->opacityPercent(), 40);
    QTRY_VERIFY(qAbs(xOpacity(window->winId()) - 0.4) < 1e-6);
  }

  void saveAsWritesThePicture_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("earlier");  // a file is at the path before
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<bool>("written");
    QTest::newRow("png") << "pinned.png" << false << false << true;
    QTest::newRow("suffix added") << "pinned" << false << false << true;
    QTest::newRow("replacing a file") << "pinned.png" << true << false << true;
    QTest::newRow("unknown format") << "pinned.xyz" << false << false << false;
    QTest::newRow("full disk, over a file") << "pinned.png" << true << true << false;
  }

  void saveAsWritesThePicture() {
    QFETCH(QString, name);
    QFETCH(bool, earlier);
    QFETCH(bool, fullDisk);
    QFETCH(bool, written);
    QTemporaryDir dir;
    std::unique_ptr<shotest::FullDisk> disk;
    if (fullDisk) {
      disk = std::make_unique<shotest::FullDisk>();
      if (!disk->isMounted()) {
        QSKIP(qPrintable("cannot mount a tmpfs for a full disk: " + disk->error()));
      }
    }
    const QString folder = disk ? disk->path() : dir.path();
    // The file expected on disk: a name without a dot gets ".png". The name typed into the dialog
    // stays without it, so "pinned" must arrive as "pinned.png".
    const QString fileName = name.contains('.') ? name : name + ".png";
    const QString path = QDir(folder).filePath(fileName);
    const QByteArray before = earlier ? QByteArray("an earlier file") : QByteArray();
    if (earlier) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
    }
    // The disk is filled only after the earlier file has been written, as there would be no space
    // for it otherwise.
    QVERIFY(!disk || disk->fill());
    PinBoard board;
    const QImage picture = pattern({90, 70});
    PinWindow* window = pinAndShow(board, picture, {300, 300});
    QVERIFY(window);
    openContextMenu(window);
    clickAction(window->contextMenu(), window->contextMenu()->saveAsAction());
    // The dialog deletes itself once it is closed.
    QPointer<QFileDialog> dialog;
    QTRY_VERIFY((dialog = window->findChild<QFileDialog*>()) && dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(field);
    QTRY_VERIFY(field->hasFocus());
    QVERIFY(pointerTo(dialog->geometry().center()));
    // Selects the name the dialog may have filled in, so that the typed path replaces it. The
    // comparison after typing waits until the last key has arrived before Return is sent.
    QVERIFY(shotest::xdo::key("ctrl+a"));
    const QString typed = QDir(folder).filePath(name);
    QVERIFY(shotest::xdo::type(typed));
    QTRY_COMPARE(field->text(), typed);
    if (earlier) {
      // Started before Return is pressed, because the question appears while that key is being
      // handled and holds up the dialog until it is answered.
      confirmReplacingWhenAsked(window);
    }
    QVERIFY(shotest::xdo::key("Return"));
    QTRY_VERIFY(dialog.isNull());
    QTRY_COMPARE(window->hintBubble()->isVisible(), true);
    // Nothing but the file itself is left in the folder.
    const QStringList names =
        disk ? disk->names() : QDir(folder).entryList(QDir::Files | QDir::Hidden);
    // Hidden files are listed as well, so a temporary file left by a failed save would show. A
    // failed save over an earlier file must leave that one name, and one without an earlier file
    // must leave none.
    QCOMPARE(names, written || earlier ? QStringList{fileName} : QStringList());
    if (written) {
      QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), picture);
      QCOMPARE(window->hintBubble()->tipText(), QString("Saved"));
    } else {
      QVERIFY(window->hintBubble()->valueText().endsWith(name));
      QFile file(path);
      // After a failure the earlier file must still have its old bytes. Where there was none,
      // opening fails and the empty array equals the empty "before".
      QCOMPARE(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), before);
    }
  }

  // The guide belongs to the board's first pin: tests that ran before pinned on boards of their
  // own, and the first window here is still expected to show it.
  void guideComesWithTheFirstPinOnly() {
    PinBoard board;
    PinWindow* first = pinAndShow(board, pattern({100, 60}), {50, 50});
    QVERIFY(first);
    QVERIFY(first->hintBubble()->isVisible());
    QVERIFY(first->hintBubble()->tipText().startsWith(
        "You can now pin screenshots to your screen, use hotkey Ctrl+T"));
    PinWindow* second = pinAndShow(board, pattern({100, 60}), {300, 50});
    QVERIFY(second);
    QVERIFY(!second->hintBubble()->isVisible());
  }

  void guideSideHasRoomForTheBubble_data() {
    using shotengine::GuideSide;
    QTest::addColumn<QPoint>("button");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<GuideSide>("side");
    const QRect screen(0, 0, 800, 600);
    QTest::newRow("room below") << QPoint(400, 300) << screen << GuideSide::Below;
    // These two rows fix the limit: on a screen 600 high, y 493 leaves 107 pixels below and is
    // enough, while 494 leaves 106 and sends the bubble above. A change of kGuideBubble's height
    // moves this limit.
    QTest::newRow("exactly enough below") << QPoint(400, 493) << screen << GuideSide::Below;
    QTest::newRow("one pixel short below") << QPoint(400, 494) << screen << GuideSide::Above;
    QTest::newRow("bottom edge") << QPoint(400, 590) << screen << GuideSide::Above;
    // With a height of 120 the button at y 60 has too little room both below and above, so the
    // sides are tried. Where these are too narrow as well, the result falls back to Below.
    QTest::newRow("flat screen, room right")
        << QPoint(100, 60) << QRect(0, 0, 800, 120) << GuideSide::Right;
    QTest::newRow("flat screen, room left")
        << QPoint(700, 60) << QRect(0, 0, 800, 120) << GuideSide::Left;
    QTest::newRow("no room anywhere")
        << QPoint(100, 60) << QRect(0, 0, 200, 120) << GuideSide::Below;
    QTest::newRow("second screen left of the first")
        << QPoint(-300, 1000) << QRect(-1280, 0, 1280, 1024) << GuideSide::Above;
  }

  void guideSideHasRoomForTheBubble() {
    QFETCH(QPoint, button);
    QFETCH(QRect, area);
    QFETCH(shotengine::GuideSide, side);
    QCOMPARE(shotengine::guideSide(button, area, shotengine::kGuideBubble), side);
  }

  void pinPlaceIsTheSelectionsLogicalCorner_data() {
    using Screen = shotengine::DesktopLayout::Screen;
    QTest::addColumn<QList<Screen>>("screens");
    QTest::addColumn<QRect>("desktopRect");
    QTest::addColumn<QPoint>("place");
    const Screen primary{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), 1};
    QTest::newRow("one screen") << QList<Screen>{primary} << QRect(120, 90, 50, 40)
                                << QPoint(120, 90);
    QTest::newRow("ratio 2") << QList<Screen>{{QRect(0, 0, 1920, 1080), QRect(0, 0, 960, 540), 2}}
                             << QRect(200, 100, 50, 40) << QPoint(100, 50);
    // The corner's offset within its screen is divided by that screen's ratio and added to the
    // screen's logical corner: (2120 - 1920) / 2 + 1920 = 2020, and 300 / 2 = 150. The selection's
    // size plays no part.
    QTest::newRow("second screen at ratio 2, right")
        << QList<Screen>{primary, {QRect(1920, 0, 2560, 1440), QRect(1920, 0, 1280, 720), 2}}
        << QRect(2120, 300, 10, 10) << QPoint(2020, 150);
    // A fraction is rounded to the nearest pixel: (-1000 + 1920) / 1.5 is 613.33, and -1920 +
    // 613.33 = -1306.67 gives -1307.
    QTest::newRow("second screen at ratio 1.5, left")
        << QList<Screen>{primary, {QRect(-1920, 0, 1920, 1080), QRect(-1920, 0, 1280, 720), 1.5}}
        << QRect(-1000, 300, 10, 10) << QPoint(-1307, 200);
  }

  void pinPlaceIsTheSelectionsLogicalCorner() {
    QFETCH(QList<shotengine::DesktopLayout::Screen>, screens);
    QFETCH(QRect, desktopRect);
    QFETCH(QPoint, place);
    QCOMPARE(shotengine::pinPlace(shotengine::DesktopLayout(screens), desktopRect), place);
  }

  // The title is in the language of the moment, from the window's opening on and after a switch.
  void titleFollowsTheLanguage_data() {
    // The languages travel as int, which QMetaType knows already, and are cast back to the
    // enumeration in the test.
    QTest::addColumn<int>("opened");
    QTest::addColumn<QString>("openedTitle");
    QTest::addColumn<int>("switched");
    QTest::addColumn<QString>("switchedTitle");
    const int english = compkit::TranslationManager::LANGUAGE_ENGLISH;
    const int chinese = compkit::TranslationManager::LANGUAGE_CHINESE;
    QTest::newRow("opened in English, switched to Chinese")
        << english << QString("Screenshot") << chinese << QString("屏幕截图");
    QTest::newRow("opened in Chinese, switched to English")
        << chinese << QString("屏幕截图") << english << QString("Screenshot");
  }

  void titleFollowsTheLanguage() {
    QFETCH(int, opened);
    QFETCH(QString, openedTitle);
    QFETCH(int, switched);
    QFETCH(QString, switchedTitle);
    setLanguage(compkit::TranslationManager::LanguageType(opened));
    PinBoard board;
    PinWindow* window = pinAndShow(board, pattern({80, 60}), {100, 100});
    QVERIFY(window);
    QTRY_COMPARE(xTitle(window->winId()), openedTitle);
    setLanguage(compkit::TranslationManager::LanguageType(switched));
    QTRY_COMPARE(xTitle(window->winId()), switchedTitle);
    // The translation manager is one instance for the whole process, so the language set here
    // would carry over into the tests that follow.
    setLanguage(compkit::TranslationManager::LANGUAGE_ENGLISH);
  }

  void languageChangeSwitchesTextsAtOnce() {
    PinBoard board;
    PinWindow* window = pinAndShow(board, pattern({120, 90}), {100, 100});
    QVERIFY(window);
    QVERIFY(pointerTo({130, 130}));
    // Scrolling gives the bubble the zoom tip, whose translation is checked below, in place of the
    // guide that comes with a board's first pin.
    QVERIFY(shotest::xdo::wheel(1));
    QTRY_VERIFY(window->hintBubble()->isVisible());
    openContextMenu(window);
    shotengine::PinMenu* menu = window->contextMenu();
    QCOMPARE(menu->closeAllAction()->text(), QString("Close all"));

    setLanguage(compkit::TranslationManager::LANGUAGE_CHINESE);
    // Compared without retries: the texts have to be new when the call that sets the language
    // returns, even in a menu that is open at that moment.
    QCOMPARE(menu->zoomAction()->text(), QString("缩放"));
    QCOMPARE(menu->opacityAction()->text(), QString("不透明度"));
    QCOMPARE(menu->copyAction()->text(), QString("复制"));
    QCOMPARE(menu->saveAsAction()->text(), QString("另存为"));
    QCOMPARE(menu->closeAction()->text(), QString("关闭"));
    QCOMPARE(menu->closeAllAction()->text(), QString("全部关闭"));
    QCOMPARE(window->hintBubble()->tipText(), QString("滚轮可调整缩放大小"));
    QCOMPARE(window->toolTip(),
             QString("滚轮可调整缩放大小\nCtrl+滚轮可调整透明度\n双击可以关闭图片"));

    setLanguage(compkit::TranslationManager::LANGUAGE_ENGLISH);
    QCOMPARE(menu->closeAllAction()->text(), QString("Close all"));
    QCOMPARE(menu->copyAction()->text(), QString("Copy"));
    QCOMPARE(window->toolTip(), QString("Scroll to adjust zoom\nCtrl+scroll to adjust opacity\n"
                                        "Double click to close pinned image"));
    menu->close();
  }
};

// The macro calls initMain before it creates the QApplication, which lets the process settings
// take effect ahead of it. The moc file is included below because a class with Q_OBJECT is defined
// in this source file and not in a header.
QTEST_MAIN(PinTest)
#include "pin_test.moc"
