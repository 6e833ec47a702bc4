// The shipped engine on one monitor layout, run by the layouts test (layouts_test.cpp) on an X
// server it has laid out; the layout comes in SHOTTEST_LAYOUT (see MonitorLayout). A window of
// this test covers the monitors' bounding box with a known pattern in X pixels, drawn by the
// server itself; xdotool moves the real pointer; what the engine writes is compared pixel by
// pixel with what the root window showed, read through a connection of the test's own.
// With SHOTTEST_SHOTS naming a folder, the root is written there as PNG while the editor shows,
// to be looked at.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include "ScreenshotManager.h"
#include "compkit/translationmanager.h"
#include "imagecompare.h"
#include "patternwindow.h"
#include "processsettings.h"
#include "rootwindow.h"
#include "xdo.h"
#include "xorgdummy.h"

using namespace shotest;

namespace {

struct Result {
  int code = 0;
  QJsonObject extra;
};

QList<QWidget*> visibleOf(const char* className) {
  QList<QWidget*> found;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    const QList<QWidget*> inside = top->findChildren<QWidget*>();
    for (QWidget* widget : QList<QWidget*>{top} + inside) {
      if (widget->isVisible() &&
          QLatin1String(widget->metaObject()->className()) == QLatin1String(className)) {
        found << widget;
      }
    }
  }
  return found;
}

QList<QWidget*> editorViews() {
  return visibleOf("shotengine::EditorView");
}

// Compares a written capture of `area` of the root with what the root showed there: equal
// wherever a monitor shows the root, transparent elsewhere. Empty when it holds, else the
// first difference.
QString compareWithRoot(const QImage& written,
                        const QImage& root,
                        const QRect& area,
                        const QRegion& shown) {
  if (written.size() != area.size()) {
    return QStringLiteral("size %1x%2, expected %3x%4")
        .arg(written.width())
        .arg(written.height())
        .arg(area.width())
        .arg(area.height());
  }
  const QImage argb = written.convertToFormat(QImage::Format_ARGB32);
  const QRegion onMonitors = shown.intersected(area).translated(-area.topLeft());
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb got = argb.pixel(x, y);
      const bool visible = onMonitors.contains(QPoint(x, y));
      const QRgb want = visible ? root.pixel(x, y) : 0u;
      if ((visible && got != want) || (!visible && qAlpha(got) != 0)) {
        return QStringLiteral("at %1,%2 (root %3,%4): #%5, expected #%6%7")
            .arg(x)
            .arg(y)
            .arg(x + area.x())
            .arg(y + area.y())
            .arg(got, 8, 16, QLatin1Char('0'))
            .arg(want, 8, 16, QLatin1Char('0'))
            .arg(visible ? QString() : QStringLiteral(" (no monitor, transparent)"));
      }
    }
  }
  return QString();
}

// Whether `screen` shows `picture` dimmed, the same way at every pixel: each channel value of
// the picture always becomes the same darker value. A pixel of another window, of an uncovered
// column or of a picture shifted by one breaks that. Empty when it holds, else where it fails.
QString dimmedEverywhere(const QImage& screen, const QImage& picture) {
  if (screen.size() != picture.size()) {
    return QStringLiteral("size differs");
  }
  int seen[3][256];
  for (auto& channel : seen) {
    std::fill(std::begin(channel), std::end(channel), -1);
  }
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb from = picture.pixel(x, y);
      const QRgb to = screen.pixel(x, y);
      const int in[3] = {qRed(from), qGreen(from), qBlue(from)};
      const int out[3] = {qRed(to), qGreen(to), qBlue(to)};
      for (int c = 0; c < 3; ++c) {
        const bool darker = out[c] < in[c] || in[c] < 16;
        if (!darker || (seen[c][in[c]] >= 0 && seen[c][in[c]] != out[c])) {
          return QStringLiteral("pixel %1,%2 is #%3 over #%4")
              .arg(x)
              .arg(y)
              .arg(to & 0xffffff, 6, 16, QLatin1Char('0'))
              .arg(from & 0xffffff, 6, 16, QLatin1Char('0'));
        }
        seen[c][in[c]] = out[c];
      }
    }
  }
  return QString();
}

}  // namespace

class LayoutProbe : public QObject {
  Q_OBJECT

 public:
  // The engine's widgets run in this process as they run in snapHost's.
  static void initMain() { applyProcessSettings(); }

 private:
  ScreenshotManager* engine = ScreenshotManager::getInstance();
  MonitorLayout layout = MonitorLayout::parse(qEnvironmentVariable("SHOTTEST_LAYOUT"));
  QString shots = qEnvironmentVariable("SHOTTEST_SHOTS");
  RootWindow root;
  QImage pattern;
  QTemporaryDir dir;
  QList<Result> results;

  ScreenshotManager::Callback recorder() {
    return [this](int code, int, std::wstring, QJsonObject extra) {
      results << Result{code, extra};
    };
  }

