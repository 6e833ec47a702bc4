// The shipped engine in this process under Xvfb: a window of this test shows a known pattern,
// xdotool moves the real pointer and presses real keys, and what the engine writes is compared
// with the pattern pixel by pixel. Positions given to xdotool are X pixels, which are the device
// pixels of the frozen picture whatever the scale factor.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QJsonObject>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "ScreenshotManager.h"
#include "compkit/translationmanager.h"
#include "imagecompare.h"
#include "patternwindow.h"
#include "xdo.h"

using namespace shotest;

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

QWidget* visibleTopLevel(const char* className) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && QLatin1String(widget->metaObject()->className()) == className) {
      return widget;
    }
  }
  return nullptr;
}

QWidget* editorWindow() {
  return visibleTopLevel("shotengine::EditorView");
}

QWidget* visibleChild(QWidget* parent, const char* className) {
  if (!parent) {
    return nullptr;
  }
  for (QWidget* child : parent->findChildren<QWidget*>()) {
    if (child->isVisible() && QLatin1String(child->metaObject()->className()) == className) {
      return child;
    }
  }
  return nullptr;
}

QWidget* toolbar() {
  return visibleChild(editorWindow(), "shotengine::EditorToolbar");
}

// The toolbar's button whose tooltip is the table's text of `key`.
QAbstractButton* toolbarButton(const char* key) {
  QWidget* bar = toolbar();
  if (!bar) {
    return nullptr;
  }
  const QString tip = translations()->GetTranslation(QLatin1String(key));
  for (QAbstractButton* button : bar->findChildren<QAbstractButton*>()) {
    if (button->toolTip() == tip) {
      return button;
    }
  }
  return nullptr;
}

// A widget's centre in X pixels.
QPoint devicePosition(QWidget* widget) {
  const QPoint global = widget->mapToGlobal(widget->rect().center());
  return global * widget->devicePixelRatioF();
}

}  // namespace

class EditorTest : public QObject {
  Q_OBJECT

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
    QWidget* window = editorWindow();
    if (!QTest::qWaitForWindowExposed(window, 20000) ||
        !QTest::qWaitFor([this] { return grabScreen() != pattern->picture(); }, 20000)) {
      qWarning() << "the editor never showed";
      return false;
    }
    // Keys go to the window with the X input focus.
    return QTest::qWaitFor([window] { return window->isActiveWindow(); }, 20000);
  }

  QRect dragRegion(const QPoint& from, const QPoint& to) {
    if (!xdo::drag(from, to) || !QTest::qWaitFor([] { return toolbar() != nullptr; }, 20000)) {
      return QRect();
    }
    return QRect(from, to - QPoint(1, 1)).normalized();
  }

  QImage expected(const QRect& rect) const { return pattern->picture().copy(rect); }

 private slots:
  void initTestCase() {
    translations()->LoadBusinessTranslation(QStringLiteral(":/translation/translation.xml"));
    translations()->SetCurrentLanguageType(compkit::TranslationManager::LANGUAGE_CHINESE);
    QVERIFY(dir.isValid());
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
    const QRect region = dragRegion(QPoint(120, 90), QPoint(333, 257));
    QCOMPARE(region, QRect(120, 90, 213, 167));
    QVERIFY(!QFile::exists(path));
    QVERIFY(xdo::key("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 20000);
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    QCOMPARE(results[0].socketHandle, 31);
    QCOMPARE(results[0].path, path);
    QCOMPARE(results[0].extra,
             (QJsonObject{{"width", 213}, {"height", 167}, {"x", 120}, {"y", 90}}));
    const QImage written = readRgb(path);
    QVERIFY2(written == expected(region),
             qPrintable(describeDifference(written, expected(region))));
    QTRY_VERIFY_WITH_TIMEOUT(editorWindow() == nullptr, 20000);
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
