// The long capture through the shipped engine in this process under Xvfb: a window of this test
// shows the known tall page between a fixed header and footer, the editor opens as for the
// "capture" command of type "2", xdotool selects the page's region, presses L (or the toolbar
// button) and scrolls the page with real wheel clicks; Enter writes the stitched picture, which
// must be the header, the whole page and the footer pixel for pixel. E opens the stitched
// picture in the editor instead, where a mark is drawn after scrolling its view. Positions given
// to xdotool are X pixels, the device pixels of the frozen picture whatever the scale factor.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <QPainter>

#include "ScreenshotManager.h"
#include "compkit/translationmanager.h"
#include "imagecompare.h"
#include "marks/mark.h"
#include "marks/mosaicjitter.h"
#include "marks/tooltable.h"
#include "processsettings.h"
#include "tallpagewindow.h"
#include "widgets.h"
#include "xdo.h"

using namespace shotest;

namespace {

constexpr int kPageWidth = 600;
constexpr int kViewHeight = 360;
// Wheel notches per scroll, down (negative) or up (positive), repeated until the end is passed.
const int kNotches[] = {-3, -5, 2, -4, -5, 3, -2, -5};
constexpr int kStepsBeforeTheScreenshot = 12;

struct Result {
  int code;
  QString path;
  QJsonObject extra;
};

compkit::TranslationManager* translations() {
  return compkit::TranslationManager::GetInstance();
}

QWidget* panel() {
  return visibleWidget("shotengine::LongCapturePanel");
}

QString panelText(const char* name) {
  const QWidget* at = panel();
  const QLabel* label = at ? at->findChild<QLabel*>(QLatin1String(name)) : nullptr;
  return label ? label->text() : QString();
}

// Writes the written and the expected picture beside each other for a look at a failure.
QString savedForALook(const QImage& written, const QImage& expected) {
  const QString directory = QDir::temp().filePath(QStringLiteral("longcapture_test"));
  QDir().mkpath(directory);
  written.save(directory + QStringLiteral("/written.png"));
  expected.save(directory + QStringLiteral("/expected.png"));
  return directory;
}

// A frameless window at the screen's top-left corner with a Qt list view: a few distinct
// messages, then many equal ones (rows of equal height and equal text, which scroll by whole rows
// so that every view of them is the same), then a few distinct ones again. Nothing in it takes
// the focus, a selection or a hover look, so that it shows the same on the screen and off it.
class EqualRowsList : public QListWidget {
 public:
  EqualRowsList() {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    setFrameShape(QFrame::NoFrame);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAttribute(Qt::WA_Hover, false);
    for (int i = 0; i < 10; ++i) {
      addItem(QStringLiteral("Heading %1: the messages of day %2").arg(i).arg(i * 7 + 3));
    }
    for (int i = 0; i < 60; ++i) {
      addItem(QStringLiteral("The same message, sent again"));
    }
    for (int i = 0; i < 6; ++i) {
      addItem(QStringLiteral("Reply %1 at %2:%3").arg(i).arg(10 + i).arg(i * 11));
    }
    resize(360, 300);
    move(QGuiApplication::primaryScreen()->geometry().topLeft());
  }

  // The view's rows in device pixels on the screen, without the scroll bar.
  QRect deviceRegion() const {
    const qreal ratio = devicePixelRatioF();
    const QRect view(viewport()->mapToGlobal(QPoint()), viewport()->size());
    return QRect(view.topLeft() * ratio, view.size() * ratio);
  }
  int rowHeight() const { return sizeHintForRow(0) * int(devicePixelRatioF()); }
  // Every row of the list drawn off the screen at once, with the view's background below the
  // last as the view shows it scrolled to its end: what a long capture of the whole view holds.
  QImage allRows() const {
    EqualRowsList whole;
    whole.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    whole.resize(viewport()->width(),
                 viewport()->height() + verticalScrollBar()->maximum() * sizeHintForRow(0));
    return whole.grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
};

}  // namespace

class LongCaptureTest : public QObject {
  Q_OBJECT

 public:
  // The engine's widgets run in this process as they run in snapHost's.
  static void initMain() { applyProcessSettings(); }