  bool start(const std::string& type, const QString& path) {
    results.clear();
    return engine->start(recorder(), 7, path.toStdWString(), type, std::wstring(), L"session", 0);
  }

  bool waitForResult() {
    return QTest::qWaitFor([this] { return !results.isEmpty(); }, 60000);
  }

  QImage rootPicture(const QRect& area) const {
    return pattern.copy(area.translated(-layout.bounds().topLeft()));
  }

  void saveShot(const QString& name) {
    if (!shots.isEmpty()) {
      const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
      root.grab(layout.bounds())
          .save(QDir(shots).filePath(QStringLiteral("%1-%2.png").arg(name, tag)));
    }
  }

  // Opens the editor and waits until every monitor shows its first frame: the frozen picture
  // dimmed, over the whole monitor and nowhere else.
  bool openEditor(const QString& path) {
    if (!start("2", path) ||
        !QTest::qWaitFor([this] { return editorViews().size() == layout.monitors.size(); },
                         60000)) {
      qWarning() << "the editor shows" << editorViews().size() << "windows for"
                 << layout.monitors.size() << "monitors";
      return false;
    }
    QString failure;
    const bool covered = QTest::qWaitFor(
        [&] {
          for (const Monitor& monitor : layout.monitors) {
            failure = dimmedEverywhere(root.grab(monitor.rect), rootPicture(monitor.rect));
            if (!failure.isEmpty()) {
              failure = QStringLiteral("monitor at %1,%2: %3")
                            .arg(monitor.rect.x())
                            .arg(monitor.rect.y())
                            .arg(failure);
              return false;
            }
          }
          return true;
        },
        60000);
    if (!covered) {
      qWarning().noquote() << "the editor does not cover the monitors:" << failure;
      return false;
    }
    return QTest::qWaitFor(
        [] {
          for (QWidget* view : editorViews()) {
            if (view->isActiveWindow()) {
              return true;
            }
          }
          return false;
        },
        60000);
  }

  // The toolbar's rectangle on the root: its window's corner is its monitor's, and the window
  // holds it at that monitor's scale.
  QRect toolbarOnRoot() const {
    const QList<QWidget*> bars = visibleOf("shotengine::EditorToolbar");
    if (bars.size() != 1) {
      return QRect();
    }
    const QWidget* bar = bars.first();
    const QScreen* screen = bar->window()->windowHandle()->screen();
    for (int i = 0; i < layout.monitors.size(); ++i) {
      if (screen->name() == MonitorLayout::outputName(i)) {
        const Monitor& monitor = layout.monitors[i];
        return QRectF(QPointF(monitor.rect.topLeft()) +
                          QPointF(bar->geometry().topLeft()) * monitor.scale,
                      QSizeF(bar->size()) * monitor.scale)
            .toAlignedRect();
      }
    }
    return QRect();
  }

 private slots:
  void initTestCase() {
    compkit::TranslationManager::GetInstance()->LoadBusinessTranslation(
        QStringLiteral(":/translation/translation.xml"));
    QVERIFY2(!layout.monitors.isEmpty(), "SHOTTEST_LAYOUT names no monitors");
    QVERIFY(dir.isValid());
    QCOMPARE(QGuiApplication::screens().size(), layout.monitors.size());
    pattern = PatternWindow::pattern(layout.bounds().size());
    QVERIFY(root.showPicture(layout.bounds(), pattern));
    QTRY_VERIFY_WITH_TIMEOUT(root.grab(layout.bounds()) == pattern, 20000);
  }

  void init() { results.clear(); }

  void cleanup() {
    if (!editorViews().isEmpty()) {
      engine->exit();
      QTRY_VERIFY_WITH_TIMEOUT(editorViews().isEmpty(), 20000);
    }
  }

  // Type "1": the whole desktop, exactly the monitors' bounding box in X pixels, transparent
  // where no monitor shows the root.
  void wholeDesktopIsTheRoot() {
    const QString path = dir.filePath(QStringLiteral("desktop.png"));
    const QRect box = layout.bounds();
    const QImage shown = root.grab(box);
    QVERIFY(start("1", path));
    QVERIFY(waitForResult());
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    QCOMPARE(results[0].extra.value("width").toInt(), box.width());
    QCOMPARE(results[0].extra.value("height").toInt(), box.height());
    const QImage written(path, "PNG");
    QCOMPARE(written.hasAlphaChannel(), !(QRegion(box) - layout.shown()).isEmpty());
    const QString difference = compareWithRoot(written, shown, box, layout.shown());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // Type "2": a region dragged with the real pointer is the device pixels between the two
  // pointer positions, written as the root showed them, its place and size in X pixels.
  void regionIsTheRoot_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    const QRect first = layout.monitors.first().rect;
    if (layout.monitors.size() == 1) {
      // Corners that are not whole logical pixels at any fractional scale.
      QTest::newRow("odd corners")
          << first.topLeft() + QPoint(301, 203) << first.topLeft() + QPoint(1013, 517);
      // The last pixel the pointer reaches, at the monitor's far corner.
      QTest::newRow("to the far corner")
          << first.topLeft() + QPoint(1001, 353) << first.bottomRight();
      return;
    }
    // The first two monitors share a vertical edge: the second lies right of the first.
    const QRect second = layout.monitors.at(1).rect;
    const int edge = second.left();
    const QPoint onFirst(edge - 157, first.top() + 61);
    const QPoint onSecond(edge + 213, second.top() + 47);
    QTest::newRow("across the edge") << onFirst << onSecond;
    QTest::newRow("across the edge, from the second")
        << onSecond + QPoint(0, 150) << onFirst + QPoint(0, 20);
    QTest::newRow("on the second")
        << second.topLeft() + QPoint(101, 67) << second.topLeft() + QPoint(413, 271);
  }

