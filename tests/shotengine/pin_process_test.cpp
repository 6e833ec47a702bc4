// Pinning through the real snapHost program, as the messenger drives it: this process shows a
// known pattern on Xvfb, talks to snapHost over its socket and gives it real input with xdotool.
#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "imagecompare.h"
#include "patternwindow.h"
#include "processsettings.h"
#include "snaphostsession.h"
#include "windowmanager.h"
#include "xdo.h"

using namespace shotest;

namespace {

constexpr int kTimeoutMs = 20000;
// The pinned window's title in English, the language snapHost is started in.
const QString kPinnedTitle = QStringLiteral("Screenshot");
const QColor kAccent(0x2b, 0x7b, 0xf6);

QByteArray editorCapture(const QString& path, const QString& savePath = QString()) {
  QJsonObject param{{"cappath", path}, {"captype", "2"}, {"capsid", "s"}, {"capsessiontype", "1"}};
  if (!savePath.isEmpty()) {
    param.insert("capsavepath", savePath);
  }
  return commandLine("capture", param);
}

bool received(const TestClient& client, const QString& method, const QString& param) {
  for (const QJsonObject& message : client.withMethod(method)) {
    if (message.value("param").toString() == param) {
      return true;
    }
  }
  return false;
}

QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The visible pinned windows, found by their title as a user's tool finds them.
QStringList pinnedWindows() {
  return run("xdotool", {"search", "--onlyvisible", "--name", "^" + kPinnedTitle + "$"})
      .split('\n', Qt::SkipEmptyParts);
}

QRect xGeometry(const QString& window) {
  const QString info = run("xwininfo", {"-id", window});
  const auto field = [&info](const QString& name) {
    const QRegularExpression line(QRegularExpression::escape(name) + R"(:\s+(-?\d+))");
    return line.match(info).captured(1).toInt();
  };
  return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
          field("Height")};
}

// The pixels of the one-pixel ring right outside `picture` on the screen that are not the accent
// colour, as "x,y" (empty when the pinned window's border lies exactly around it).
QStringList borderGaps(const QRect& picture) {
  const QImage screen = grabScreen();
  const QRect ring = picture.adjusted(-1, -1, 1, 1);
  QStringList gaps;
  for (int x = ring.left(); x <= ring.right(); ++x) {
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
      const bool onRing =
          x == ring.left() || x == ring.right() || y == ring.top() || y == ring.bottom();
      if (onRing && QColor(screen.pixel(x, y)) != kAccent) {
        gaps << QStringLiteral("%1,%2").arg(x).arg(y);
      }
    }
  }
  return gaps;
}

}  // namespace

class PinProcessTest : public QObject {
  Q_OBJECT

 public:
  // This process's windows are made as snapHost makes its own.
  static void initMain() { applyProcessSettings(); }

 private:
  std::unique_ptr<PatternWindow> pattern;
  std::unique_ptr<QTemporaryDir> work;
  std::unique_ptr<SnapHostSession> host;

  QString workPath(const QString& name) const { return work->filePath(name); }
  TestClient& client() { return host->client(); }

  // Sends an editor capture and waits until the editor is open.
  bool openEditor(const QString& path, const QString& savePath = QString()) {
    return host->openEditor(editorCapture(path, savePath));
  }

  QJsonObject waitForResult(int count) {
    if (!QTest::qWaitFor([&] { return client().withMethod("captureOk").size() >= count; },
                         kTimeoutMs)) {
      return {};
    }
    return client().withMethod("captureOk").at(count - 1).value("param").toObject();
  }

  QImage expected(const QRect& rect) const { return pattern->picture().copy(rect); }

 private slots:
  void initTestCase() {
    pattern = std::make_unique<PatternWindow>();
    QVERIFY(pattern->showAndWait());
  }

  void init() {
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
    host = std::make_unique<SnapHostSession>(SNAPHOST_PATH);
    QVERIFY(host->start("pin", work->path() + "/"));
  }