 private:
  ScreenshotManager* engine = ScreenshotManager::getInstance();
  std::unique_ptr<TallPageWindow> window;
  QTemporaryDir dir;
  QList<Result> results;

  int scale() const { return window->page().scale(); }
  QScrollBar* bar() const { return window->scrollArea()->verticalScrollBar(); }

  // Opens the editor as a "capture" of type "2" does (with `savePath`, where Save writes a
  // copy) and selects the tall page's region.
  bool selectThePage(const QString& path, const QString& savePath = QString()) {
    return selectTheRegion(window->deviceRegion(), path, savePath);
  }

  bool selectTheRegion(const QRect& region,
                       const QString& path,
                       const QString& savePath = QString()) {
    const bool started = engine->start(
        [this](int code, int, std::wstring written, QJsonObject extra) {
          results << Result{code, QString::fromStdWString(written), extra};
        },
        7, path.toStdWString(), "2", savePath.toStdWString(), L"session", 0);
    if (!started || !QTest::qWaitFor([] { return editorWindow() != nullptr; }, 20000)) {
      qWarning() << "no editor window";
      return false;
    }
    if (!waitForKeyboard(editorWindow(), 20000)) {
      qWarning() << "the editor never took the keyboard";
      return false;
    }
    return xdo::drag(region.topLeft(), region.bottomRight() + QPoint(1, 1)) &&
           QTest::qWaitFor([] { return toolbar() != nullptr; }, 20000);
  }

  // Waits until the scrolling mode shows: the editor's windows gone, the panel with the
  // keyboard and the first frame stitched.
  bool scrollingModeShows() { return scrollingModeShows(window->deviceRegion().size()); }

  bool scrollingModeShows(const QSize& first) {
    return QTest::qWaitFor(
               [&] {
                 return !editorWindow() && panel() &&
                        panelText("longCaptureSize") ==
                            QStringLiteral("%1 × %2 px").arg(first.width()).arg(first.height());
               },
               20000) &&
           waitForKeyboard(panel(), 20000);
  }

  // With the environment variable `variable` set, the screen goes there once it has settled: a
  // picture of the panel during a long capture, or of its picture being edited, for the
  // documentation.
  void saveTheScreen(const char* variable) {
    const QString path = qEnvironmentVariable(variable);
    if (path.isEmpty()) {
      return;
    }
    QImage last;
    QVERIFY(QTest::qWaitFor(
        [&] {
          const QImage now = grabScreen();
          const bool settled = now == last;
          last = now;
          return settled;
        },
        20000));
    QVERIFY(last.save(path));
  }

  // The height of the picture that holds the page down to its rows in view now.
  int heightTo(int bottomRow) const {
    return (TallPage::kHeaderHeight + TallPage::kFooterHeight) * scale() + bottomRow;
  }

  // In the scrolling mode: turns the wheel down over the page and waits until the panel shows
  // the picture grown by the rows that came into view.
  bool scrollThePageDown(int notches) {
    const QRect view = window->scrollArea()->viewport()->geometry();
    const int notchRows = QApplication::wheelScrollLines() * bar()->singleStep();
    const int after = std::min(bar()->value() + notches * notchRows, bar()->maximum());
    const int width = window->deviceRegion().width();
    return xdo::moveTo((view.center() + window->scrollArea()->pos()) * scale()) &&
           xdo::wheel(-notches) &&
           QTest::qWaitFor([&] { return bar()->value() == after; }, 20000) &&
           window->waitUntilShown() &&
           QTest::qWaitFor(
               [&] {
                 const int height = heightTo(window->scrolledRows() + kViewHeight * scale());
                 return panelText("longCaptureSize") ==
                        QStringLiteral("%1 × %2 px").arg(width).arg(height);
               },
               20000);
  }

  // Esc ends the capture as cancelled: nothing is written to `path` and the windows go.
  void escCancels(const QString& path) {
    QVERIFY(xdo::key("Escape"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureCancelled));
    QCOMPARE(results[0].extra, (QJsonObject{{"error", "cancelled"}}));
    QVERIFY(!QFile::exists(path));
    QTRY_VERIFY_WITH_TIMEOUT(!panel() && !editorWindow(), 20000);
  }

