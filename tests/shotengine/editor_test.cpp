// The shipped engine in this process under Xvfb: a window of this test shows a known pattern,
// xdotool moves the real pointer and presses real keys, and what the engine writes is compared
// with the pattern pixel by pixel. Positions given to xdotool are X pixels, which are the device
// pixels of the frozen picture whatever the scale factor.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>

#include "ScreenshotManager.h"
#include "compkit/translationmanager.h"
#include "core/editortexts.h"
#include "editor/editortoolbar.h"
#include "imagecompare.h"
#include "marks/mark.h"
#include "marks/mosaicjitter.h"
#include "marks/textmark.h"
#include "marks/tooltable.h"
#include "patternwindow.h"
#include "processsettings.h"
#include "widgets.h"
#include "xclip.h"
#include "xdo.h"

using namespace shotest;
using shotengine::ToolKind;
using shotengine::ToolStyle;

Q_DECLARE_METATYPE(shotengine::ToolStyle)

namespace {

struct Result {
  int code;
  int socketHandle;
  QString path;
  QJsonObject extra;
};

compkit::TranslationManager* translations() {
  return compkit::TranslationManager::GetInstance();
}

// The toolbar's button whose tooltip is the table's text of `key`.
QAbstractButton* toolbarButton(const char* key) {
  return toolbarButtonWithTip(translations()->GetTranslation(QLatin1String(key)));
}

// The toolbar's button with the engine's own tooltip `key`.
QAbstractButton* ownToolbarButton(const char* key) {
  return toolbarButtonWithTip(shotengine::editorText(key));
}

// The toolbar's colour chip of `colour`.
QAbstractButton* swatch(const QColor& colour) {
  QWidget* bar = toolbar();
  for (QAbstractButton* button :
       bar ? bar->findChildren<QAbstractButton*>() : QList<QAbstractButton*>()) {
    if (button->isVisible() && button->accessibleName() == colour.name()) {
      return button;
    }
  }
  return nullptr;
}

// The colour chooser as it shows; nullptr while it does not.
QWidget* colourChooser() {
  return visibleWidget("shotengine::ColourChooser");
}

// A child of the shown chooser: its hex field, its message, its button with tooltip `tip`.
template <typename Child>
Child* chooserChild(const std::function<bool(Child*)>& which = [](Child*) { return true; }) {
  QWidget* chooser = colourChooser();
  for (Child* child : chooser ? chooser->findChildren<Child*>() : QList<Child*>()) {
    if (which(child)) {
      return child;
    }
  }
  return nullptr;
}

QAbstractButton* chooserButton(const QString& tip) {
  return chooserChild<QAbstractButton>([&](QAbstractButton* b) { return b->toolTip() == tip; });
}

}  // namespace

class EditorTest : public QObject {
  Q_OBJECT

 public:
  // The engine's widgets run in this process as they run in snapHost's.
  static void initMain() { applyProcessSettings(); }

 private:
  ScreenshotManager* engine = ScreenshotManager::getInstance();
  std::unique_ptr<PatternWindow> pattern;
  QTemporaryDir dir;
  QList<Result> results;

  ScreenshotManager::Callback recorder() {
    return [this](int code, int handle, std::wstring path, QJsonObject extra) {
      results << Result{code, handle, QString::fromStdWString(path), extra};
    };
  }

  bool start(const std::string& type,
             int handle,
             const QString& path,
             const QString& savePath = QString()) {
    return engine->start(recorder(), handle, path.toStdWString(), type, savePath.toStdWString(),
                         L"session", 0);
  }

  // Starts an editor capture and waits until its window shows the dimmed picture and has the
  // keyboard.
  bool openEditor(int handle, const QString& path, const QString& savePath = QString()) {
    if (!start("2", handle, path, savePath)) {
      return false;
    }
    if (!QTest::qWaitFor([] { return editorWindow() != nullptr; }, 20000)) {
      qWarning() << "no editor window";
      return false;
    }
    if (!QTest::qWaitFor([this] { return grabScreen() != pattern->picture(); }, 20000)) {
      qWarning() << "the editor never showed";
      return false;
    }
    return waitForKeyboard(editorWindow(), 20000);
  }

  QRect dragRegion(const QPoint& from, const QPoint& to) {
    if (!xdo::drag(from, to) || !QTest::qWaitFor([] { return toolbar() != nullptr; }, 20000)) {
      return QRect();
    }
    return QRect(QPoint(qMin(from.x(), to.x()), qMin(from.y(), to.y())),
                 QPoint(qMax(from.x(), to.x()) - 1, qMax(from.y(), to.y()) - 1));
  }

  QString historyPath() const { return dir.filePath(QStringLiteral("history.json")); }

  // The editor is gone and the screen shows the pattern again. What an editor uncovers keeps its
  // last pixels until this process's pattern window repaints it, in a later pass of the event
  // loop; an editor opened at once would freeze the earlier one's dimmed leftovers.
  bool editorGoneFromTheScreen() const {
    return QTest::qWaitFor(
        [this] { return editorWindow() == nullptr && grabScreen() == pattern->picture(); }, 20000);
  }

  QImage expected(const QRect& rect) const { return pattern->picture().copy(rect); }

  // Ends the open editor with Enter and returns the single result's PNG.
  QImage finishWithEnter(const QString& path) {
    results.clear();
    if (!xdo::key("Return") || !QTest::qWaitFor([this] { return !results.isEmpty(); }, 20000) ||
        results[0].code != ScreenshotManager::CaptureDone) {
      return QImage();
    }
    return readRgb(path);
  }