  void cleanup() {
    host.reset();
    QTRY_VERIFY_WITH_TIMEOUT(pinnedWindows().isEmpty(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(grabScreen() == pattern->picture(), kTimeoutMs);
  }

  void ctrlTPinsTheRegionUntilKill() {
    const QString path = workPath("pinned.png");
    const QString savePath = workPath("saved.png");
    QVERIFY(openEditor(path, savePath));
    const QRect region(QPoint(150, 120), QPoint(389, 279));
    QVERIFY(xdo::drag(region.topLeft(), region.bottomRight() + QPoint(1, 1)));
    QVERIFY(QTest::qWaitFor([&] { return !client().withMethod("pinImageGuide").isEmpty(); },
                            kTimeoutMs));
    QVERIFY(xdo::key("ctrl+t"));

    const QJsonObject result = waitForResult(1);
    QCOMPARE(result.value("ret").toString(), QString("0"));
    QCOMPARE(result.value("pinned").toBool(), true);
    QCOMPARE(result.value("capturepath").toString(), path);
    QCOMPARE(result.value("width").toInt(), region.width());
    QCOMPARE(result.value("height").toInt(), region.height());
    QCOMPARE(result.value("x").toInt(), region.x());
    QCOMPARE(result.value("y").toInt(), region.y());
    QCOMPARE(readRgb(path), expected(region));
    QCOMPARE(readRgb(savePath), expected(region));
    QVERIFY(received(client(), "reportCaptureSaveFile", savePath));
    QVERIFY(received(client(), "userTrack", "screenshot_pin"));

    // A new top-level window of the region's size at its place, showing the region.
    QTRY_COMPARE_WITH_TIMEOUT(pinnedWindows().size(), 1, kTimeoutMs);
    const QString pinned = pinnedWindows().first();
    QCOMPARE(xGeometry(pinned), region);
    QVERIFY(xdo::moveTo({1, 1}));
    // The frame is the pinned window's own; the pattern beneath shows the same region.
    QTRY_COMPARE_WITH_TIMEOUT(QColor(grabScreen().pixel(region.left() - 1, region.center().y())),
                              kAccent, kTimeoutMs);
    QVERIFY(grabScreen().copy(region) == expected(region));

    // Ending a capture leaves the pinned window; so does a new capture and its cancel.
    client().send(commandLine("escCapture"));
    QVERIFY(openEditor(workPath("second.png")));
    QCOMPARE(pinnedWindows(), QStringList{pinned});
    client().send(commandLine("exit"));
    QCOMPARE(waitForResult(2).value("ret").toString(), QString("-4"));
    QTRY_VERIFY_WITH_TIMEOUT(grabScreen().copy(region) == expected(region), kTimeoutMs);
    QCOMPARE(pinnedWindows(), QStringList{pinned});
    QVERIFY(!QFile::exists(workPath("second.png")));

    // "kill" ends the process, pinned windows and all.
    client().send(commandLine("kill"));
    QVERIFY(host->endsCleanly());
    QTRY_VERIFY_WITH_TIMEOUT(pinnedWindows().isEmpty(), kTimeoutMs);
  }

  void everyPinHasItsBorderAndFollowsItsFirstDrag_data() {
    QTest::addColumn<bool>("managed");
    QTest::newRow("bare X server") << false;
    QTest::newRow("under a window manager") << true;
  }

  // Pin after pin, each opens with its border exactly around it, and its first drag moves it
  // (border and all) by exactly the pointer's motion. A window manager reparents each pinned
  // window into a frame of its own and places that frame while snapHost goes on running.
  void everyPinHasItsBorderAndFollowsItsFirstDrag() {
    QFETCH(bool, managed);
    WindowManager manager;
    if (managed) {
      QVERIFY(manager.start());
      // The pattern bypasses the manager; below the managed windows it stands for the desktop.
      pattern->lower();
    }
    QStringList pins;
    for (int i = 0; i < 10; ++i) {
      // Apart from each other, clear of the corner where the editor's first frame is looked for.
      const QRect region(QPoint(60 + 145 * (i % 5), 60 + 260 * (i / 5)), QSize(120, 90));
      QVERIFY(openEditor(workPath(QStringLiteral("pin%1.png").arg(i))));
      QVERIFY(xdo::drag(region.topLeft(), region.bottomRight() + QPoint(1, 1)));
      QVERIFY(xdo::key("ctrl+t"));
      QCOMPARE(waitForResult(i + 1).value("pinned").toBool(), true);
      QTRY_COMPARE_WITH_TIMEOUT(pinnedWindows().size(), i + 1, kTimeoutMs);
      QStringList added = pinnedWindows();
      for (const QString& pin : pins) {
        added.removeOne(pin);
      }
      QCOMPARE(added.size(), 1);
      pins << added.first();
      QCOMPARE(xGeometry(pins.last()), region);
      QVERIFY(xdo::moveTo({1, 1}));
      QTRY_COMPARE_WITH_TIMEOUT(grabScreen().copy(region), expected(region), kTimeoutMs);
      QTRY_VERIFY2_WITH_TIMEOUT(borderGaps(region).isEmpty(),
                                qPrintable(QStringLiteral("pin %1 at %2,%3: no border at %4")
                                               .arg(i)
                                               .arg(region.x())
                                               .arg(region.y())
                                               .arg(borderGaps(region).mid(0, 4).join(' '))),
                                kTimeoutMs);

      const QPoint motion(17, 11);
      const QPoint grip = region.center();
      QVERIFY(xdo::drag(grip, grip + motion));
      const QRect moved = region.translated(motion);
      QTRY_COMPARE_WITH_TIMEOUT(xGeometry(pins.last()), moved, kTimeoutMs);
      QVERIFY(xdo::moveTo({1, 1}));
      QTRY_VERIFY2_WITH_TIMEOUT(borderGaps(moved).isEmpty(),
                                qPrintable(QStringLiteral("pin %1 dragged: no border at %2")
                                               .arg(i)
                                               .arg(borderGaps(moved).mid(0, 4).join(' '))),
                                kTimeoutMs);
    }
  }

  void guidePointsAtThePinButtonOnce_data() {
    QTest::addColumn<QRect>("region");
    QTest::addColumn<uint>("direction");
    QTest::newRow("toolbar in the upper half: below") << QRect(100, 80, 300, 150) << 0u;
    QTest::newRow("toolbar inside, at the bottom edge: above") << QRect(100, 10, 600, 580) << 1u;
  }

  void guidePointsAtThePinButtonOnce() {
    QFETCH(QRect, region);
    QFETCH(uint, direction);
    QVERIFY(openEditor(workPath("guided.png")));
    QVERIFY(xdo::drag(region.topLeft(), region.bottomRight() + QPoint(1, 1)));
    QVERIFY(QTest::qWaitFor([&] { return !client().withMethod("pinImageGuide").isEmpty(); },
                            kTimeoutMs));
    const QStringList guide =
        client().withMethod("pinImageGuide").first().value("param").toString().split(',');
    QCOMPARE(guide.size(), 3);
    const QPoint button(guide[0].toInt(), guide[1].toInt());
    QVERIFY2(guide[2].toUInt() == direction, qPrintable(guide.join(",")));

    // The point is on the pin button: clicking it pins the capture.
    QVERIFY(xdo::click(button));
    const QJsonObject result = waitForResult(1);
    QCOMPARE(result.value("ret").toString(), QString("0"));
    QCOMPARE(result.value("pinned").toBool(), true);
    QTRY_COMPARE_WITH_TIMEOUT(pinnedWindows().size(), 1, kTimeoutMs);

    // The next toolbar of the process brings no second guide.
    QVERIFY(openEditor(workPath("plain.png")));
    QVERIFY(xdo::drag(QPoint(500, 40), QPoint(700, 140)));
    QVERIFY(xdo::key("Return"));
    QCOMPARE(waitForResult(2).value("ret").toString(), QString("0"));
    QVERIFY(!waitForResult(2).contains("pinned"));
    QCOMPARE(client().withMethod("pinImageGuide").size(), 1);
    QCOMPARE(pinnedWindows().size(), 1);
  }
};

QTEST_MAIN(PinProcessTest)
#include "pin_process_test.moc"
