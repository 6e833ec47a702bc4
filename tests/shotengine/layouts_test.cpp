// Captures on the monitor layouts people have: one X server with several monitors (Xorg with
// the dummy driver), laid out with xrandr for each row of the table, and the engine's probe
// (layout_probe.cpp) run on it with the row's scale factors. Qt reads the scale factors when it
// starts, so every layout gets a process of its own.
#include <QDir>
#include <QProcess>
#include <QtTest>

#include <csignal>

#include "xorgdummy.h"

using shotest::MonitorLayout;
using shotest::XorgDummy;

class LayoutsTest : public QObject {
  Q_OBJECT

 private:
  XorgDummy server;

  // Runs the probe on `layout`; its test functions `functions` only, when given.
  void runProbe(const QString& layout, const QStringList& functions = {}) {
    QVERIFY2(shotest::applyLayout(server.display(), MonitorLayout::parse(layout)),
             qPrintable(layout));
    QProcessEnvironment env = server.environment(MonitorLayout::parse(layout));
    env.insert(QStringLiteral("SHOTTEST_LAYOUT"), layout);
    // Screenshots asked for go to a folder per row.
    const QString shots = qEnvironmentVariable("SHOTTEST_SHOTS");
    if (!shots.isEmpty()) {
      const QString folder = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
      QDir(shots).mkpath(folder);
      env.insert(QStringLiteral("SHOTTEST_SHOTS"), QDir(shots).filePath(folder));
    }
    // Killed outright with this test: QtTest answers SIGTERM with a stack trace through gdb.
    shotest::DependentProcess probe(SIGKILL);
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(LAYOUT_PROBE_PATH), functions);
    QVERIFY(probe.waitForStarted());
    // No limit of its own: the probe waits on conditions with limits, and ctest has one.
    probe.waitForFinished(-1);
    const QString output = QString::fromLocal8Bit(probe.readAll());
    const bool passed = probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    if (!passed) {
      qInfo().noquote() << output;
    }
    QVERIFY2(passed, qPrintable(QStringLiteral("the probe failed on %1").arg(layout)));
  }

 private slots:
  void initTestCase() { QVERIFY2(server.start(), "Xorg with the dummy driver did not start"); }

  void cleanupTestCase() { server.stop(); }

  // Monitors as "WxH+X+Y@scale", "*" on the primary; see MonitorLayout.
  void captureMatchesTheRoot_data() {
    QTest::addColumn<QString>("layout");
    QTest::newRow("side by side at 1 and 1") << "1280x1024+0+0@1*;1280x1024+1280+0@1";
    QTest::newRow("scale 2 right of scale 1") << "1280x800+0+0@1*;2560x1440+1280+0@2";
    QTest::newRow("scale 2 primary right of a lower scale 1")
        << "1280x720+0+300@1;1600x1020+1280+0@2*";
    // Neither monitor reaches the bounding box's bottom-right corner.
    QTest::newRow("shorter scale 2 primary right of a lower scale 1")
        << "1280x720+0+300@1;1600x900+1280+0@2*";
    QTest::newRow("three with a portrait one")
        << "1920x1080+0+420@1*;1080x1920+1920+0@1;1280x1024+3000+448@1.25";
    for (const char* size : {"1366x768", "1280x800", "2560x1440"}) {
      for (const char* scale : {"1.25", "1.5", "1.75"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(size, scale)))
            << QStringLiteral("%1+0+0@%2").arg(size, scale);
      }
    }
  }

  void captureMatchesTheRoot() {
    QFETCH(QString, layout);
    runProbe(
        layout,
        {QStringLiteral("wholeDesktopIsTheRoot"), QStringLiteral("regionIsTheRoot"),
         QStringLiteral("keysAndHandlesCountDevicePixels"),
         QStringLiteral("magnifierOnThePointersMonitor"),
         QStringLiteral("magnifierClearOfTheLabel"), QStringLiteral("panelsWholeAndApart"),
         QStringLiteral("pinOpensWhereTheRegionWas"), QStringLiteral("longCaptureAcrossTheEdge")});
  }

  // The probe's rows of screens changing under an open editor, each in a process of its own.
  void screensChangingEndTheEditor_data() {
    QTest::addColumn<QString>("change");
    for (const char* change :
         {"monitor added", "monitor removed", "monitor moved", "monitor resized"}) {
      QTest::newRow(change) << QString::fromLatin1(change);
    }
  }

  void screensChangingEndTheEditor() {
    QFETCH(QString, change);
    runProbe(QStringLiteral("1280x800+0+0@1*;2560x1440+1280+0@2"),
             {QStringLiteral("screensChangingEndTheEditor:") + change});
  }
};

QTEST_GUILESS_MAIN(LayoutsTest)
#include "layouts_test.moc"
