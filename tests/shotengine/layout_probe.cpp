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
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtMath>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <vector>

#include "ScreenshotManager.h"
#include "compkit/translationmanager.h"
#include "imagecompare.h"
#include "patternwindow.h"
#include "processsettings.h"
#include "rootwindow.h"
#include "widgets.h"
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

// What `screen` shows besides the frozen `picture` while the editor holds `region`: the pixels
// that are neither the picture (inside the region) nor the picture dimmed the way most of it is
// (outside), within `shown` and leaving out `ignored`. All in the same coordinates.
QRegion drawnOver(const QImage& screen,
                  const QImage& picture,
                  const QRect& region,
                  const QRegion& shown,
                  const QRegion& ignored) {
  // How the dimming maps each channel value: the value most pixels outside the region show.
  std::vector<int> counts(3 * 256 * 256, 0);
  const QRegion outside = shown - region;
  for (const QRect& rect : outside) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) {
        const QRgb from = picture.pixel(x, y);
        const QRgb to = screen.pixel(x, y);
        ++counts[(0 * 256 + qRed(from)) * 256 + qRed(to)];
        ++counts[(1 * 256 + qGreen(from)) * 256 + qGreen(to)];
        ++counts[(2 * 256 + qBlue(from)) * 256 + qBlue(to)];
      }
    }
  }
  int dim[3][256];
  for (int c = 0; c < 3; ++c) {
    for (int v = 0; v < 256; ++v) {
      const auto first = counts.begin() + (c * 256 + v) * 256;
      dim[c][v] = int(std::max_element(first, first + 256) - first);
    }
  }
  QRegion drawn;
  for (const QRect& rect : shown - ignored) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) {
        const QRgb from = picture.pixel(x, y);
        const QRgb to = screen.pixel(x, y);
        const bool plain = region.contains(x, y) ? (to & 0xffffff) == (from & 0xffffff)
                                                 : qRed(to) == dim[0][qRed(from)] &&
                                                       qGreen(to) == dim[1][qGreen(from)] &&
                                                       qBlue(to) == dim[2][qBlue(from)];
        if (!plain) {
          drawn += QRect(x, y, 1, 1);
        }
      }
    }
  }
  return drawn;
}

// The parts of `region` as bounding rectangles: pixels no more than `reach` apart belong to one
// part, so a stray pixel that happens to match the picture does not split a part in two.
QList<QRect> partsOf(const QRegion& region, int reach) {
  QList<QRect> parts;
  for (const QRect& rect : region) {
    QRect part = rect;
    // A part that grew may reach others: merge until none does.
    for (bool merged = true; merged;) {
      merged = false;
      for (int i = parts.size() - 1; i >= 0; --i) {
        if (parts[i].adjusted(-reach, -reach, reach, reach).intersects(part)) {
          part |= parts.takeAt(i);
          merged = true;
        }
      }
    }
    parts << part;
  }
  return parts;
}