  // Runs `act` on the save dialog once it shows and has the keyboard. The dialog runs its own
  // event loop inside the input that opened it, so the test acts from a timer meanwhile.
  void whenDialogOpens(std::function<void(QFileDialog*)> act) {
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [poll, act] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog && dialog->isActiveWindow()) {
        poll->deleteLater();
        poll->stop();
        act(dialog);
      }
    });
    poll->start(50);
  }

  // Waits until the editor holds a finished mark: its toolbar is back and offers undo.
  bool markKept() {
    return QTest::qWaitFor(
        [] {
          const QAbstractButton* undo = toolbarButton("TRANS_SCREENSHOT_UNDO");
          return undo && undo->isEnabled();
        },
        20000);
  }

  // The region of the screen once it has changed from the pattern and stopped changing.
  QImage settledScreen(const QRect& region) {
    QImage last;
    // On a time-out the last grab is returned and the caller's checks tell what is wrong.
    (void)QTest::qWaitFor(
        [&] {
          const QImage now = grabScreen().copy(region);
          const bool settled = now == last && now != expected(region);
          last = now;
          return settled;
        },
        20000);
    return last;
  }

  // The region of the pattern as a capture holds it with `paint` done on the picture.
  QImage expectedWith(const QRect& region, const std::function<void(QPainter&)>& paint) const {
    QImage picture = pattern->picture().convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setClipRect(region);
    paint(painter);
    painter.end();
    return picture.copy(region);
  }

  // A mark of `kind` drawn from `from` to `to` in `style`.
  std::unique_ptr<shotengine::Mark> markFrom(
      ToolKind kind,
      const ToolStyle& style,
      const QPoint& from,
      const QPoint& to,
      Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    auto mark =
        shotengine::createMark(kind, style, pattern->picture(), shotengine::MosaicJitter(1));
    mark->press(from);
    mark->move(to, modifiers);
    mark->release(to);
    return mark;
  }

  // The region with such a mark.
  QImage expectedWithMark(const QRect& region,
                          ToolKind kind,
                          const ToolStyle& style,
                          const QPoint& from,
                          const QPoint& to,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    const auto mark = markFrom(kind, style, from, to, modifiers);
    return expectedWith(region, [&](QPainter& painter) { mark->paint(painter); });
  }

  // The region with `typed` as a text mark at `at` in the text tool's first style.
  QImage expectedWithText(const QRect& region, const QPoint& at, const QString& typed) const {
    shotengine::TextMark text(shotengine::defaultStyle(ToolKind::Text));
    text.setTopLeft(at);
    text.setText(typed);
    return expectedWith(region, [&](QPainter& painter) { text.paint(painter); });
  }

  // Waits until the region of the screen shows `picture`, as the editor repaints.
  bool screenShows(const QRect& region, const QImage& picture) {
    return QTest::qWaitFor([&] { return grabScreen().copy(region) == picture; }, 20000);
  }

  // Waits until the screen shows `picture` (of the region's size) inside the region's handles,
  // which overlap its edges.
  bool insideShows(const QRect& region, const QImage& picture) {
    const QRect inner = region.adjusted(12, 12, -12, -12);
    return screenShows(inner, picture.copy(inner.translated(-region.topLeft())));
  }

 private slots:
  void initTestCase() {
    translations()->LoadBusinessTranslation(QStringLiteral(":/translation/translation.xml"));
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_CHINESE);
    QVERIFY(dir.isValid());
    // As snapHost does, the engine is given a file for the regions of past captures.
    qApp->setProperty("captureHistoryPath", historyPath());
    pattern = std::make_unique<PatternWindow>();
    QVERIFY(pattern->showAndWait());
  }

  void init() { results.clear(); }

  void cleanup() {
    // A failed test must not leave its editor to the next one.
    if (editorWindow()) {
      engine->exit();
      QTRY_VERIFY_WITH_TIMEOUT(editorWindow() == nullptr, 20000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(grabScreen() == pattern->picture(), 20000);
  }

  void dragAndEnterWritesTheRegion() {
    const QString path = dir.filePath(QStringLiteral("区域.png"));
    QVERIFY(openEditor(31, path));
    QCOMPARE(engine->SocketHandle(), 31);
    const QRect region = dragRegion(QPoint(120, 90), QPoint(334, 258));
    QCOMPARE(region, QRect(120, 90, 214, 168));
    QVERIFY(!QFile::exists(path));
    QVERIFY(xdo::key("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    QCOMPARE(results[0].socketHandle, 31);
    QCOMPARE(results[0].path, path);
    QCOMPARE(results[0].extra,
             (QJsonObject{{"width", 214}, {"height", 168}, {"x", 120}, {"y", 90}}));
    const QImage written = readRgb(path);
    QVERIFY2(written == expected(region),
             qPrintable(describeDifference(written, expected(region))));
    QTRY_VERIFY_WITH_TIMEOUT(editorWindow() == nullptr, 20000);
  }

  // The pointer stops on the screen's last column and row: a drag to the bottom-right corner
  // takes them, as one to the top-left corner takes the first; either way round.
  void aDragToAScreenCornerTakesItsLastPixel_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("region");
    const QRect screen = pattern->picture().rect();
    const QPoint inner = screen.bottomRight() - QPoint(399, 299);
    QTest::newRow("to the bottom-right corner")
        << inner << screen.bottomRight() << QRect(inner, screen.bottomRight());
    QTest::newRow("from the bottom-right corner")
        << screen.bottomRight() << inner << QRect(inner, screen.bottomRight());
    QTest::newRow("to the top-left corner")
        << QPoint(400, 300) << QPoint(0, 0) << QRect(0, 0, 400, 300);
  }

  void aDragToAScreenCornerTakesItsLastPixel() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, region);
    const QString path = dir.filePath(QStringLiteral("corner.png"));
    QVERIFY(openEditor(36, path));
    QVERIFY(xdo::drag(from, to));
    QTRY_VERIFY_WITH_TIMEOUT(toolbar() != nullptr, 20000);
    const QImage written = finishWithEnter(path);
    QCOMPARE(results[0].extra, (QJsonObject{{"width", region.width()},
                                            {"height", region.height()},
                                            {"x", region.x()},
                                            {"y", region.y()}}));
    QVERIFY2(written == expected(region),
             qPrintable(describeDifference(written, expected(region))));
  }

  void keysAndHandlesAdjustTheRegion() {
    const QString path = dir.filePath(QStringLiteral("adjusted.png"));
    QVERIFY(openEditor(35, path));
    QCOMPARE(dragRegion(QPoint(100, 100), QPoint(300, 250)), QRect(100, 100, 200, 150));
    // Arrows move by one device pixel, Shift+arrows move the right and bottom edges.
    QVERIFY(xdo::key("Right Right shift+Right shift+Right shift+Down shift+Down shift+Up"));
    // The bottom-right handle, then a drag inside that moves the whole region.
    QVERIFY(xdo::drag(QPoint(304, 251), QPoint(344, 281)));
    QVERIFY(xdo::drag(QPoint(200, 200), QPoint(180, 190)));
    const QRect region(82, 90, 242, 181);
    const QImage written = finishWithEnter(path);
    QVERIFY2(written == expected(region),
             qPrintable(describeDifference(written, expected(region))));
    QCOMPARE(results[0].extra.value("x").toInt(), region.x());
    QCOMPARE(results[0].extra.value("y").toInt(), region.y());
  }

  void otherWaysToFinish_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("double-click inside") << "double-click";
    QTest::newRow("check icon") << "check icon";
    QTest::newRow("keypad Enter") << "KP_Enter";
  }

  void commaAndPeriodStepThroughPastRegions() {
    const QString path = dir.filePath(QStringLiteral("history.png"));
    QFile::remove(historyPath());
    const QList<QRect> regions{QRect(40, 50, 120, 90), QRect(211, 133, 157, 101),
                               QRect(300, 60, 64, 200)};
    for (const QRect& region : regions) {
      QVERIFY(openEditor(51, path));
      QCOMPARE(dragRegion(region.topLeft(), region.bottomRight() + QPoint(1, 1)), region);
      QCOMPARE(finishWithEnter(path), expected(region));
      QVERIFY(editorGoneFromTheScreen());
    }
    // Back twice from the newest: the second capture's region, to the pixel.
    QVERIFY(openEditor(52, path));
    QVERIFY(xdo::key("comma comma"));
    QTRY_VERIFY_WITH_TIMEOUT(toolbar() != nullptr, 20000);
    QImage written = finishWithEnter(path);
    QCOMPARE(results[0].extra,
             (QJsonObject{{"width", 157}, {"height", 101}, {"x", 211}, {"y", 133}}));
    QVERIFY2(written == expected(regions[1]),
             qPrintable(describeDifference(written, expected(regions[1]))));
    QVERIFY(editorGoneFromTheScreen());
    // Past the oldest nothing changes; forward again from there.
    QVERIFY(openEditor(53, path));
    QVERIFY(xdo::key("comma comma comma comma comma comma period"));
    written = finishWithEnter(path);
    QVERIFY2(written == expected(regions[1]),
             qPrintable(describeDifference(written, expected(regions[1]))));
  }

  void aDamagedHistoryIsIgnored() {
    const QString path = dir.filePath(QStringLiteral("damaged-history.png"));
    QFile file(historyPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("{\"version\":1,\"regions\":[{\"x\":") > 0);
    file.close();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("capture history .* ignored"));
    QVERIFY(openEditor(54, path));
    // No region comes back: Enter finds none to finish, so Esc cancels.
    QVERIFY(xdo::key("comma period Return Escape"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureCancelled));
    QVERIFY(editorGoneFromTheScreen());
    // The next capture writes a history of its own region.
    QVERIFY(openEditor(55, path));
    const QRect region = dragRegion(QPoint(10, 20), QPoint(60, 90));
    QCOMPARE(finishWithEnter(path), expected(region));
    QVERIFY(editorGoneFromTheScreen());
    QVERIFY(openEditor(56, path));
    QVERIFY(xdo::key("comma"));
    QCOMPARE(finishWithEnter(path), expected(region));
  }

  void colourPickerCopiesTheShownText() {
    QVERIFY(openEditor(57, dir.filePath(QStringLiteral("picked.png"))));
    const QList<QPoint> pixels{QPoint(37, 211), QPoint(402, 97), QPoint(613, 480)};
    QString last;
    for (const QPoint& pixel : pixels) {
      const QColor colour = pattern->picture().pixelColor(pixel);
      const QString hex = QStringLiteral("#%1").arg(colour.rgb() & 0xffffff, 6, 16, QChar('0'));
      QVERIFY(xdo::moveTo(pixel));
      QVERIFY(xdo::key("c"));
      QTRY_COMPARE_WITH_TIMEOUT(clipboardThroughXclip(), hex.toUpper(), 20000);
      // Shift shows the colour as RGB, and C copies that; Shift again goes back to HEX.
      QVERIFY(xdo::key("shift c shift"));
      last = QStringLiteral("%1, %2, %3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
      QTRY_COMPARE_WITH_TIMEOUT(clipboardThroughXclip(), last, 20000);
    }
    // The text outlives the editor.
    QVERIFY(xdo::key("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(editorWindow() == nullptr, 20000);
    QCOMPARE(clipboardThroughXclip(), last);
  }

  void arrowsMoveThePointerBeforeARegion() {
    const QString path = dir.filePath(QStringLiteral("pointer.png"));
    QVERIFY(openEditor(58, path));
    const QPoint start(300, 200);
    QVERIFY(xdo::moveTo(start));
    QVERIFY(xdo::key("Right Right Right Down Left Up Up Up"));
    const QPoint moved = start + QPoint(2, -2);
    QTRY_COMPARE_WITH_TIMEOUT(xdo::pointer(), std::optional<QPoint>(moved), 20000);
    // The magnifier follows: its colour is the moved-to pixel's.
    QVERIFY(xdo::key("c"));
    const QColor colour = pattern->picture().pixelColor(moved);
    QTRY_COMPARE_WITH_TIMEOUT(
        clipboardThroughXclip(),
        QStringLiteral("#%1").arg(colour.rgb() & 0xffffff, 6, 16, QChar('0')).toUpper(), 20000);
    // Enter takes the window under the pointer, as a click there would (this test's pattern
    // covers the screen); the next Enter finishes.
    QVERIFY(xdo::key("Return"));
    QTRY_VERIFY_WITH_TIMEOUT(toolbar() != nullptr, 20000);
    const QRect screen(QPoint(0, 0), pattern->picture().size());
    const QImage written = finishWithEnter(path);
    QVERIFY2(written == expected(screen),
             qPrintable(describeDifference(written, expected(screen))));
  }

  void otherWaysToFinish() {
    QFETCH(QString, how);
    const QString path =
        dir.filePath(QStringLiteral("finished-%1.png").arg(QTest::currentDataTag()));
    QSignalSpy tracks(engine, &ScreenshotManager::UserTrack);
    QVERIFY(openEditor(36, path));
    const QRect region = dragRegion(QPoint(400, 300), QPoint(240, 120));
    QCOMPARE(region, QRect(240, 120, 160, 180));
    if (how == "double-click") {
      QVERIFY(xdo::doubleClick(QPoint(300, 200)));
    } else if (how == "check icon") {
      QAbstractButton* done = toolbarButton("TRANS_SCREENSHOT_DONE");
      QVERIFY(done);
      QVERIFY(xdo::click(devicePosition(done)));
    } else {
      QVERIFY(xdo::key(how));
    }
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    QCOMPARE(readRgb(path), expected(region));
    QCOMPARE(tracks.last()[0].toString(), QString("screenshot_done"));
    // Only a copy says it copied.
    QVERIFY(!results[0].extra.contains("copied"));
  }

  void wheelGuideOnceAndWheelSizes() {
    const QString path = dir.filePath(QStringLiteral("guided.png"));
    QVERIFY(openEditor(37, path));
    const QRect region = dragRegion(QPoint(100, 80), QPoint(500, 380));
    QVERIFY(visibleWidget("shotengine::WheelGuide") == nullptr);
    QVERIFY(xdo::key("r"));
    QWidget* guide = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((guide = visibleWidget("shotengine::WheelGuide")), 20000);
    const qreal ratio = guide->devicePixelRatioF();
    const QRect guideOnScreen(guide->mapToGlobal(QPoint(0, 0)) * ratio, guide->size() * ratio);
    QVERIFY(!guideOnScreen.intersects(region));
    QVERIFY(guide->findChild<QAbstractButton*>()->text() ==
            translations()->GetTranslation("TRANS_SCREENSHOT_WHEELGUID_SURE"));
    // Drawing goes on while the guide shows.
    QVERIFY(xdo::drag(QPoint(150, 120), QPoint(300, 260)));
    QTRY_VERIFY_WITH_TIMEOUT(grabScreen().copy(region) != expected(region), 20000);
    // The wheel changes the stroke width, shown in the second row.
    const QString sizeKey = translations()->GetTranslation("TRANS_SCREENSHOT_TOOL_SIZE");
    auto sizeText = [] {
      for (QLabel* label : toolbar()->findChildren<QLabel*>()) {
        if (label->isVisible()) {
          return label->text();
        }
      }
      return QString();
    };
    QCOMPARE(sizeText(), sizeKey.arg(4));
    QVERIFY(xdo::moveTo(QPoint(400, 300)));
    QVERIFY(xdo::wheel(3));
    QTRY_COMPARE_WITH_TIMEOUT(sizeText(), sizeKey.arg(7), 20000);
    QVERIFY(xdo::wheel(-1));
    QTRY_COMPARE_WITH_TIMEOUT(sizeText(), sizeKey.arg(6), 20000);
    QVERIFY(xdo::click(devicePosition(guide->findChild<QAbstractButton*>())));
    QTRY_VERIFY_WITH_TIMEOUT(!guide->isVisible(), 20000);
    QVERIFY(xdo::key("o"));
    QTRY_VERIFY_WITH_TIMEOUT(toolbarButton("TRANS_SCREENSHOT_OVAL")->isChecked(), 20000);
    QVERIFY(visibleWidget("shotengine::WheelGuide") == nullptr);
    // With a tool in hand the first Esc puts it down, the second cancels.
    QVERIFY(xdo::key("Escape Escape"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);

    // Once per process: the next capture's first tool brings no guide.
    results.clear();
    QVERIFY(openEditor(38, path));
    dragRegion(QPoint(100, 80), QPoint(500, 380));
    QVERIFY(xdo::key("a"));
    QTRY_VERIFY_WITH_TIMEOUT(sizeText() == sizeKey.arg(4), 20000);
    QVERIFY(visibleWidget("shotengine::WheelGuide") == nullptr);
    // With a tool in hand the first Esc puts it down, the second cancels.
    QVERIFY(xdo::key("Escape Escape"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
  }

  // Ctrl+C finishes as Done does, with the capture and its marks on the clipboard too, where
  // another program still reads them after the editor has gone.
  void controlCCopiesTheCaptureAndFinishes() {
    const QString path = dir.filePath(QStringLiteral("copied.png"));
    QSignalSpy tracks(engine, &ScreenshotManager::UserTrack);
    QVERIFY(openEditor(62, path));
    const QRect region = dragRegion(QPoint(120, 100), QPoint(480, 360));
    QVERIFY(xdo::key("r"));
    QVERIFY(xdo::drag(QPoint(160, 140), QPoint(300, 240)));
    QVERIFY(markKept());
    const QImage marked = settledScreen(region);
    QVERIFY(marked != expected(region));
    QVERIFY(xdo::key("ctrl+c"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    QCOMPARE(results[0].extra.value("copied"), QJsonValue(true));
    QCOMPARE(results[0].extra.value("x"), QJsonValue(region.x()));
    const QImage written = readRgb(path);
    QVERIFY2(written == marked, qPrintable(describeDifference(written, marked)));
    QTRY_VERIFY_WITH_TIMEOUT(editorWindow() == nullptr, 20000);
    const QImage copied = clipboardImageThroughXclip().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(copied == marked, qPrintable(describeDifference(copied, marked)));
    QVERIFY(std::any_of(tracks.begin(), tracks.end(), [](const QList<QVariant>& track) {
      return track.at(0).toString() == QLatin1String("screenshot_copy");
    }));
  }

  void toolsChangeOnlyTheirMark_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("margin");  // how far the mark may reach beyond its gesture
    QTest::newRow("rectangle") << "r" << QPoint(160, 140) << QPoint(300, 240) << 4;
    QTest::newRow("oval") << "o" << QPoint(160, 140) << QPoint(300, 240) << 4;
    QTest::newRow("arrow") << "a" << QPoint(160, 140) << QPoint(300, 240) << 24;
    QTest::newRow("brush") << "p" << QPoint(160, 140) << QPoint(300, 240) << 4;
    QTest::newRow("mosaic") << "m" << QPoint(160, 140) << QPoint(300, 240) << 40;
    QTest::newRow("text") << "t" << QPoint(160, 140) << QPoint(160, 140) << 0;
    // A step is carried to where the button comes up; its circle has a radius of 18.
    QTest::newRow("step") << "n" << QPoint(200, 180) << QPoint(240, 200) << 20;
    QTest::newRow("highlighter") << "h" << QPoint(160, 140) << QPoint(300, 240) << 14;
  }

  void toolsChangeOnlyTheirMark() {
    QFETCH(QString, key);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, margin);
    const QString path = dir.filePath(QStringLiteral("marked-%1.png").arg(key));
    QVERIFY(openEditor(39, path));
    const QRect region = dragRegion(QPoint(100, 100), QPoint(520, 400));
    QVERIFY(xdo::key(key));
    QRect allowed = QRect(from, to).normalized().adjusted(-margin, -margin, margin, margin);
    if (key == "t") {
      QVERIFY(xdo::click(from));
      QVERIFY(xdo::type(QStringLiteral("Zefo 42")));
      // A click elsewhere commits the text.
      QVERIFY(xdo::click(QPoint(480, 360)));
      allowed = QRect(from, QSize(260, 100));
    } else {
      QVERIFY(xdo::drag(from, to));
    }
    // The mark as the screen shows it once the editor has it and has painted it.
    QVERIFY(markKept());
    const QImage marked = settledScreen(region);
    const QRegion changed = differences(marked, expected(region)).translated(region.topLeft());
    QVERIFY(!changed.isEmpty());
    QVERIFY2(allowed.contains(changed.boundingRect()),
             qPrintable(QStringLiteral("changed %1,%2 %3x%4 beyond %5,%6 %7x%8")
                            .arg(changed.boundingRect().x())
                            .arg(changed.boundingRect().y())
                            .arg(changed.boundingRect().width())
                            .arg(changed.boundingRect().height())
                            .arg(allowed.x())
                            .arg(allowed.y())
                            .arg(allowed.width())
                            .arg(allowed.height())));
    QVERIFY(xdo::key("ctrl+z"));
    QVERIFY2(screenShows(region, expected(region)), "undo did not give the pattern back");
    QVERIFY(xdo::key("ctrl+shift+z"));
    QVERIFY2(screenShows(region, marked), "redo did not give the mark back");
    const QImage written = finishWithEnter(path);
    QVERIFY2(written == marked, qPrintable(describeDifference(written, marked)));
  }

  // A mark chosen with no tool in hand (or with its own tool) is reshaped by a handle or
  // restyled from the second row; undo and redo walk that one step.
  void aChosenMarkIsReshapedAndRestyled_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("keepTool");  // choose with the tool in hand rather than none
    QTest::addColumn<QString>("change");
    QTest::addColumn<ToolStyle>("before");
    QTest::addColumn<ToolStyle>("after");
    QTest::addColumn<QPoint>("from");  // the mark's ends after the change
    QTest::addColumn<QPoint>("to");
    const ToolStyle red{QColor(0xf5, 0x22, 0x2d), 4};
    const ToolStyle blue{QColor(0x16, 0x77, 0xff), 4};
    const ToolStyle thicker{red.color, 5};
    const ToolStyle filled{red.color, 4, true};
    const ToolStyle outlined{red.color, 4, false, true};
    // Every mark is drawn from 160,140 to 300,240 and chosen by a click on it: on the top edge
    // (230,140) of a rectangle or an oval, at the middle (230,190) of an arrow.
    const QPoint from(160, 140);
    const QPoint to(300, 240);
    QTest::newRow("rectangle, a corner")
        << "r" << false << "drag 300,240 330,260" << red << red << from << QPoint(330, 260);
    QTest::newRow("rectangle, an edge, with its tool")
        << "r" << true << "drag 160,190 120,190" << red << red << QPoint(120, 140) << to;
    QTest::newRow("oval, an edge past the other") << "o" << false << "drag 160,190 340,190" << red
                                                  << red << QPoint(300, 140) << QPoint(340, 240);
    QTest::newRow("arrow, its tip")
        << "a" << false << "drag 300,240 340,200" << red << red << from << QPoint(340, 200);
    QTest::newRow("arrow, its tail, with its tool")
        << "a" << true << "drag 160,140 130,250" << red << red << QPoint(130, 250) << to;
    QTest::newRow("rectangle recoloured") << "r" << false << "colour" << red << blue << from << to;
    QTest::newRow("oval, the wheel") << "o" << false << "wheel" << red << thicker << from << to;
    QTest::newRow("rectangle filled, with its tool")
        << "r" << true << "ENGINE_STYLE_FILL" << red << filled << from << to;
    QTest::newRow("oval filled") << "o" << false << "ENGINE_STYLE_FILL" << red << filled << from
                                 << to;
    QTest::newRow("arrow drawn outlined, made solid")
        << "a" << true << "ENGINE_HEAD_SOLID" << outlined << red << from << to;
    QTest::newRow("arrow made outlined")
        << "a" << false << "ENGINE_HEAD_OUTLINED" << red << outlined << from << to;
  }

  void aChosenMarkIsReshapedAndRestyled() {
    QFETCH(QString, key);
    QFETCH(bool, keepTool);
    QFETCH(QString, change);
    QFETCH(ToolStyle, before);
    QFETCH(ToolStyle, after);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    const ToolKind kind = key == "r"   ? ToolKind::Rectangle
                          : key == "o" ? ToolKind::Oval
                                       : ToolKind::Arrow;
    const QString path = dir.filePath(QStringLiteral("reshaped.png"));
    QVERIFY(openEditor(60, path));
    const QRect region = dragRegion(QPoint(100, 100), QPoint(520, 400));
    QVERIFY(xdo::key(key));
    if (before.outlinedHead) {
      QAbstractButton* head = nullptr;
      QTRY_VERIFY_WITH_TIMEOUT((head = ownToolbarButton("ENGINE_HEAD_OUTLINED")), 20000);
      QVERIFY(xdo::click(devicePosition(head)));
      QTRY_VERIFY_WITH_TIMEOUT(head->isChecked(), 20000);
    }
    QVERIFY(xdo::drag(QPoint(160, 140), QPoint(300, 240)));
    QVERIFY(markKept());
    if (!keepTool) {
      QVERIFY(xdo::key(key));
      QTRY_VERIFY_WITH_TIMEOUT(swatch(before.color) == nullptr, 20000);
    }
    // A click chooses the mark; the second row shows its style.
    QVERIFY(xdo::click(kind == ToolKind::Arrow ? QPoint(230, 190) : QPoint(230, 140)));
    QTRY_VERIFY_WITH_TIMEOUT(swatch(before.color) && swatch(before.color)->isChecked(), 20000);
    const QStringList words = change.split(' ');
    if (words[0] == "drag") {
      const auto point = [](const QString& xy) {
        return QPoint(xy.section(',', 0, 0).toInt(), xy.section(',', 1, 1).toInt());
      };
      QVERIFY(xdo::drag(point(words[1]), point(words[2])));
    } else if (change == "colour") {
      QVERIFY(xdo::click(devicePosition(swatch(after.color))));
    } else if (change == "wheel") {
      QVERIFY(xdo::moveTo(QPoint(230, 190)));
      QVERIFY(xdo::wheel(1));
    } else {
      QAbstractButton* button = ownToolbarButton(qPrintable(change));
      QVERIFY(button && button->isVisible());
      QVERIFY(xdo::click(devicePosition(button)));
    }
    const QImage drawn = expectedWithMark(region, kind, before, QPoint(160, 140), QPoint(300, 240));
    const QImage changed = expectedWithMark(region, kind, after, from, to);
    QVERIFY(drawn != changed);
    // Undo and redo drop the choice: inside the region's handles the screen shows the marks.
    QVERIFY(xdo::key("ctrl+z"));
    QVERIFY2(insideShows(region, drawn), "undo did not give the mark as drawn back");
    QVERIFY(xdo::key("ctrl+shift+z"));
    QVERIFY2(insideShows(region, changed), "redo did not give the changed mark back");
    const QImage written = finishWithEnter(path);
    QVERIFY2(written == changed, qPrintable(describeDifference(written, changed)));
  }

  // With a tool in hand a press on a mark of its kind chooses it, but one inside it (or across
  // it) draws a new mark.
  void withItsToolAPressInsideAMarkDraws() {
    const QString path = dir.filePath(QStringLiteral("nested.png"));
    QVERIFY(openEditor(62, path));
    const QRect region = dragRegion(QPoint(100, 100), QPoint(520, 400));
    QVERIFY(xdo::key("r"));
    QVERIFY(xdo::drag(QPoint(160, 140), QPoint(300, 240)));
    QVERIFY(markKept());
    QVERIFY(xdo::drag(QPoint(200, 170), QPoint(340, 210)));
    const ToolStyle red{QColor(0xf5, 0x22, 0x2d), 4};
    const auto outer = markFrom(ToolKind::Rectangle, red, QPoint(160, 140), QPoint(300, 240));
    const auto inner = markFrom(ToolKind::Rectangle, red, QPoint(200, 170), QPoint(340, 210));
    const QImage both = expectedWith(region, [&](QPainter& painter) {
      outer->paint(painter);
      inner->paint(painter);
    });
    QVERIFY2(screenShows(region, both), "the second rectangle was not drawn");
    const QImage written = finishWithEnter(path);
    QVERIFY2(written == both, qPrintable(describeDifference(written, both)));
  }

  // Esc takes one thing out of the hand at a time: the text being typed, the chosen mark, the
  // tool; only with nothing in hand does it cancel, as it always has.
  void escapeTakesOneThingAtATime_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("tip");
    QTest::newRow("a chosen rectangle, its tool in hand") << "r"
                                                          << "TRANS_SCREENSHOT_RECT";
    QTest::newRow("a text being typed") << "t"
                                        << "TRANS_SCREENSHOT_TEXT";
  }

  void escapeTakesOneThingAtATime() {
    QFETCH(QString, key);
    QFETCH(QString, tip);
    const QString path = dir.filePath(QStringLiteral("esc-steps.png"));
    QVERIFY(openEditor(63, path));
    const QRect region = dragRegion(QPoint(100, 100), QPoint(520, 400));
    QVERIFY(xdo::key(key));
    QAbstractButton* tool = toolbarButton(qPrintable(tip));
    QTRY_VERIFY_WITH_TIMEOUT(tool->isChecked(), 20000);
    QImage marked;
    if (key == "t") {
      QVERIFY(xdo::click(QPoint(160, 140)));
      QVERIFY(xdo::type(QStringLiteral("Zefo")));
      // The first Esc keeps the text as a mark.
      QVERIFY(xdo::key("Escape"));
      QVERIFY(markKept());
      marked = expectedWithText(region, QPoint(160, 140), QStringLiteral("Zefo"));
      QVERIFY2(screenShows(region, marked), "the first Esc did not keep the text");
    } else {
      QVERIFY(xdo::drag(QPoint(160, 140), QPoint(300, 240)));
      QVERIFY(markKept());
      marked = expectedWithMark(region, ToolKind::Rectangle,
                                shotengine::defaultStyle(ToolKind::Rectangle), QPoint(160, 140),
                                QPoint(300, 240));
      QVERIFY2(screenShows(region, marked), "the rectangle is not on the screen");
      // A click on its edge with its tool chooses it: its frame and handles show.
      QVERIFY(xdo::click(QPoint(230, 140)));
      QVERIFY(QTest::qWaitFor([&] { return grabScreen().copy(region) != marked; }, 20000));
      // The first Esc lets go of it.
      QVERIFY(xdo::key("Escape"));
      QVERIFY2(screenShows(region, marked), "the first Esc did not let go of the mark");
    }
    QVERIFY(tool->isChecked());
    QVERIFY(results.isEmpty());
    // The next one puts the tool down; the region's handles show again, the marks stay.
    QVERIFY(xdo::key("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(!tool->isChecked(), 20000);
    QVERIFY2(insideShows(region, marked), "putting the tool down changed the marks");
    QVERIFY(results.isEmpty());
    // With nothing in hand Esc cancels.
    QVERIFY(xdo::key("Escape"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureCancelled));
    QVERIFY(!QFile::exists(path));
  }

  // With a stroke tool in hand a press on an earlier stroke paints a new one over it: the first
  // stays where it was (its far end unchanged) and both are written.
  void aStrokeStartedOnAStrokePaints_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("brush") << "p";
    QTest::newRow("mosaic") << "m";
    QTest::newRow("highlighter") << "h";
  }

  void aStrokeStartedOnAStrokePaints() {
    QFETCH(QString, key);
    const QString path = dir.filePath(QStringLiteral("over-%1.png").arg(key));
    QVERIFY(openEditor(64, path));
    const QRect region = dragRegion(QPoint(100, 100), QPoint(520, 400));
    QVERIFY(xdo::key(key));
    QVERIFY(xdo::drag(QPoint(140, 200), QPoint(480, 200)));
    QVERIFY(markKept());
    const QImage first = settledScreen(region);
    const QPoint farEnd = QPoint(470, 200) - region.topLeft();
    QVERIFY(first.pixel(farEnd) != expected(region).pixel(farEnd));
    QVERIFY(xdo::drag(QPoint(200, 200), QPoint(260, 360)));
    QVERIFY(QTest::qWaitFor([&] { return grabScreen().copy(region) != first; }, 20000));
    const QImage both = settledScreen(region);
    QCOMPARE(both.pixel(farEnd), first.pixel(farEnd));
    const QPoint secondEnd = QPoint(258, 350) - region.topLeft();
    QVERIFY(both.pixel(secondEnd) != first.pixel(secondEnd));
    // Two strokes: one undo gives the first back, exactly.
    QVERIFY(xdo::key("ctrl+z"));
    QVERIFY2(screenShows(region, first), "undo did not give the first stroke back");
    QVERIFY(xdo::key("ctrl+shift+z"));
    QVERIFY2(screenShows(region, both), "redo did not give both strokes back");
    const QImage written = finishWithEnter(path);
    QVERIFY2(written == both, qPrintable(describeDifference(written, both)));
  }

  // The mosaic's rectangle form covers the dragged rectangle with blocks: square, all of one
  // size on one grid, each of one colour (no blur), and nothing outside it changes.
  void theAreaMosaicCoversTheRectangleWithBlocks() {
    const QString path = dir.filePath(QStringLiteral("area-mosaic.png"));
    QVERIFY(openEditor(65, path));
    const QRect region = dragRegion(QPoint(100, 100), QPoint(520, 400));
    QVERIFY(xdo::key("m"));
    QAbstractButton* area = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((area = ownToolbarButton("ENGINE_MOSAIC_AREA")) && area->isVisible(),
                             20000);
    QVERIFY(xdo::click(devicePosition(area)));
    QTRY_VERIFY_WITH_TIMEOUT(area->isChecked(), 20000);
    const QRect covered(QPoint(160, 140), QPoint(299, 259));
    QVERIFY(xdo::drag(covered.topLeft(), covered.bottomRight() + QPoint(1, 1)));
    QVERIFY(markKept());
    const QImage shown = settledScreen(region);
    const QRegion changed = differences(shown, expected(region)).translated(region.topLeft());
    QVERIFY(!changed.isEmpty());
    QVERIFY2(covered.contains(changed.boundingRect()), "the mosaic reached past its rectangle");
    const int block = shotengine::defaultStyle(ToolKind::Mosaic).size;
    const QImage inside = shown.copy(covered.translated(-region.topLeft()));
    // Every change of colour between neighbours falls on one grid's lines.
    std::optional<int> columnPhase;
    std::optional<int> rowPhase;
    int edges = 0;
    for (int y = 0; y < inside.height(); ++y) {
      for (int x = 0; x < inside.width(); ++x) {
        if (x > 0 && inside.pixel(x, y) != inside.pixel(x - 1, y)) {
          columnPhase = columnPhase.value_or(x % block);
          QCOMPARE(x % block, *columnPhase);
          ++edges;
        }
        if (y > 0 && inside.pixel(x, y) != inside.pixel(x, y - 1)) {
          rowPhase = rowPhase.value_or(y % block);
          QCOMPARE(y % block, *rowPhase);
          ++edges;
        }
      }
    }
    QVERIFY2(edges > 0, "the rectangle is one colour");
    const QImage written = finishWithEnter(path);
    QVERIFY2(written == shown, qPrintable(describeDifference(written, shown)));
  }

  // Shift while drawing keeps a line or an arrow at a multiple of 45 degrees, a rectangle
  // square and an oval round; the line tool has its own key and button.
  void shiftKeepsShapesStraight_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("line, near horizontal") << "i"
                                           << "ENGINE_TOOL_LINE" << QPoint(330, 166);
    QTest::newRow("line, near diagonal") << "i"
                                         << "ENGINE_TOOL_LINE" << QPoint(280, 250);
    QTest::newRow("arrow, near vertical") << "a"
                                          << "TRANS_SCREENSHOT_ARROW" << QPoint(178, 330);
    QTest::newRow("rectangle") << "r"
                               << "TRANS_SCREENSHOT_RECT" << QPoint(330, 220);
    QTest::newRow("oval") << "o"
                          << "TRANS_SCREENSHOT_OVAL" << QPoint(230, 300);
  }

  void shiftKeepsShapesStraight() {
    QFETCH(QString, key);
    QFETCH(QString, tip);
    QFETCH(QPoint, to);
    const ToolKind kind = key == "i"   ? ToolKind::Line
                          : key == "a" ? ToolKind::Arrow
                          : key == "r" ? ToolKind::Rectangle
                                       : ToolKind::Oval;
    const QString path = dir.filePath(QStringLiteral("shift-%1.png").arg(key));
    QVERIFY(openEditor(66, path));
    const QRect region = dragRegion(QPoint(100, 100), QPoint(520, 400));
    QVERIFY(xdo::key(key));
    const QString text = tip.startsWith("ENGINE_") ? shotengine::editorText(qPrintable(tip))
                                                   : translations()->GetTranslation(tip);
    QAbstractButton* tool = toolbarButtonWithTip(text);
    QVERIFY(tool);
    QTRY_VERIFY_WITH_TIMEOUT(tool->isChecked(), 20000);
    const QPoint from(160, 140);
    QVERIFY(xdo::dragHolding(QStringLiteral("shift"), from, to));
    QVERIFY(markKept());
    const ToolStyle style = shotengine::defaultStyle(kind);
    const QImage straight = expectedWithMark(region, kind, style, from, to, Qt::ShiftModifier);
    QVERIFY(straight != expectedWithMark(region, kind, style, from, to));
    QVERIFY2(screenShows(region, straight), "the shape is not kept straight on the screen");
    const QImage written = finishWithEnter(path);
    QVERIFY2(written == straight, qPrintable(describeDifference(written, straight)));
  }

  // A double-click on a text mark edits it in the text box; emptying it deletes the mark.
  void aTextMarkIsEditedByDoubleClick() {
    const QString path = dir.filePath(QStringLiteral("retyped.png"));
    QVERIFY(openEditor(61, path));
    const QRect region = dragRegion(QPoint(100, 100), QPoint(520, 400));
    const QPoint at(160, 140);
    QVERIFY(xdo::key("t"));
    QVERIFY(xdo::click(at));
    QVERIFY(xdo::type(QStringLiteral("Zefo")));
    QVERIFY(xdo::key("Escape"));
    QVERIFY(markKept());
    // Without a tool: the text opens with its text, typing goes on at its end.
    QVERIFY(xdo::key("t"));
    QVERIFY(xdo::doubleClick(at + QPoint(15, 10)));
    QVERIFY(xdo::type(QStringLiteral(" 42")));
    QVERIFY(xdo::key("Escape"));
    const QImage retyped = expectedWithText(region, at, QStringLiteral("Zefo 42"));
    QVERIFY2(insideShows(region, retyped), "the edited text is not on the screen");
    QVERIFY(xdo::key("ctrl+z"));
    QVERIFY2(insideShows(region, expectedWithText(region, at, QStringLiteral("Zefo"))),
             "undo did not give the first text back");
    QVERIFY(xdo::key("ctrl+shift+z"));
    QVERIFY2(insideShows(region, retyped), "redo did not give the edited text back");
    // With the text tool: the text emptied is the mark deleted, one step.
    QVERIFY(xdo::key("t"));
    QVERIFY(xdo::doubleClick(at + QPoint(15, 10)));
    QVERIFY(xdo::key("ctrl+a BackSpace Escape"));
    QVERIFY2(insideShows(region, expected(region)), "an emptied text stayed");
    QVERIFY(xdo::key("ctrl+z"));
    QVERIFY2(insideShows(region, retyped), "undo did not bring the text back");
    const QImage written = finishWithEnter(path);
    QVERIFY2(written == retyped, qPrintable(describeDifference(written, retyped)));
  }

  void aMarkIsChosenMovedAndDeleted() {
    const QString path = dir.filePath(QStringLiteral("moved-mark.png"));
    QVERIFY(openEditor(59, path));
    const QRect region = dragRegion(QPoint(100, 100), QPoint(520, 400));
    QVERIFY(xdo::key("r"));
    QVERIFY(xdo::drag(QPoint(160, 140), QPoint(300, 240)));
    QVERIFY(markKept());
    const QImage marked = settledScreen(region);
    // The same mark 32 right and 20 down: every pixel it changed, moved.
    const QPoint shift(32, 20);
    const QImage plain = expected(region);
    QImage moved = plain;
    for (int y = 0; y < marked.height(); ++y) {
      for (int x = 0; x < marked.width(); ++x) {
        if (marked.pixel(x, y) != plain.pixel(x, y) &&
            moved.rect().contains(QPoint(x, y) + shift)) {
          moved.setPixel(QPoint(x, y) + shift, marked.pixel(x, y));
        }
      }
    }
    // Without a tool a press on the mark chooses it; a drag and the arrows move it.
    QVERIFY(xdo::key("r"));
    QTRY_VERIFY_WITH_TIMEOUT(!toolbarButton("TRANS_SCREENSHOT_RECT")->isChecked(), 20000);
    QVERIFY(xdo::drag(QPoint(230, 140), QPoint(260, 160)));
    QVERIFY(xdo::key("Right Right"));
    // Esc lets go of the mark first: its frame goes, the editor stays. Without a tool the
    // region's handles show, so the screen is compared inside them.
    QVERIFY(xdo::key("Escape"));
    QVERIFY2(insideShows(region, moved), "the mark was not moved by 32, 20");
    QVERIFY(results.isEmpty());
    QVERIFY(xdo::click(QPoint(262, 160)));
    QVERIFY(xdo::key("Delete"));
    QVERIFY2(insideShows(region, expected(region)), "Delete left the mark");
    QVERIFY(xdo::key("ctrl+z"));
    QVERIFY2(insideShows(region, moved), "undo did not bring the moved mark back");
    const QImage written = finishWithEnter(path);
    QVERIFY2(written == moved, qPrintable(describeDifference(written, moved)));
  }

  // A chosen mark dragged along just above a wide oval's box: while the button is held, each
  // frame repaints only where the mark passed, and there the oval's pen, which reaches out of
  // the box it was drawn in, is painted with the rest, as Enter writes it.
  void aDraggedMarkLeavesTheMarksItPassedWhole() {
    const QString path = dir.filePath(QStringLiteral("passed-marks.png"));
    QVERIFY(openEditor(67, path));
    const QRect region = dragRegion(QPoint(100, 100), QPoint(520, 400));
    QVERIFY(xdo::key("o"));
    QTRY_VERIFY_WITH_TIMEOUT(toolbarButton("TRANS_SCREENSHOT_OVAL")->isChecked(), 20000);
    // A pen of 16: half of it lies outside the box the drag spans.
    QVERIFY(xdo::moveTo(QPoint(300, 300)));
    QVERIFY(xdo::wheel(12));
    QVERIFY(xdo::drag(QPoint(130, 240), QPoint(490, 390)));
    QVERIFY(markKept());
    const QImage oval = settledScreen(region);
    QVERIFY(xdo::key("r"));
    QTRY_VERIFY_WITH_TIMEOUT(toolbarButton("TRANS_SCREENSHOT_RECT")->isChecked(), 20000);
    QVERIFY(xdo::drag(QPoint(150, 150), QPoint(230, 225)));
    QVERIFY(QTest::qWaitFor([&] { return grabScreen().copy(region) != oval; }, 20000));
    QVERIFY(xdo::key("r"));
    QTRY_VERIFY_WITH_TIMEOUT(!toolbarButton("TRANS_SCREENSHOT_RECT")->isChecked(), 20000);
    // Chosen by its top edge and dragged to the right, its lower edge a few pixels above the
    // oval's box, over the outer half of the oval's pen at the top of its arc: a move at a time,
    // each waited for, so that each frame repaints the step it took. The button stays down: its
    // release repaints the whole region.
    QVERIFY(xdo::run({QStringLiteral("mousemove"), QStringLiteral("190"), QStringLiteral("150"),
                      QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int shift = 30; shift <= 240; shift += 30) {
      QVERIFY(xdo::run(
          {QStringLiteral("mousemove"), QString::number(190 + shift), QStringLiteral("150")}));
      // The rectangle's right edge has arrived.
      const QRect edge(230 + shift, 170, 1, 40);
      QVERIFY(QTest::qWaitFor(
          [&] { return grabScreen().copy(edge) != oval.copy(edge.translated(-region.topLeft())); },
          20000));
    }
    const QImage held = settledScreen(region);
    QVERIFY(xdo::run({QStringLiteral("mouseup"), QStringLiteral("1")}));
    const QImage written = finishWithEnter(path);
    // Where the rectangle passed, left of its place at the end (with its frame and handles) and
    // inside the region's handles.
    const QRect passed(12, 12, 250, region.height() - 24);
    QVERIFY2(held.copy(passed) == written.copy(passed),
             qPrintable(describeDifference(held.copy(passed), written.copy(passed))));
  }

  void escapeEndsTheTextFirst() {
    const QString path = dir.filePath(QStringLiteral("text-esc.png"));
    QVERIFY(openEditor(46, path));
    const QRect region = dragRegion(QPoint(100, 100), QPoint(500, 400));
    QVERIFY(xdo::key("t"));
    QVERIFY(xdo::click(QPoint(150, 150)));
    // Tool keys are text while a box is open.
    QVERIFY(xdo::type(QStringLiteral("ROAPM")));
    QVERIFY(xdo::key("Escape"));
    QVERIFY(markKept());
    const QImage marked = settledScreen(region);
    QVERIFY(editorWindow() != nullptr);
    QVERIFY(results.isEmpty());
    const QImage written = finishWithEnter(path);
    QVERIFY2(written == marked, qPrintable(describeDifference(written, marked)));
    QVERIFY(written != expected(region));
  }

  // The right button takes the tool out of the hand first, as Esc does; the next press clears
  // the region with its marks.
  void rightClickClearsTheSelection() {
    QVERIFY(openEditor(47, dir.filePath(QStringLiteral("right-click.png"))));
    const QRect first = dragRegion(QPoint(100, 100), QPoint(300, 250));
    QVERIFY(xdo::key("r"));
    QVERIFY(xdo::drag(QPoint(150, 150), QPoint(250, 200)));
    QVERIFY(markKept());
    const QImage marked = settledScreen(first);
    QVERIFY(xdo::click(QPoint(200, 180), 3));
    QTRY_VERIFY_WITH_TIMEOUT(!toolbarButton("TRANS_SCREENSHOT_RECT")->isChecked(), 20000);
    QVERIFY2(insideShows(first, marked), "the first right-click changed the marks");
    QVERIFY(toolbar() != nullptr);
    QVERIFY(xdo::click(QPoint(200, 180), 3));
    QTRY_VERIFY_WITH_TIMEOUT(toolbar() == nullptr, 20000);
    QVERIFY(results.isEmpty());
    // A new region starts clean: no marks, no tool.
    const QRect region = dragRegion(QPoint(120, 120), QPoint(320, 280));
    QVERIFY(!region.isEmpty());
    QVERIFY(insideShows(region, expected(region)));
    const QImage written = finishWithEnter(dir.filePath(QStringLiteral("right-click.png")));
    QCOMPARE(written, expected(region));
  }

  // A quick double-click with a tool in hand is two dots of drawing, never Done.
  void doubleClickWithAToolIsDrawing_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("tip");
    QTest::newRow("brush") << "p"
                           << "TRANS_SCREENSHOT_BRUSH";
    QTest::newRow("rectangle") << "r"
                               << "TRANS_SCREENSHOT_RECT";
  }

  void doubleClickWithAToolIsDrawing() {
    QFETCH(QString, key);
    QFETCH(QString, tip);
    const QString path = dir.filePath(QStringLiteral("dots-%1.png").arg(key));
    QSignalSpy tracks(engine, &ScreenshotManager::UserTrack);
    QVERIFY(openEditor(48, path));
    const QRect region = dragRegion(QPoint(100, 100), QPoint(420, 320));
    QVERIFY(xdo::key(key));
    QTRY_VERIFY_WITH_TIMEOUT(toolbarButton(qPrintable(tip))->isChecked(), 20000);
    QVERIFY(xdo::doubleClick(QPoint(260, 210)));
    // The editor draws on: a stroke after the double-click becomes a mark.
    QVERIFY(xdo::drag(QPoint(150, 150), QPoint(300, 260)));
    QVERIFY(markKept());
    const QImage marked = settledScreen(region);
    const QImage written = finishWithEnter(path);
    QVERIFY2(written == marked, qPrintable(describeDifference(written, marked)));
    QStringList said;
    for (const QList<QVariant>& track : tracks) {
      said << track[0].toString();
    }
    QVERIFY2(said.contains("screenshot_done_enter"), qPrintable(said.join(',')));
    QVERIFY2(!said.contains("screenshot_done_doubleclick"), qPrintable(said.join(',')));
  }

  // A region that loses its last pixel goes with its marks and tool: the next one starts clean.
  void handleDroppedOnTheOppositeEdgeStartsOver() {
    const QString path = dir.filePath(QStringLiteral("opposite-edge.png"));
    QVERIFY(openEditor(49, path));
    QCOMPARE(dragRegion(QPoint(100, 100), QPoint(300, 250)), QRect(100, 100, 200, 150));
    QVERIFY(xdo::key("r"));
    QVERIFY(xdo::drag(QPoint(150, 150), QPoint(250, 200)));
    QVERIFY(markKept());
    // The left handle onto the right edge: no pixel is left.
    QVERIFY(xdo::drag(QPoint(100, 175), QPoint(300, 175)));
    QTRY_VERIFY_WITH_TIMEOUT(toolbar() == nullptr, 20000);
    QVERIFY(results.isEmpty());
    // A new region over the old mark: no mark shows, no tool is in hand.
    const QRect region = dragRegion(QPoint(120, 120), QPoint(320, 280));
    QVERIFY(!region.isEmpty());
    QAbstractButton* rectangle = toolbarButton("TRANS_SCREENSHOT_RECT");
    QVERIFY(rectangle);
    QVERIFY(!rectangle->isChecked());
    QVERIFY2(insideShows(region, expected(region)), "the old mark shows in the new region");
    QCOMPARE(finishWithEnter(path), expected(region));
  }

  void saveWithASavePath() {
    const QString path = dir.filePath(QStringLiteral("saved-capture.png"));
    const QString savePath = dir.filePath(QStringLiteral("保存.png"));
    QSignalSpy saved(engine, &ScreenshotManager::ReportCaptureFile);
    QSignalSpy tracks(engine, &ScreenshotManager::UserTrack);
    QVERIFY(openEditor(40, path, savePath));
    const QRect region = dragRegion(QPoint(10, 20), QPoint(210, 120));
    QVERIFY(xdo::key("ctrl+s"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    QCOMPARE(results[0].extra.value("savepath").toString(), savePath);
    QCOMPARE(readRgb(path), expected(region));
    QCOMPARE(readRgb(savePath), expected(region));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved[0][0].toString(), savePath);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QStringList said;
    for (const QList<QVariant>& track : tracks) {
      said << track[0].toString();
    }
    QVERIFY2(said.contains("screenshot_save"), qPrintable(said.join(',')));
  }

  void saveThroughTheDialog() {
    const QString path = dir.filePath(QStringLiteral("dialog-capture.png"));
    const QString typed = dir.filePath(QStringLiteral("typed-name"));
    QSignalSpy saved(engine, &ScreenshotManager::ReportCaptureFile);
    QVERIFY(openEditor(41, path));
    const QRect region = dragRegion(QPoint(300, 200), QPoint(420, 330));
    QAbstractButton* download = toolbarButton("TRANS_SCREENSHOT_SAVE");
    QVERIFY(download);
    bool typedIn = false;
    whenDialogOpens([&](QFileDialog* dialog) {
      // The editor stays open behind the dialog. The name field holds a proposed name; a
      // person selects it and types their own.
      QLineEdit* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      typedIn = editorWindow() != nullptr && name && xdo::key("ctrl+a") && xdo::type(typed) &&
                QTest::qWaitFor([&] { return name->text() == typed; }, 20000) && xdo::key("Return");
      // The first Enter may only close the completion list that typing a path opened.
      if (typedIn && !QTest::qWaitFor([&] { return !dialog->isVisible(); }, 3000)) {
        typedIn = xdo::key("Return");
      }
    });
    QVERIFY(xdo::click(devicePosition(download)));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QVERIFY(typedIn);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    const QString written = typed + QStringLiteral(".png");
    QCOMPARE(results[0].extra.value("savepath").toString(), written);
    QCOMPARE(readRgb(written), expected(region));
    QCOMPARE(readRgb(path), expected(region));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved[0][0].toString(), written);
  }

  void exitWhileTheDialogIsOpen() {
    const QString path = dir.filePath(QStringLiteral("dialog-exit.png"));
    QVERIFY(openEditor(42, path));
    dragRegion(QPoint(300, 200), QPoint(420, 330));
    // As "escCapture" or "exit" would arrive while the dialog is open.
    whenDialogOpens([this](QFileDialog*) { engine->exit(); });
    QVERIFY(xdo::key("ctrl+s"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureCancelled));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(editorWindow() == nullptr, 20000);
    QVERIFY(!QFile::exists(path));
  }

  // Opens the chooser from the second row's "more colours" and waits until its field has the
  // keyboard with its text chosen, so that typing replaces it.
  QLineEdit* openChooser() {
    QAbstractButton* more = nullptr;
    if (!QTest::qWaitFor([&] { return (more = ownToolbarButton("ENGINE_COLOUR_MORE")); }, 20000) ||
        !xdo::click(devicePosition(more))) {
      return nullptr;
    }
    QLineEdit* field = nullptr;
    const bool ready = QTest::qWaitFor(
        [&] {
          field = chooserChild<QLineEdit>();
          return field && field->hasFocus() && field->hasSelectedText();
        },
        20000);
    return ready ? field : nullptr;
  }

  // The second row's "more colours": a hex typed in the chooser (a text that is no colour is
  // refused, and neither Enter nor Esc there reaches the capture) and a colour picked from the
  // picture draw as a chip's would, and both stay in the row, newest first, for the next capture.
  void anyColourFromTheChooser() {
    const QString path = dir.filePath(QStringLiteral("coloured.png"));
    QFile::remove(historyPath());
    QVERIFY(openEditor(63, path));
    const QRect region = dragRegion(QPoint(100, 100), QPoint(520, 400));
    QVERIFY(xdo::key("r"));
    QLineEdit* field = openChooser();
    QVERIFY(field);
    QCOMPARE(field->text(), QStringLiteral("#F5222D"));
    QVERIFY(xdo::type(QStringLiteral("#12345G")));
    QVERIFY(xdo::key("Return"));
    QLabel* message = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (message = chooserChild<QLabel>([](QLabel* label) { return label->isVisible(); })), 20000);
    QCOMPARE(message->text(), QStringLiteral("请输入 #RRGGBB 形式的颜色"));
    QVERIFY(colourChooser() && results.isEmpty());
    // Its texts in both languages.
    QAbstractButton* pick = chooserButton(QStringLiteral("从图中取色"));
    QVERIFY(pick);
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_ENGLISH);
    QCOMPARE(pick->toolTip(), QStringLiteral("Pick a colour from the picture"));
    QCOMPARE(message->text(), QStringLiteral("Enter a colour as #RRGGBB"));
    QCOMPARE(field->toolTip(), QStringLiteral("Colour code #RRGGBB"));
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_CHINESE);
    QCOMPARE(field->toolTip(), QStringLiteral("颜色代码 #RRGGBB"));
    // Esc closes the chooser alone.
    QVERIFY(xdo::key("Escape"));
    QTRY_VERIFY_WITH_TIMEOUT(colourChooser() == nullptr, 20000);
    QVERIFY(editorWindow() && results.isEmpty());

    const QColor typed(0x2e, 0x8b, 0x57);
    QVERIFY((field = openChooser()));
    QVERIFY(xdo::type(QStringLiteral("2e8b57")));
    QVERIFY(xdo::key("Return"));
    QTRY_VERIFY_WITH_TIMEOUT(swatch(typed) && swatch(typed)->isChecked(), 20000);
    QVERIFY(colourChooser() == nullptr && results.isEmpty());
    QVERIFY(xdo::drag(QPoint(160, 140), QPoint(300, 240)));
    QVERIFY(markKept());

    // A pick takes the frozen picture's pixel, wherever the pointer is.
    const QPoint picked(450, 330);
    const QColor pickedColour = pattern->picture().pixelColor(picked);
    QVERIFY(openChooser());
    QVERIFY(xdo::click(devicePosition(chooserButton(QStringLiteral("从图中取色")))));
    QTRY_VERIFY_WITH_TIMEOUT(colourChooser() == nullptr, 20000);
    QVERIFY(xdo::click(picked));
    QTRY_VERIFY_WITH_TIMEOUT(swatch(pickedColour) && swatch(pickedColour)->isChecked(), 20000);
    QVERIFY(swatch(typed) && !swatch(typed)->isChecked());
    QVERIFY(devicePosition(swatch(pickedColour)).x() < devicePosition(swatch(typed)).x());
    QVERIFY(xdo::drag(QPoint(330, 150), QPoint(480, 220)));
    const auto first =
        markFrom(ToolKind::Rectangle, {typed, 4}, QPoint(160, 140), QPoint(300, 240));
    const auto second =
        markFrom(ToolKind::Rectangle, {pickedColour, 4}, QPoint(330, 150), QPoint(480, 220));
    const QImage both = expectedWith(region, [&](QPainter& painter) {
      first->paint(painter);
      second->paint(painter);
    });
    QVERIFY2(insideShows(region, both), "the screen does not show both marks");
    QImage written = finishWithEnter(path);
    QVERIFY2(written == both, qPrintable(describeDifference(written, both)));
    QTRY_VERIFY_WITH_TIMEOUT(editorWindow() == nullptr, 20000);

    // The next capture's row keeps them, newest first; a chip of them draws in its colour.
    QVERIFY(openEditor(64, path));
    const QRect next = dragRegion(QPoint(100, 100), QPoint(520, 400));
    QVERIFY(xdo::key("o"));
    QTRY_VERIFY_WITH_TIMEOUT(swatch(typed) && swatch(pickedColour), 20000);
    QVERIFY(devicePosition(swatch(pickedColour)).x() < devicePosition(swatch(typed)).x());
    QVERIFY(xdo::click(devicePosition(swatch(typed))));
    QTRY_VERIFY_WITH_TIMEOUT(swatch(typed)->isChecked(), 20000);
    QVERIFY(xdo::drag(QPoint(160, 140), QPoint(300, 240)));
    QVERIFY(markKept());
    const QImage oval =
        expectedWithMark(next, ToolKind::Oval, {typed, 4}, QPoint(160, 140), QPoint(300, 240));
    written = finishWithEnter(path);
    QVERIFY2(written == oval, qPrintable(describeDifference(written, oval)));
  }

  void changeLangSwitchesTextsAtOnce() {
    QVERIFY(openEditor(43, dir.filePath(QStringLiteral("lang.png"))));
    dragRegion(QPoint(100, 100), QPoint(400, 300));
    QVERIFY(xdo::key("r"));
    QTRY_VERIFY_WITH_TIMEOUT(toolbarButton("TRANS_SCREENSHOT_RECT") != nullptr, 20000);
    QAbstractButton* rectangle = toolbarButton("TRANS_SCREENSHOT_RECT");
    QAbstractButton* done = toolbarButton("TRANS_SCREENSHOT_DONE");
    QCOMPARE(rectangle->toolTip(), QStringLiteral("矩形"));
    QCOMPARE(done->toolTip(), QStringLiteral("完成(Enter)"));
    auto sizeLabel = [] {
      for (QLabel* label : toolbar()->findChildren<QLabel*>()) {
        if (label->isVisible()) {
          return label->text();
        }
      }
      return QString();
    };
    QCOMPARE(sizeLabel(), QStringLiteral("4px(滚轮)"));
    // The tools the table has no row for are named from the engine's own texts.
    QAbstractButton* step = toolbarButtonWithTip(QStringLiteral("步骤编号"));
    QAbstractButton* highlighter = toolbarButtonWithTip(QStringLiteral("荧光笔"));
    QVERIFY(step && highlighter);
    // So are the shape styles of the second row.
    QAbstractButton* fill = toolbarButtonWithTip(QStringLiteral("填充"));
    QAbstractButton* outlined = toolbarButtonWithTip(QStringLiteral("空心箭头"));
    QAbstractButton* solid = toolbarButtonWithTip(QStringLiteral("实心箭头"));
    QVERIFY(fill && outlined && solid);
    // And the row's "more colours".
    QAbstractButton* more = toolbarButtonWithTip(QStringLiteral("更多颜色"));
    QVERIFY(more);
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_ENGLISH);
    QCOMPARE(step->toolTip(), QStringLiteral("Step number"));
    QCOMPARE(highlighter->toolTip(), QStringLiteral("Highlighter"));
    QCOMPARE(fill->toolTip(), QStringLiteral("Fill"));
    QCOMPARE(outlined->toolTip(), QStringLiteral("Outlined head"));
    QCOMPARE(solid->toolTip(), QStringLiteral("Solid head"));
    QCOMPARE(more->toolTip(), QStringLiteral("More colours"));
    QCOMPARE(rectangle->toolTip(), QStringLiteral("Rectangle"));
    QCOMPARE(done->toolTip(), QStringLiteral("Done(Enter)"));
    QCOMPARE(sizeLabel(), QStringLiteral("4px(Roller)"));
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_CHINESE);
    QCOMPARE(rectangle->toolTip(), QStringLiteral("矩形"));
    // With a tool in hand the first Esc puts it down, the second cancels.
    QVERIFY(xdo::key("Escape Escape"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
  }

  void wholeDesktopType1() {
    const QString path = dir.filePath(QStringLiteral("desktop.png"));
    const QString savePath = dir.filePath(QStringLiteral("desktop-copy.png"));
    QSignalSpy saved(engine, &ScreenshotManager::ReportCaptureFile);
    QVERIFY(start("1", 44, path, savePath));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    const QSize device = pattern->picture().size();
    QCOMPARE(results[0].extra,
             (QJsonObject{
                 {"width", device.width()}, {"height", device.height()}, {"savepath", savePath}}));
    QCOMPARE(readRgb(path), pattern->picture());
    QCOMPARE(readRgb(savePath), pattern->picture());
    QCOMPARE(saved.count(), 1);
    QVERIFY(editorWindow() == nullptr);
  }

  void unknownTypeRefused_data() {
    QTest::addColumn<QString>("type");
    QTest::newRow("empty") << "";
    QTest::newRow("3") << "3";
    QTest::newRow("a word") << "area";
    QTest::newRow("2 with a blank") << "2 ";
  }

  void unknownTypeRefused() {
    QFETCH(QString, type);
    const QString path = dir.filePath(QStringLiteral("refused.png"));
    QSignalSpy tracks(engine, &ScreenshotManager::UserTrack);
    QVERIFY(!start(type.toStdString(), 45, path));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results[0].code, int(ScreenshotManager::UnknownCaptureType));
    QCOMPARE(results[0].socketHandle, 45);
    QCOMPARE(results[0].path, path);
    QCOMPARE(results[0].extra.value("error").toString(),
             QStringLiteral("unknown capture type \"%1\"").arg(type));
    QTest::qWait(100);
    QVERIFY(editorWindow() == nullptr);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(tracks.count(), 0);
  }

  void cancelWritesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("withSelection");
    QTest::newRow("Esc") << "esc" << true;
    QTest::newRow("Esc before any selection") << "esc" << false;
    QTest::newRow("close icon") << "close icon" << true;
    QTest::newRow("right-click without selection") << "right-click" << false;
    QTest::newRow("escCapture and exit: exit()") << "exit" << true;
    QTest::newRow("exit() before any selection") << "exit" << false;
  }

  void cancelWritesNothing() {
    QFETCH(QString, how);
    QFETCH(bool, withSelection);
    const QString path = dir.filePath(QStringLiteral("cancelled.png"));
    const QString savePath = dir.filePath(QStringLiteral("cancelled-copy.png"));
    QSignalSpy tracks(engine, &ScreenshotManager::UserTrack);
    QSignalSpy saved(engine, &ScreenshotManager::ReportCaptureFile);
    QVERIFY(openEditor(32, path, savePath));
    if (withSelection) {
      QVERIFY(!dragRegion(QPoint(200, 150), QPoint(400, 300)).isEmpty());
    }
    if (how == "esc") {
      QVERIFY(xdo::key("Escape"));
    } else if (how == "close icon") {
      QAbstractButton* close = toolbarButton("TRANS_SCREENSHOT_CANCEL");
      QVERIFY(close);
      QVERIFY(xdo::click(devicePosition(close)));
    } else if (how == "right-click") {
      QVERIFY(xdo::click(QPoint(500, 500), 3));
    } else {
      engine->exit();
    }
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureCancelled));
    QCOMPARE(results[0].socketHandle, 32);
    QCOMPARE(results[0].extra.value("error").toString(), QString("cancelled"));
    QTRY_VERIFY_WITH_TIMEOUT(editorWindow() == nullptr, 20000);
    QVERIFY(!QFile::exists(path));
    QVERIFY(!QFile::exists(savePath));
    QCOMPARE(saved.count(), 0);
    QVERIFY(!tracks.isEmpty());
    QCOMPARE(tracks.last()[0].toString(), QString("screenshot_cancelled"));
    // Nothing more comes for that capture.
    QTest::qWait(200);
    QCOMPARE(results.size(), 1);
  }

  void secondCaptureWhileOpenIsBusy() {
    const QString path = dir.filePath(QStringLiteral("first.png"));
    QVERIFY(openEditor(33, path));
    QWidget* window = editorWindow();
    for (const std::string& type : {std::string("2"), std::string("1")}) {
      results.clear();
      QVERIFY(!start(type, 34, dir.filePath(QStringLiteral("second.png"))));
      QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
      QCOMPARE(results[0].code, int(ScreenshotManager::CaptureBusy));
      QCOMPARE(results[0].socketHandle, 34);
      QVERIFY(results[0].extra.value("error").toString().contains("busy"));
      QCOMPARE(editorWindow(), window);
      // Reports still concern the open capture.
      QCOMPARE(engine->SocketHandle(), 33);
    }
    results.clear();
    const QRect region = dragRegion(QPoint(50, 60), QPoint(150, 160));
    QVERIFY(xdo::key("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    QCOMPARE(results[0].socketHandle, 33);
    QCOMPARE(readRgb(path), expected(region));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("second.png"))));
  }
};

QTEST_MAIN(EditorTest)
#include "editor_test.moc"
