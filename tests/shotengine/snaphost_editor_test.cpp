// The real snapHost program with the shipped engine on Xvfb, driven as the messenger drives it:
// a capture of type "2" over the socket, a region dragged and Enter pressed with xdotool, and
// the commands that end an open editor.
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "imagecompare.h"
#include "patternwindow.h"
#include "testclient.h"
#include "xdo.h"

using namespace shotest;

namespace {

QByteArray command(const QString& method, const QJsonValue& param = QJsonObject()) {
  return QJsonDocument(QJsonObject{{"method", method}, {"param", param}})
             .toJson(QJsonDocument::Compact) +
         "\n";
}

QByteArray editCapture(const QString& path) {
  return command(
      "capture",
      QJsonObject{{"cappath", path}, {"captype", "2"}, {"capsid", "s1"}, {"capsessiontype", "0"}});
}

QList<QJsonObject> params(const QList<QJsonObject>& messages, const QString& method) {
  QList<QJsonObject> found;
  for (const QJsonObject& message : messages) {
    if (message.value("method").toString() == method) {
      found << message.value("param").toObject();
    }
  }
  return found;
}

// The pid of the window with the X input focus, as its toolkit recorded it.
qint64 focusedPid() {
  QProcess xdotool;
  xdotool.start("xdotool", {"getwindowfocus", "getwindowpid"});
  if (!xdotool.waitForFinished(10000)) {
    return -1;
  }
  return xdotool.readAllStandardOutput().trimmed().toLongLong();
}

// Whether most of `area` on screen is the toolbar's dark panel. The frozen screen, dimmed or not,
// and the magnifier while dragging look different there, so this holds only once the editor has
// seen the whole drag, however far it lags behind xdotool.
bool toolbarCovers(const QRect& area) {
  const QImage shot = grabScreen().copy(area);
  const QColor panel(32, 34, 40);
  constexpr int kTolerance = 16;
  int dark = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QColor pixel = shot.pixelColor(x, y);
      dark += qAbs(pixel.red() - panel.red()) <= kTolerance &&
              qAbs(pixel.green() - panel.green()) <= kTolerance &&
              qAbs(pixel.blue() - panel.blue()) <= kTolerance;
    }
  }
  return dark * 2 > area.width() * area.height();
}

}  // namespace

class SnapHostEditorTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<PatternWindow> pattern;
  std::unique_ptr<QTemporaryDir> work;
  std::unique_ptr<QProcess> host;
  std::unique_ptr<TestClient> client;

  QString workPath(const QString& name) const { return work->filePath(name); }

  // Starts snapHost, connects, asks for an edited capture and waits until the editor shows the
  // frozen screen and holds the keyboard.
  bool openEditor(const QString& path) {
    const QString suffix = uniqueSuffix("edit");
    host = std::make_unique<QProcess>();
    host->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host->start(SNAPHOST_PATH, {suffix, "1", workPath("logs/")});
    if (!host->waitForStarted(10000)) {
      return false;
    }
    client = std::make_unique<TestClient>();
    if (!QTest::qWaitFor([&] { return client->connectTo("capture_server" + suffix); }, 20000)) {
      return false;
    }
    client->send(editCapture(path));
    return QTest::qWaitFor([this] { return grabScreen() != pattern->picture(); }, 20000) &&
           QTest::qWaitFor([this] { return focusedPid() == host->processId(); }, 20000);
  }

  bool hostEnds() {
    return host->waitForFinished(20000) && host->exitStatus() == QProcess::NormalExit &&
           host->exitCode() == 0;
  }

 private slots:
  void initTestCase() {
    pattern = std::make_unique<PatternWindow>();
    QVERIFY(pattern->showAndWait());
  }

  void init() {
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
    QVERIFY(QDir(work->path()).mkpath("logs"));
  }

  void cleanup() {
    if (host && host->state() != QProcess::NotRunning) {
      host->kill();
      host->waitForFinished(10000);
    }
    client.reset();
    host.reset();
    QTRY_VERIFY_WITH_TIMEOUT(grabScreen() == pattern->picture(), 20000);
  }

  void draggedRegionAndEnterAnswerCaptureOk() {
    const QString path = workPath(QStringLiteral("编辑.png"));
    QVERIFY(openEditor(path));
    QVERIFY(xdo::drag(QPoint(140, 60), QPoint(460, 300)));
    // The toolbar shows below the region once the drag is over, right-aligned with it.
    QTRY_VERIFY_WITH_TIMEOUT(toolbarCovers(QRect(200, 315, 250, 20)), 20000);
    QVERIFY(xdo::key("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(params(client->messages(), "captureOk").size(), 1, 20000);
    const QJsonObject result = params(client->messages(), "captureOk").first();
    QCOMPARE(result, (QJsonObject{{"ret", "0"},
                                  {"capturepath", path},
                                  {"width", 320},
                                  {"height", 240},
                                  {"x", 140},
                                  {"y", 60}}));
    const QRect region(140, 60, 320, 240);
    const QImage written = readRgb(path);
    QVERIFY2(written == pattern->picture().copy(region),
             qPrintable(describeDifference(written, pattern->picture().copy(region))));
    QStringList tracks;
    for (const QJsonObject& message : client->messages()) {
      if (message.value("method").toString() == "userTrack") {
        tracks << message.value("param").toString();
      }
    }
    QCOMPARE(tracks,
             (QStringList{"screenshot_editor_open", "screenshot_done_enter", "screenshot_done"}));
    client->send(command("kill"));
    QVERIFY(hostEnds());
  }

  void commandsCancelTheOpenEditor_data() {
    QTest::addColumn<QString>("method");
    QTest::newRow("escCapture") << "escCapture";
    QTest::newRow("exit") << "exit";
  }

  void commandsCancelTheOpenEditor() {
    QFETCH(QString, method);
    const QString path = workPath("cancelled.png");
    QVERIFY(openEditor(path));
    QVERIFY(xdo::drag(QPoint(100, 100), QPoint(300, 200)));
    client->send(command(method));
    QTRY_COMPARE_WITH_TIMEOUT(params(client->messages(), "captureOk").size(), 1, 20000);
    const QJsonObject result = params(client->messages(), "captureOk").first();
    QCOMPARE(result.value("ret").toString(), QString("-4"));
    QCOMPARE(result.value("error").toString(), QString("cancelled"));
    QTRY_VERIFY_WITH_TIMEOUT(grabScreen() == pattern->picture(), 20000);
    QVERIFY(!QFile::exists(path));
    client->send(command("kill"));
    QVERIFY(hostEnds());
  }

  void killDuringAnEditEndsTheProcess() {
    const QString path = workPath("killed.png");
    QVERIFY(openEditor(path));
    QVERIFY(xdo::drag(QPoint(100, 100), QPoint(300, 200)));
    QVERIFY(xdo::key("r"));
    client->send(command("kill"));
    QVERIFY(hostEnds());
    QVERIFY(!QFile::exists(path));
    QCOMPARE(params(client->messages(), "captureOk").size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(grabScreen() == pattern->picture(), 20000);
  }
};

QTEST_MAIN(SnapHostEditorTest)
#include "snaphost_editor_test.moc"