  // The one result is a Done of a long capture of the page's region, `expected` is written to
  // `path`, and the engine's windows are gone.
  void verifyWrittenLong(const QString& path, const QImage& expected) {
    const QRect region = window->deviceRegion();
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    QCOMPARE(results[0].path, path);
    QCOMPARE(results[0].extra, (QJsonObject{{"width", expected.width()},
                                            {"height", expected.height()},
                                            {"long", true},
                                            {"x", region.x()},
                                            {"y", region.y()}}));
    const QImage written = readRgb(path);
    if (written != expected) {
      QFAIL(qPrintable(describeDifference(written, expected) + QStringLiteral("; in ") +
                       savedForALook(written, expected)));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!panel() && !editorWindow(), 20000);
  }

  // Waits until the stitched picture shows in the editor, with the keyboard, and returns the
  // scroll bar of its view.
  QScrollBar* editedPictureShows() {
    QScrollBar* scroll = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
          QWidget* view = editorWindow();
          scroll = view ? view->findChild<QScrollBar*>(QStringLiteral("tallScrollBar")) : nullptr;
          return !panel() && view && scroll && toolbar();
        },
        20000);
    return shown && waitForKeyboard(editorWindow(), 20000) ? scroll : nullptr;
  }

 private slots:
  void initTestCase() {
    translations()->LoadBusinessTranslation(QStringLiteral(":/translation/translation.xml"));
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_ENGLISH);
    QVERIFY(dir.isValid());
    window = std::make_unique<TallPageWindow>(kPageWidth, kViewHeight);
    QVERIFY(window->showAndWait());
  }

  void init() {
    results.clear();
    bar()->setValue(0);
    QVERIFY(window->waitUntilShown());
  }

  void cleanup() {
    // A failed test must not leave its capture to the next one.
    if (editorWindow() || panel()) {
      engine->exit();
      QTRY_VERIFY_WITH_TIMEOUT(!editorWindow() && !panel(), 20000);
    }
  }

  void wheelScrollingAndEnterWriteTheWholePage() {
    const QString path = dir.filePath(QStringLiteral("长图.png"));
    QVERIFY(selectThePage(path));
    QVERIFY(xdo::key("l"));
    QVERIFY(scrollingModeShows());
    const QRect region = window->deviceRegion();
    const QRect panelPlace(panel()->geometry().topLeft() * scale(),
                           panel()->geometry().size() * scale());
    QVERIFY2(!panelPlace.intersects(region), "the panel lies beside the region");

    const QRect view = window->scrollArea()->viewport()->geometry();
    QVERIFY(xdo::moveTo((view.center() + window->scrollArea()->pos()) * scale()));
    const int notchRows = QApplication::wheelScrollLines() * bar()->singleStep();
    int bottom = kViewHeight * scale();  // of the page rows in the picture
    int steps = 0;
    for (bool pastTheEnd = false; !pastTheEnd; ++steps) {
      const int notches = kNotches[steps % std::size(kNotches)];
      const int before = bar()->value();
      const int after = std::clamp(before - notches * notchRows, 0, bar()->maximum());
      pastTheEnd = before == bar()->maximum() && notches < 0;
      QVERIFY(xdo::wheel(notches));
      QTRY_COMPARE_WITH_TIMEOUT(bar()->value(), after, 20000);
      QVERIFY(window->waitUntilShown());
      bottom = std::max(bottom, window->scrolledRows() + kViewHeight * scale());
      // The session grabs on its own; the panel tells when the new rows are in.
      const QString size = QStringLiteral("%1 × %2 px").arg(region.width()).arg(heightTo(bottom));
      QTRY_COMPARE_WITH_TIMEOUT(panelText("longCaptureSize"), size, 20000);
      if (steps == kStepsBeforeTheScreenshot) {
        saveTheScreen("LONGCAPTURE_SCREENSHOT");
      }
    }
    QVERIFY2(steps > 20, "the page is scrolled through in many steps");
    QCOMPARE(panelText("longCaptureNotice"),
             QStringLiteral("Scroll inside the region: the picture grows"));
    QVERIFY(!QFile::exists(path));

    QVERIFY(xdo::key("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    const QImage expected = window->stitchedTo(window->scrolledRows());
    QCOMPARE(expected.height(), heightTo(TallPage::kHeight * scale()));
    verifyWrittenLong(path, expected);
  }

  // A Qt list of equal rows that scroll by whole rows: every view inside them is the same, and
  // only the wheel steps turned over it tell how far it moved. Scrolled notch by notch, then at
  // seven notches a second, every row is in the picture once.
  void aListOfEqualRowsIsWrittenRowByRow() {
    EqualRowsList list;
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.raise();
    const QRect region = list.deviceRegion();
    const QImage expected = list.allRows();
    QVERIFY(QTest::qWaitFor(
        [&] {
          return grabScreen().copy(region) == expected.copy(0, 0, region.width(), region.height());
        },
        20000));
    const QString path = dir.filePath(QStringLiteral("list.png"));
    QVERIFY(selectTheRegion(region, path));
    QVERIFY(xdo::key("l"));
    QVERIFY(scrollingModeShows(region.size()));
    QVERIFY(xdo::moveTo(region.center()));
    QScrollBar* scroll = list.verticalScrollBar();
    const auto heightShown = [&] {
      return QStringLiteral("%1 × %2 px")
          .arg(region.width())
          .arg(region.height() + scroll->value() * list.rowHeight());
    };
    // Notch by notch over the distinct messages, each waited for.
    for (int notch = 0; notch < 3; ++notch) {
      const int after = scroll->value() + QApplication::wheelScrollLines();
      QVERIFY(xdo::wheel(-1));
      QTRY_COMPARE_WITH_TIMEOUT(scroll->value(), after, 20000);
      QTRY_COMPARE_WITH_TIMEOUT(panelText("longCaptureSize"), heightShown(), 20000);
    }
    // Seven notches a second, twice over, down to the end.
    for (int run = 0; run < 2; ++run) {
      const int after =
          std::min(scroll->value() + 12 * QApplication::wheelScrollLines(), scroll->maximum());
      QVERIFY(xdo::run({"click", "--repeat", "12", "--delay", "143", "5"}));
      QTRY_COMPARE_WITH_TIMEOUT(scroll->value(), after, 20000);
      QTRY_COMPARE_WITH_TIMEOUT(panelText("longCaptureSize"), heightShown(), 20000);
    }
    QCOMPARE(scroll->value(), scroll->maximum());
    QVERIFY(xdo::key("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    const QImage written = readRgb(path);
    if (written != expected) {
      QFAIL(qPrintable(describeDifference(written, expected) + QStringLiteral("; in ") +
                       savedForALook(written, expected)));
    }
  }

  // A region with no room for the panel beside it: a window as large as the screen picked by a
  // click (as a maximized one is), and a region dragged with too little room on every side. The
  // panel lies over the region and the ring inside its edge or around it, and neither is in any
  // frame: the picture is the page, every row once, pixel for pixel.
  void aRegionWithNoRoomBesideItLeavesThePanelOut_data() {
    QTest::addColumn<int>("margin");
    QTest::newRow("a window as large as the screen, picked by a click") << 0;
    QTest::newRow("a region with no room on any side, dragged") << 40;
  }

  void aRegionWithNoRoomBesideItLeavesThePanelOut() {
    QFETCH(int, margin);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int scrollBar = QScrollBar(Qt::Vertical).sizeHint().width();
    TallPageWindow whole(
        screen.width() - 2 * margin - scrollBar,
        screen.height() - 2 * margin - TallPage::kHeaderHeight - TallPage::kFooterHeight);
    whole.move(screen.topLeft() + QPoint(margin, margin));
    QVERIFY(whole.showAndWait());
    const int scale = whole.page().scale();
    const QRect page = whole.deviceRegion();
    const QString path = dir.filePath(QStringLiteral("no room.png"));
    // A click picks the whole window, its scroll bar too.
    const QRect region =
        margin == 0 ? QRect(screen.topLeft() * scale, screen.size() * scale) : page;
    if (margin == 0) {
      QVERIFY(engine->start(
          [this](int code, int, std::wstring written, QJsonObject extra) {
            results << Result{code, QString::fromStdWString(written), extra};
          },
          7, path.toStdWString(), "2", std::wstring(), L"session", 0));
      QVERIFY(QTest::qWaitFor([] { return editorWindow() != nullptr; }, 20000));
      QVERIFY(waitForKeyboard(editorWindow(), 20000));
      QVERIFY(xdo::moveTo(page.center()));
      QVERIFY(xdo::click(page.center()));
      QTRY_VERIFY_WITH_TIMEOUT(toolbar() != nullptr, 20000);
    } else {
      QVERIFY(selectTheRegion(region, path));
    }
    QVERIFY(xdo::key("l"));
    QVERIFY(scrollingModeShows(region.size()));
    const QRect panelPlace(panel()->geometry().topLeft() * scale,
                           panel()->geometry().size() * scale);
    QVERIFY2(panelPlace.intersects(page), "nothing else fits: the panel lies over the page");

    QScrollBar* scroll = whole.scrollArea()->verticalScrollBar();
    QVERIFY(xdo::moveTo(page.center()));
    for (int turn = 0; turn < 4; ++turn) {
      const int after =
          std::min(scroll->value() + 5 * QApplication::wheelScrollLines() * scroll->singleStep(),
                   scroll->maximum());
      QVERIFY(xdo::wheel(-5));
      QTRY_COMPARE_WITH_TIMEOUT(scroll->value(), after, 20000);
      // The panel and the ring cover part of the page on the screen: the panel tells when the
      // new rows are in.
      const QString size = QStringLiteral("%1 × %2 px")
                               .arg(region.width())
                               .arg(region.height() + whole.scrolledRows());
      QTRY_COMPARE_WITH_TIMEOUT(panelText("longCaptureSize"), size, 20000);
    }
    QVERIFY(xdo::key("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    // The page's columns, without the scroll bar a click takes in.
    const QImage written =
        readRgb(path).copy(0, 0, page.width(), region.height() + whole.scrolledRows());
    const QImage expected =
        whole.stitchedTo(whole.scrolledRows()).convertToFormat(QImage::Format_RGB32);
    if (written != expected) {
      QFAIL(qPrintable(describeDifference(written, expected) + QStringLiteral("; in ") +
                       savedForALook(written, expected)));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!panel() && !editorWindow(), 20000);
  }

  // The panel's automatic scrolling turns the wheel over the region until the page's end.
  void automaticScrollingWritesTheWholePage() {
    const QString path = dir.filePath(QStringLiteral("automatic.png"));
    QVERIFY(selectThePage(path));
    QVERIFY(xdo::key("l"));
    QVERIFY(scrollingModeShows());
    QAbstractButton* automatic =
        panel()->findChild<QAbstractButton*>(QStringLiteral("longCaptureAuto"));
    QVERIFY(automatic);
    QTRY_VERIFY_WITH_TIMEOUT(automatic->isEnabled(), 20000);
    QVERIFY(xdo::click(devicePosition(automatic)));
    QTRY_VERIFY_WITH_TIMEOUT(!automatic->isEnabled(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(panelText("longCaptureNotice"),
                              QStringLiteral("The end: the content moves no more"), 300000);
    QVERIFY(automatic->isEnabled());
    QCOMPARE(bar()->value(), bar()->maximum());
    QVERIFY(panel()->isActiveWindow());

    QVERIFY(xdo::key("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    const QImage expected = window->stitchedTo(window->scrolledRows());
    QCOMPARE(expected.height(), heightTo(TallPage::kHeight * scale()));
    verifyWrittenLong(path, expected);
  }

  // The toolbar's button, named in the language chosen, starts it too; Esc ends it cancelled.
  void theButtonStartsItAndEscCancels() {
    const QString path = dir.filePath(QStringLiteral("cancelled.png"));
    QVERIFY(selectThePage(path));
    QVERIFY(toolbarButtonWithTip(QStringLiteral("Long screenshot(L)")));
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_CHINESE);
    QAbstractButton* button = toolbarButtonWithTip(QStringLiteral("长截图(L)"));
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_ENGLISH);
    QVERIFY(button);
    QVERIFY(xdo::click(devicePosition(button)));
    QVERIFY(scrollingModeShows());
    escCancels(path);
  }

  // E opens the stitched picture in the editor: its view scrolls with the plain wheel, even with
  // a tool in hand, and with its scroll bar; a rectangle is drawn low in the picture, and Enter
  // writes the picture with exactly that mark, still as a long capture.
  void anEditedPictureIsWrittenWithItsMark() {
    const QString path = dir.filePath(QStringLiteral("edited.png"));
    QVERIFY(selectThePage(path));
    QVERIFY(xdo::key("l"));
    QVERIFY(scrollingModeShows());
    for (int i = 0; i < 3; ++i) {
      QVERIFY(scrollThePageDown(5));
    }
    QImage expected =
        window->stitchedTo(window->scrolledRows()).convertToFormat(QImage::Format_RGB32);

    QVERIFY(xdo::key("e"));
    QScrollBar* scroll = editedPictureShows();
    QVERIFY(scroll);
    // The view shows a band of the picture, which it scrolls through from the top.
    const int viewRows = scroll->pageStep();
    QCOMPARE(scroll->value(), 0);
    QCOMPARE(scroll->maximum() + viewRows, expected.height());
    QVERIFY(viewRows < expected.height());
    QVERIFY(scroll->isVisible());
    // The view's band: at the region's columns, at the scroll bar's rows.
    const QRect region = window->deviceRegion();
    const QPoint corner(region.x(), scroll->geometry().top() * scale());
    QCOMPARE(scroll->geometry().height() * scale(), viewRows);

    QVERIFY(xdo::key("r"));
    QVERIFY(xdo::moveTo(corner + QPoint(region.width() / 2, viewRows / 2)));
    QVERIFY(xdo::wheel(-3));
    const int wheeled = std::min(3 * 120 * scale(), scroll->maximum());
    QTRY_COMPARE_WITH_TIMEOUT(scroll->value(), wheeled, 20000);
    QVERIFY(wheeled > 0 && wheeled < scroll->maximum());
    // A click on the scroll bar's track below its handle moves the view further down.
    QVERIFY(xdo::click(scroll->mapToGlobal(QPoint(scroll->width() / 2, scroll->height() - 4)) *
                       scale()));
    QTRY_VERIFY_WITH_TIMEOUT(scroll->value() > wheeled, 20000);
    const int offset = scroll->value();

    const QPoint from = corner + QPoint(40 * scale(), viewRows - 150 * scale());
    const QPoint to = corner + QPoint(240 * scale(), viewRows - 60 * scale());
    QVERIFY(xdo::drag(from, to));
    QTRY_VERIFY_WITH_TIMEOUT(toolbar(), 20000);
    saveTheScreen("LONGCAPTURE_EDIT_SCREENSHOT");
    QVERIFY(xdo::key("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);

    // The same mark in the picture's pixels, drawn as the editor draws it.
    const QPoint shift = QPoint(0, offset) - corner;
    std::unique_ptr<shotengine::Mark> mark = shotengine::createMark(
        shotengine::ToolKind::Rectangle, shotengine::defaultStyle(shotengine::ToolKind::Rectangle),
        expected, shotengine::MosaicJitter(1));
    mark->press(from + shift);
    mark->move(to + shift, Qt::NoModifier);
    mark->release(to + shift);
    {
      QPainter painter(&expected);
      painter.setClipRect(expected.rect());
      mark->paint(painter);
    }
    QVERIFY2((to + shift).y() > region.height(), "the mark lies below the first frame's rows");
    verifyWrittenLong(path, expected);
  }

  // Save in the edited picture writes it and its copy, as a long capture; pinning and reading
  // its text are not offered there.
  void saveInTheEditedPictureWritesItAndItsCopy() {
    const QString path = dir.filePath(QStringLiteral("saved.png"));
    const QString copy = dir.filePath(QStringLiteral("copy of the long one.png"));
    QVERIFY(selectThePage(path, copy));
    QVERIFY(xdo::key("l"));
    QVERIFY(scrollingModeShows());
    QVERIFY(scrollThePageDown(4));
    const QImage expected =
        window->stitchedTo(window->scrolledRows()).convertToFormat(QImage::Format_RGB32);
    QVERIFY(xdo::key("e"));
    QVERIFY(editedPictureShows());
    for (const char* hidden : {"Pin to screen(Ctrl+T)", "Long screenshot(L)"}) {
      const QAbstractButton* button = toolbarButtonWithTip(QLatin1String(hidden));
      QVERIFY2(button && !button->isVisible(), hidden);
    }
    QVERIFY(toolbarButtonWithTip(QStringLiteral("Save"))->isVisible());
    // Ctrl+T and X are not taken; Ctrl+S after them is.
    QVERIFY(xdo::key("ctrl+t"));
    QVERIFY(xdo::key("x"));
    QVERIFY(xdo::key("ctrl+s"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    QCOMPARE(results[0].extra, (QJsonObject{{"width", expected.width()},
                                            {"height", expected.height()},
                                            {"long", true},
                                            {"x", window->deviceRegion().x()},
                                            {"y", window->deviceRegion().y()},
                                            {"savepath", copy}}));
    for (const QString& written : {path, copy}) {
      const QImage image = readRgb(written);
      QVERIFY2(image == expected,
               qPrintable(written + QStringLiteral(": ") + describeDifference(image, expected)));
    }
  }

  // The panel's Edit button (named in the language chosen) opens the picture too; Esc there
  // ends the capture as cancelled, with nothing written.
  void escInTheEditedPictureCancels() {
    const QString path = dir.filePath(QStringLiteral("edit cancelled.png"));
    QVERIFY(selectThePage(path));
    QVERIFY(xdo::key("l"));
    QVERIFY(scrollingModeShows());
    auto* edit = panel()->findChild<QAbstractButton*>(QStringLiteral("longCaptureEdit"));
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("Edit(E)"));
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_CHINESE);
    const QString chinese = edit->text();
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_ENGLISH);
    QCOMPARE(chinese, QStringLiteral("编辑(E)"));
    QVERIFY(xdo::click(devicePosition(edit)));
    QVERIFY(editedPictureShows());
    escCancels(path);
  }

  // Marks stay on the frozen region: L is refused while it has some, and taken once they are
  // undone.
  void aRegionWithMarksTakesNoLongCapture() {
    const QString path = dir.filePath(QStringLiteral("marked.png"));
    QVERIFY(selectThePage(path));
    QAbstractButton* longButton = toolbarButtonWithTip(QStringLiteral("Long screenshot(L)"));
    QVERIFY(longButton);
    QVERIFY(longButton->isEnabled());
    const QRect region = window->deviceRegion();
    QVERIFY(xdo::key("r"));
    QVERIFY(xdo::drag(region.center(), region.center() + QPoint(80, 60)));
    // The toolbar is hidden while the mark is drawn and shows again once the release is taken.
    QAbstractButton* undo = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((undo = toolbarButtonWithTip(QStringLiteral("Undo(Ctrl+Z)"))) &&
                                 undo->isEnabled() && !longButton->isEnabled(),
                             20000);
    // Keys are taken in order: once the undo has shown, L before it has been refused.
    QVERIFY(xdo::key("l"));
    QVERIFY(xdo::key("ctrl+z"));
    QTRY_VERIFY_WITH_TIMEOUT(!undo->isEnabled(), 20000);
    QVERIFY(editorWindow());
    QVERIFY(!panel());
    QVERIFY(longButton->isEnabled());
    QVERIFY(xdo::key("l"));
    QVERIFY(scrollingModeShows());
    QVERIFY(xdo::key("Escape"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureCancelled));
  }

  // The panel's own Done writes what was captured so far, without a scroll.
  void doneWithoutAScrollWritesTheRegion() {
    const QString path = dir.filePath(QStringLiteral("one frame.png"));
    QVERIFY(selectThePage(path));
    QVERIFY(xdo::key("l"));
    QVERIFY(scrollingModeShows());
    QAbstractButton* done = panel()->findChild<QAbstractButton*>(QStringLiteral("longCaptureDone"));
    QVERIFY(done);
    QVERIFY(xdo::click(devicePosition(done)));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    verifyWrittenLong(path, window->frameAt(0));
  }
};

QTEST_MAIN(LongCaptureTest)
#include "longcapture_test.moc"