QString describe(const QRect& rect) {
  return QStringLiteral("%1,%2 %3x%4")
      .arg(rect.x())
      .arg(rect.y())
      .arg(rect.width())
      .arg(rect.height());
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

  // Enter, then the region's result: its place and size in X pixels, and its pixels as the root
  // showed them before the editor (`before`).
  void finishWithEnter(const QString& path, const QImage& before, const QRect& expected) {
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

  QImage rootPicture(const QRect& area) const {
    return pattern.copy(area.translated(-layout.bounds().topLeft()));
  }

  // The root once it has stopped changing and, with `shows`, once it shows what that asks for:
  // input sent with xdotool may not have been drawn yet when the root first holds still.
  QImage settledRoot(const std::function<bool(const QImage&)>& shows = {}) const {
    QImage last;
    // On a time-out the last grab is returned, and the caller's checks tell what is wrong.
    (void)QTest::qWaitFor(
        [&] {
          const QImage now = root.grab(layout.bounds());
          const bool settled = now == last;
          last = now;
          return settled && (!shows || shows(now));
        },
        20000);
    return last;
  }

  void saveShot(const QImage& shot, const QString& name) {
    if (!shots.isEmpty()) {
      const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
      shot.save(QDir(shots).filePath(QStringLiteral("%1-%2.png").arg(name, tag)));
    }
  }

  qreal largestScale() const {
    qreal scale = 1;
    for (const Monitor& monitor : layout.monitors) {
      scale = qMax(scale, monitor.scale);
    }
    return scale;
  }

  // What the root `now` shows besides the frozen picture while the editor holds `region` (see
  // drawnOver()), in root pixels, leaving out the region's frame and handles (within 8 logical
  // pixels of its edges) and `ignored`.
  QRegion drawnOnRoot(const QImage& now, const QRect& region, const QRegion& ignored) const {
    const int band = qCeil(8 * largestScale());
    const QRegion frame = QRegion(region.adjusted(-band, -band, band, band)) -
                          QRegion(region.adjusted(band, band, -band, -band));
    const QPoint origin = layout.bounds().topLeft();
    return drawnOver(now, pattern, region.translated(-origin), layout.shown().translated(-origin),
                     (frame + ignored).translated(-origin))
        .translated(origin);
  }

  // Checks that the editor draws the size label once, wholly on one monitor and clear of the
  // toolbar, with nothing else drawn over the picture but the region's frame and the toolbar.
  void labelDrawnOnce(const QRect& region, const QRect& bar) {
    const QImage now = settledRoot();
    saveShot(now, QStringLiteral("editor"));
    const qreal scale = largestScale();
    const QRegion drawn = drawnOnRoot(now, region, bar);
    const QRect label = drawn.boundingRect();
    QVERIFY2(!drawn.isEmpty(), "no size label");
    QVERIFY2(
        monitorsHolding(label) == 1 && label.width() <= 200 * scale && label.height() <= 40 * scale,
        qPrintable(QStringLiteral("drawn over the picture: %1 (%2 parts)")
                       .arg(describe(label))
                       .arg(drawn.rectCount())));
    QVERIFY2(!label.adjusted(-2, -2, 2, 2).intersects(bar),
             qPrintable(QStringLiteral("the label %1 touches the toolbar %2")
                            .arg(describe(label), describe(bar))));
  }

  // Presses the left button at `from` and moves the pointer to `to` in steps, holding it.
  static bool pressAndMove(const QPoint& from, const QPoint& to) {
    QStringList press{QStringLiteral("mousemove"), QString::number(from.x()),
                      QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int step = 1; step <= 8; ++step) {
      const QPoint at = from + (to - from) * step / 8;
      press << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y());
    }
    return xdo::run(press);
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
    // The editor gives the keyboard to one of its windows.
    QWidget* active = nullptr;
    return QTest::qWaitFor(
               [&active] {
                 for (QWidget* view : editorViews()) {
                   active = view->isActiveWindow() ? view : active;
                 }
                 return active != nullptr;
               },
               60000) &&
           waitForKeyboard(active, 60000);
  }

  // The rectangle on the root of the one visible widget of `className` in an editor's window:
  // the window's corner is its monitor's, and the window holds it at that monitor's scale. Null
  // when there is not exactly one.
  QRect widgetOnRoot(const char* className) const {
    const QList<QWidget*> found = visibleOf(className);
    if (found.size() != 1) {
      return QRect();
    }
    const QWidget* widget = found.first();
    const QScreen* screen = widget->window()->windowHandle()->screen();
    for (int i = 0; i < layout.monitors.size(); ++i) {
      if (screen->name() == MonitorLayout::outputName(i)) {
        const Monitor& monitor = layout.monitors[i];
        return QRectF(QPointF(monitor.rect.topLeft()) +
                          QPointF(widget->mapTo(widget->window(), QPoint())) * monitor.scale,
                      QSizeF(widget->size()) * monitor.scale)
            .toAlignedRect();
      }
    }
    return QRect();
  }

  QRect toolbarOnRoot() const { return widgetOnRoot("shotengine::EditorToolbar"); }

  // How many monitors hold `rect` whole.
  int monitorsHolding(const QRect& rect) const {
    int holding = 0;
    for (const Monitor& monitor : layout.monitors) {
      holding += monitor.rect.contains(rect) ? 1 : 0;
    }
    return holding;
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
    // A failed test leaves its editor open; its -4 comes here, not to the next test.
    if (!editorViews().isEmpty()) {
      results.clear();
      engine->exit();
      QTRY_VERIFY_WITH_TIMEOUT(!results.isEmpty() && editorViews().isEmpty(), 20000);
    }
  }

  // Type "1": the whole desktop, exactly the monitors' bounding box in X pixels, equal to the
  // pattern the test's window shows wherever a monitor shows it, transparent elsewhere.
  void wholeDesktopIsTheRoot() {
    const QString path = dir.filePath(QStringLiteral("desktop.png"));
    const QRect box = layout.bounds();
    QVERIFY(root.grab(box) == pattern);
    QVERIFY(start("1", path));
    QVERIFY(waitForResult());
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    QCOMPARE(results[0].extra.value("width").toInt(), box.width());
    QCOMPARE(results[0].extra.value("height").toInt(), box.height());
    const QImage written(path, "PNG");
    QCOMPARE(written.hasAlphaChannel(), !(QRegion(box) - layout.shown()).isEmpty());
    const QString difference = compareWithRoot(written, pattern, box, layout.shown());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // Type "2": a region dragged with the real pointer is the device pixels between the two
  // pointer positions, written as the root showed them, its place and size in X pixels.
  void regionIsTheRoot_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("expected");
    // Between the two pixel corners.
    const auto between = [](const QPoint& a, const QPoint& b) {
      return QRect(a, b).normalized().adjusted(0, 0, -1, -1);
    };
    const QRect first = layout.monitors.first().rect;
    if (layout.monitors.size() == 1) {
      // Corners that are not whole logical pixels at any fractional scale.
      const QPoint odd = first.topLeft() + QPoint(301, 203);
      const QPoint odder = first.topLeft() + QPoint(1013, 517);
      QTest::newRow("odd corners") << odd << odder << between(odd, odder);
      // Both corners between logical pixels at 1.25, 1.5 and 1.75, dragged up and left: the
      // corner pressed is kept as exactly as the one released.
      const QPoint upLeft = first.topLeft() + QPoint(302, 206);
      QTest::newRow("between logical pixels, up and left")
          << odder << upLeft << between(odder, upLeft);
      // The pointer stops on the monitor's last pixel, which the region then takes.
      const QPoint inner = first.topLeft() + QPoint(1001, 353);
      QTest::newRow("to the far corner")
          << inner << first.bottomRight() << QRect(inner, first.bottomRight());
      return;
    }
    // The first two monitors share a vertical edge: the second lies right of the first.
    const QRect second = layout.monitors.at(1).rect;
    const int edge = second.left();
    const QPoint onFirst(edge - 157, first.top() + 61);
    const QPoint onSecond(edge + 213, second.top() + 287);
    QTest::newRow("across the edge") << onFirst << onSecond << between(onFirst, onSecond);
    QTest::newRow("across the edge, from the second")
        << onSecond + QPoint(0, 150) << onFirst + QPoint(0, 20)
        << between(onSecond + QPoint(0, 150), onFirst + QPoint(0, 20));
    QTest::newRow("on the second")
        << second.topLeft() + QPoint(101, 67) << second.topLeft() + QPoint(413, 271)
        << between(second.topLeft() + QPoint(101, 67), second.topLeft() + QPoint(413, 271));
    // At the second's right and bottom edges, up to its last pixel.
    const QPoint inner = second.bottomRight() - QPoint(311, 207);
    QTest::newRow("to the second's far corner")
        << inner << second.bottomRight() << QRect(inner, second.bottomRight());
  }

  void regionIsTheRoot() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, expected);
    const QString path = dir.filePath(QStringLiteral("region.png"));
    const QImage before = root.grab(expected);
    QVERIFY(openEditor(path));
    QVERIFY(xdo::drag(from, to));
    QTRY_VERIFY_WITH_TIMEOUT(!toolbarOnRoot().isNull(), 60000);
    const QRect bar = toolbarOnRoot();
    QVERIFY2(monitorsHolding(bar) == 1,
             qPrintable(QStringLiteral("the toolbar at ") + describe(bar)));
    labelDrawnOnce(expected, bar);
    if (QTest::currentTestFailed()) {
      return;
    }
    finishWithEnter(path, before, expected);
  }

  // Arrows move the region by one device pixel, Shift+arrows its right and bottom edges, and a
  // handle follows the pointer pixel for pixel, at any scale.
  void keysAndHandlesCountDevicePixels() {
    const Monitor& monitor = layout.monitors.at(layout.monitors.size() > 1 ? 1 : 0);
    const QPoint from = monitor.rect.topLeft() + QPoint(203, 151);
    const QRect keyed(from + QPoint(2, 1), QSize(332, 219));
    // The bottom-right handle sits on the corner after the region's last pixel.
    const QPoint handle = keyed.bottomRight() + QPoint(1, 1);
    const QRect expected = keyed.adjusted(0, 0, 37, 23);
    const QImage before = root.grab(expected);
    const QString path = dir.filePath(QStringLiteral("adjusted.png"));
    QVERIFY(openEditor(path));
    QVERIFY(xdo::drag(from, from + QPoint(331, 217)));
    QTRY_VERIFY_WITH_TIMEOUT(!toolbarOnRoot().isNull(), 60000);
    QVERIFY(xdo::key("Right Right Down shift+Right shift+Down shift+Down"));
    QVERIFY(xdo::drag(handle, handle + QPoint(37, 23)));
    QTRY_VERIFY_WITH_TIMEOUT(!toolbarOnRoot().isNull(), 60000);
    finishWithEnter(path, before, expected);
  }

  // While a region is dragged from the first monitor onto the second, the magnifier follows the
  // pointer on the second only, and the size label stays at the region's corner on the first.
  void magnifierOnThePointersMonitor() {
    if (layout.monitors.size() < 2) {
      QSKIP("one monitor");
    }
    const QRect first = layout.monitors.at(0).rect;
    const QRect second = layout.monitors.at(1).rect;
    const QPoint from(second.left() - 211, first.top() + 97);
    // Down and to the right: the region's top-left corner stays on the first monitor. Near the
    // edge, a magnifier drawn for the pointer by the first monitor's window too would show there.
    const QPoint to(second.left() + 61, from.y() + 233);
    QVERIFY(openEditor(dir.filePath(QStringLiteral("magnified.png"))));
    QVERIFY(pressAndMove(from, to));
    const QRect region = QRect(from, to).normalized().adjusted(0, 0, -1, -1);
    // Both windows repaint on their own: wait until the second shows the magnifier at the pointer
    // and the first nothing inside the region.
    const QImage now = settledRoot([&](const QImage& shown) {
      const QRegion drawn = drawnOnRoot(shown, region, QRegion());
      return (drawn & second).boundingRect().adjusted(-40, -40, 40, 40).contains(to) &&
             (drawn & first).boundingRect().bottom() < region.top();
    });
    QVERIFY(xdo::run({QStringLiteral("mouseup"), QStringLiteral("1")}));
    saveShot(now, QStringLiteral("dragging"));
    const QRegion drawn = drawnOnRoot(now, region, QRegion());
    const QRect onFirst = (drawn & first).boundingRect();
    const QRect onSecond = (drawn & second).boundingRect();
    // The first shows the label above the region's corner and nothing else.
    QVERIFY2(!onFirst.isEmpty() && onFirst.bottom() < region.top() &&
                 onFirst.height() <= 40 * layout.monitors.at(0).scale,
             qPrintable(QStringLiteral("on the first monitor: ") + describe(onFirst)));
    // The second shows the magnifier beside the pointer.
    QVERIFY2(onSecond.width() >= 100 && onSecond.height() >= 100 &&
                 onSecond.adjusted(-40, -40, 40, 40).contains(to),
             qPrintable(QStringLiteral("on the second monitor: ") + describe(onSecond)));
  }

  // Dragged up and left near a monitor's bottom, the magnifier has no room below the pointer and
  // goes above it; the size label is there too, above the corner under the pointer. Both show
  // whole, apart, on that monitor.
  void magnifierClearOfTheLabel() {
    const Monitor& monitor = layout.monitors.last();
    const QPoint from(monitor.rect.left() + 700, monitor.rect.bottom() - 15);
    const QPoint to(monitor.rect.left() + 331, monitor.rect.bottom() - 97);
    QVERIFY(openEditor(dir.filePath(QStringLiteral("clear.png"))));
    QVERIFY(pressAndMove(from, to));
    const QRect region = QRect(from, to).normalized().adjusted(0, 0, -1, -1);
    const auto isLoupe = [&to](const QRect& part) {
      return part.height() >= 100 && part.adjusted(-40, -40, 40, 40).contains(to);
    };
    const QImage now = settledRoot([&](const QImage& shown) {
      const QList<QRect> parts = partsOf(drawnOnRoot(shown, region, QRegion()), 3);
      return std::any_of(parts.begin(), parts.end(), isLoupe);
    });
    QVERIFY(xdo::run({QStringLiteral("mouseup"), QStringLiteral("1")}));
    saveShot(now, QStringLiteral("label-and-magnifier"));
    const QList<QRect> parts = partsOf(drawnOnRoot(now, region, QRegion()), 3);
    QStringList found;
    for (const QRect& part : parts) {
      found << describe(part);
    }
    QVERIFY2(
        parts.size() == 2 && monitor.rect.contains(parts[0]) && monitor.rect.contains(parts[1]),
        qPrintable(QStringLiteral("drawn over the picture: ") + found.join(QStringLiteral("; "))));
    // One is the label, at most one line of text high; the other the magnifier, beside the
    // pointer.
    const QRect label = parts[0].height() < parts[1].height() ? parts[0] : parts[1];
    const QRect loupe = parts[0].height() < parts[1].height() ? parts[1] : parts[0];
    QVERIFY2(
        label.height() <= 40 * monitor.scale && label.bottom() < region.top() && isLoupe(loupe),
        qPrintable(found.join(QStringLiteral("; "))));
  }

  // With a drawing tool chosen, the toolbar with its second row, the wheel guide and the size
  // label each show whole on one monitor, none over another, wherever the region lies. One
  // editor for every region: the guide comes with the first tool of the process only, and stays
  // with that editor until it is closed.
  void panelsWholeAndApart() {
    const QRect monitor = layout.monitors.last().rect;
    const QList<QPair<const char*, QRect>> regions{
        {"in the middle", QRect(monitor.topLeft() + QPoint(203, 151), QSize(400, 200))},
        // No room below for two rows: the toolbar goes above, where the label would be.
        {"at the bottom right",
         QRect(monitor.bottomRight() - QPoint(420, 180), monitor.bottomRight() - QPoint(20, 20))},
        // No room around it at all: everything over the region.
        {"the whole monitor", monitor},
    };
    QVERIFY(openEditor(dir.filePath(QStringLiteral("panels.png"))));
    for (const auto& [name, region] : regions) {
      QVERIFY(xdo::drag(region.topLeft(), region.bottomRight() + QPoint(1, 1)));
      QTRY_VERIFY_WITH_TIMEOUT(!toolbarOnRoot().isNull(), 60000);
      const int oneRow = toolbarOnRoot().height();
      QVERIFY(xdo::key("r"));
      QTRY_VERIFY_WITH_TIMEOUT(
          toolbarOnRoot().height() > oneRow && !widgetOnRoot("shotengine::WheelGuide").isNull(),
          60000);
      const QRect bar = toolbarOnRoot();
      const QRect guide = widgetOnRoot("shotengine::WheelGuide");
      const QImage now = settledRoot();
      saveShot(now, QStringLiteral("panels-") + QString::fromLatin1(name).replace(' ', '-'));
      const QList<QRect> labels = partsOf(drawnOnRoot(now, region, QRegion(bar) + guide), 3);
      QStringList found;
      for (const QRect& part : labels) {
        found << describe(part);
      }
      const QString where = QStringLiteral("%1: toolbar %2, guide %3, drawn besides: %4")
                                .arg(QLatin1String(name), describe(bar), describe(guide),
                                     found.join(QStringLiteral("; ")));
      QVERIFY2(monitorsHolding(bar) == 1 && monitorsHolding(guide) == 1 && !bar.intersects(guide),
               qPrintable(where));
      QVERIFY2(labels.size() == 1 && monitorsHolding(labels[0]) == 1 &&
                   labels[0].height() <= 40 * largestScale() &&
                   !labels[0].adjusted(-2, -2, 2, 2).intersects(bar) &&
                   !labels[0].adjusted(-2, -2, 2, 2).intersects(guide),
               qPrintable(where));
      // Right-clicks inside clear the region for the next one: the first puts the tool down (its
      // second row goes), the second drops the region.
      const QPoint inside = region.topLeft() + QPoint(40, 80);
      const QStringList rightClick{QStringLiteral("mousemove"), QString::number(inside.x()),
                                   QString::number(inside.y()), QStringLiteral("click"),
                                   QStringLiteral("3")};
      QVERIFY(xdo::run(rightClick));
      QTRY_COMPARE_WITH_TIMEOUT(toolbarOnRoot().height(), oneRow, 60000);
      QVERIFY(xdo::run(rightClick));
      QTRY_VERIFY_WITH_TIMEOUT(toolbarOnRoot().isNull(), 60000);
    }
  }

  // Ctrl+T: the capture is pinned where its region was, on the region's monitor.
  void pinOpensWhereTheRegionWas() {
    const int index = layout.monitors.size() > 1 ? 1 : 0;
    const Monitor& monitor = layout.monitors.at(index);
    const QRect region(monitor.rect.topLeft() + QPoint(151, 97), QSize(337, 211));
    QVERIFY(openEditor(dir.filePath(QStringLiteral("pinned.png"))));
    QVERIFY(xdo::drag(region.topLeft(), region.bottomRight() + QPoint(1, 1)));
    QTRY_VERIFY_WITH_TIMEOUT(!toolbarOnRoot().isNull(), 60000);
    QVERIFY(xdo::key("ctrl+t"));
    QVERIFY(waitForResult());
    QCOMPARE(results[0].code, int(ScreenshotManager::CaptureDone));
    QCOMPARE(results[0].extra.value("pinned").toBool(), true);
    QTRY_COMPARE_WITH_TIMEOUT(visibleOf("shotengine::PinWindow").size(), 1, 20000);
    QWidget* pin = visibleOf("shotengine::PinWindow").first();
    QTRY_VERIFY_WITH_TIMEOUT(pin->windowHandle()->isExposed(), 20000);
    QCOMPARE(pin->windowHandle()->screen()->name(), MonitorLayout::outputName(index));
    // Qt places windows in logical pixels: at a scale that is not whole, the corner is the
    // nearest one Qt can give, within a device pixel.
    const QPoint corner = root.positionOf(xcb_window_t(pin->winId()));
    QVERIFY2((corner - region.topLeft()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("the pin at %1,%2 for a region at %3")
                            .arg(corner.x())
                            .arg(corner.y())
                            .arg(describe(region))));
    pin->close();
    QTRY_VERIFY_WITH_TIMEOUT(visibleOf("shotengine::PinWindow").isEmpty(), 20000);
  }

  // A long capture of a region across two monitors grabs it from both, each at its own scale:
  // its first frame, written at once with Enter, is the region as the root showed it.
  void longCaptureAcrossTheEdge() {
    if (layout.monitors.size() < 2) {
      QSKIP("one monitor");
    }
    const QRect first = layout.monitors.first().rect;
    const QRect second = layout.monitors.at(1).rect;
    const QPoint from(second.left() - 157, qMax(first.top(), second.top()) + 61);
    const QRect expected(from, QSize(370, 241));
    QVERIFY(first.contains(expected.topLeft()) && second.contains(expected.bottomRight()));
    const QString path = dir.filePath(QStringLiteral("long.png"));
    const QImage before = root.grab(expected);
    QVERIFY(openEditor(path));
    QVERIFY(xdo::drag(expected.topLeft(), expected.bottomRight() + QPoint(1, 1)));
    QTRY_VERIFY_WITH_TIMEOUT(!toolbarOnRoot().isNull(), 60000);
    QVERIFY(xdo::key("l"));
    // The panel shows the first frame's size (in the language of the table, "W × H px") once the
    // editor's windows have gone.
    const auto panelText = [] {
      const QList<QWidget*> panels = visibleOf("shotengine::LongCapturePanel");
      const QLabel* label =
          panels.isEmpty() ? nullptr
                           : panels.first()->findChild<QLabel*>(QStringLiteral("longCaptureSize"));
      return label && editorViews().isEmpty() ? label->text().section(' ', 0, 2) : QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(
        panelText(), QStringLiteral("%1 × %2").arg(expected.width()).arg(expected.height()), 60000);
    finishWithEnter(path, before, expected);
    QCOMPARE(results[0].extra.value("long"), QJsonValue(true));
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