  void regionIsTheRoot() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    const QRect expected =
        QRect(from, to).normalized().adjusted(0, 0, -1, -1);  // between the two pixel corners
    const QString path = dir.filePath(QStringLiteral("region.png"));
    const QImage before = root.grab(expected);
    QVERIFY(openEditor(path));
    QVERIFY(xdo::drag(from, to));
    QTRY_VERIFY_WITH_TIMEOUT(!toolbarOnRoot().isNull(), 60000);
    const QRect bar = toolbarOnRoot();
    int holding = 0;
    for (const Monitor& monitor : layout.monitors) {
      holding += monitor.rect.contains(bar) ? 1 : 0;
    }
    QVERIFY2(holding == 1, qPrintable(QStringLiteral("the toolbar at %1,%2 %3x%4")
                                          .arg(bar.x())
                                          .arg(bar.y())
                                          .arg(bar.width())
                                          .arg(bar.height())));
    saveShot(QStringLiteral("editor"));
    QVERIFY(xdo::key("Return"));
    QVERIFY(waitForResult());
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    const QJsonObject& extra = results[0].extra;
    QCOMPARE(QRect(extra.value("x").toInt(), extra.value("y").toInt(), extra.value("width").toInt(),
                   extra.value("height").toInt()),
             expected);
    const QString difference =
        compareWithRoot(QImage(path, "PNG"), before, expected, layout.shown());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // A monitor added, removed, moved or resized while the editor is open ends the capture with
  // -4 ("screens changed") and nothing written; the next capture is of the screens as they are.
  // Run one row per process (layouts_test.cpp): the screens stay changed.
  void screensChangingEndTheEditor_data() {
    QTest::addColumn<QString>("changed");
    const QRect box = layout.bounds();
    MonitorLayout added = layout;
    added.monitors << Monitor{QRect(box.right() + 1, 0, 1024, 768), 1};
    QTest::newRow("monitor added") << added.toString();
    MonitorLayout removed = layout;
    removed.monitors.removeLast();
    removed.primary = 0;
    QTest::newRow("monitor removed") << removed.toString();
    MonitorLayout moved = layout;
    moved.monitors.last().rect.translate(0, 100);
    QTest::newRow("monitor moved") << moved.toString();
    MonitorLayout resized = layout;
    resized.monitors.first().rect.setSize(QSize(1024, 768));
    QTest::newRow("monitor resized") << resized.toString();
  }

  void screensChangingEndTheEditor() {
    QFETCH(QString, changed);
    const MonitorLayout after = MonitorLayout::parse(changed);
    const QString path = dir.filePath(QStringLiteral("changed.png"));
    QVERIFY(openEditor(path));
    QVERIFY(xdo::drag(layout.monitors.first().rect.topLeft() + QPoint(100, 100),
                      layout.monitors.first().rect.topLeft() + QPoint(300, 200)));
    QVERIFY(applyLayout(qEnvironmentVariable("DISPLAY"), after));
    QVERIFY(waitForResult());
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureCancelled));
    QCOMPARE(results[0].extra.value("error").toString(), QStringLiteral("screens changed"));
    QTRY_VERIFY_WITH_TIMEOUT(editorViews().isEmpty(), 20000);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(results.size(), 1);

    // Once Qt has seen every change, a capture is of the new desktop.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&after] {
          const QList<QScreen*> screens = QGuiApplication::screens();
          QRegion seen;
          for (const QScreen* screen : screens) {
            seen += QRect(screen->geometry().topLeft(),
                          screen->geometry().size() * screen->devicePixelRatio());
          }
          return screens.size() == after.monitors.size() && seen.boundingRect() == after.bounds();
        }(),
        20000);
    const QString desktop = dir.filePath(QStringLiteral("after.png"));
    const QImage shown = root.grab(after.bounds());
    QVERIFY(start("1", desktop));
    QVERIFY(waitForResult());
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    const QString difference =
        compareWithRoot(QImage(desktop, "PNG"), shown, after.bounds(), after.shown());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }
};

QTEST_MAIN(LayoutProbe)
#include "layout_probe.moc"
