// The real snapHost program with the shipped engine on Xvfb, driven as the messenger drives it:
// a capture of type "2" over the socket, a region dragged and Enter pressed with xdotool, and
// the commands that end an open editor; and no OpenGL in the process meanwhile.
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "core/look.h"
#include "imagecompare.h"
#include "patternwindow.h"
#include "processsettings.h"
#include "snaphostsession.h"
#include "xdo.h"

#include <csignal>

using namespace shotest;

namespace {

constexpr int kTimeoutMs = 20000;
// A session bus address that refuses every connection at once.
constexpr char kNoBus[] = "unix:path=/dev/null";

QByteArray editCapture(const QString& path) {
  return commandLine(
      "capture",
      QJsonObject{{"cappath", path}, {"captype", "2"}, {"capsid", "s1"}, {"capsessiontype", "0"}});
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

// Sets or clears an environment variable for as long as it lives.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const QByteArray& value)
      : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    value.isNull() ? qunsetenv(name) : qputenv(name, value);
  }
  ~ScopedEnvironment() { wasSet_ ? qputenv(name_, old_) : qunsetenv(name_); }

 private:
  const char* name_;
  bool wasSet_;
  QByteArray old_;
};

// The libraries of an OpenGL implementation mapped by a process: Qt's X11 GL integration and
// what it loads (Mesa's GLX vendor library, its DRI drivers, LLVM). The small dispatch libraries
// that Qt Gui links (libGL, libGLX, libGLdispatch) are always there and load no driver.
QStringList openGlLibraries(qint64 pid) {
  static const QRegularExpression implementation(QStringLiteral(
      R"(xcbglintegrations|libGLX_mesa|libEGL_mesa|_dri\.so|libgallium|libLLVM|libglapi)"));
  QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
  if (!maps.open(QIODevice::ReadOnly)) {
    return {QStringLiteral("unreadable: ") + maps.fileName()};
  }
  QStringList found;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const QString path = QString::fromUtf8(line).section(QLatin1Char(' '), -1);
    if (implementation.match(path).hasMatch() && !found.contains(path)) {
      found << path;
    }
  }
  return found;
}

// The session bus processes that serve this process's X display: what the D-Bus library's
// autolaunch starts (dbus-launch, which starts a dbus-daemon) carries the display it was
// launched for in its environment, so a bus of another display or of the machine is not counted.
QSet<qint64> sessionBusProcessesOnThisDisplay() {
  const QByteArray display = "DISPLAY=" + qgetenv("DISPLAY");
  QSet<qint64> found;
  QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
  while (processes.hasNext()) {
    const QString folder = processes.next();
    bool isNumber = false;
    const qint64 pid = processes.fileName().toLongLong(&isNumber);
    QFile name(folder + QStringLiteral("/comm"));
    QFile environment(folder + QStringLiteral("/environ"));
    if (!isNumber || !name.open(QIODevice::ReadOnly) || !environment.open(QIODevice::ReadOnly)) {
      continue;
    }
    const QByteArray program = name.readAll().trimmed();
    if ((program == "dbus-launch" || program == "dbus-daemon") &&
        environment.readAll().split('\0').contains(display)) {
      found << pid;
    }
  }
  return found;
}

}  // namespace

class SnapHostEditorTest : public QObject {
  Q_OBJECT

 public:
  // This process's windows are made as snapHost makes its own. The test itself never reaches a
  // session bus, so that any bus process on its display is one that snapHost launched.
  static void initMain() {
    qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
    applyProcessSettings();
  }

 private:
  std::unique_ptr<PatternWindow> pattern;
  std::unique_ptr<QTemporaryDir> work;
  std::unique_ptr<SnapHostSession> host;

  QString workPath(const QString& name) const { return work->filePath(name); }

  // Starts snapHost, connects and opens an edited capture over the pattern.
  bool openEditor(const QString& path) {
    host = std::make_unique<SnapHostSession>(SNAPHOST_PATH);
    return host->start("edit", workPath("logs/")) && host->openEditor(editCapture(path));
  }

  // Drags a region and waits until the editor has taken all of the drag: snapHost points at the
  // pin button once per process, when the toolbar first shows below a new region.
  bool dragRegion(const QPoint& from, const QPoint& to) {
    return xdo::drag(from, to) &&
           QTest::qWaitFor([this] { return !host->client().withMethod("pinImageGuide").isEmpty(); },
                           kTimeoutMs);
  }

  QList<QJsonObject> params(const QString& method) const {
    QList<QJsonObject> found;
    for (const QJsonObject& message : host->client().withMethod(method)) {
      found << message.value("param").toObject();
    }
    return found;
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
    host.reset();
    QTRY_VERIFY_WITH_TIMEOUT(grabScreen() == pattern->picture(), kTimeoutMs);
  }

  void draggedRegionAndEnterAnswerCaptureOk() {
    const QString path = workPath(QStringLiteral("编辑.png"));
    QVERIFY(openEditor(path));
    QVERIFY(dragRegion(QPoint(140, 60), QPoint(460, 300)));
    // The toolbar shows below the region once the drag is over, right-aligned with it.
    QTRY_VERIFY_WITH_TIMEOUT(toolbarCovers(QRect(200, 315, 250, 20)), kTimeoutMs);
    QVERIFY(xdo::key("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(params("captureOk").size(), 1, kTimeoutMs);
    const QJsonObject result = params("captureOk").first();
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
    for (const QJsonObject& track : host->client().withMethod("userTrack")) {
      tracks << track.value("param").toString();
    }
    QCOMPARE(tracks,
             (QStringList{"screenshot_editor_open", "screenshot_done_enter", "screenshot_done"}));
    host->client().send(commandLine("kill"));
    QVERIFY(host->endsCleanly());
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
    QVERIFY(dragRegion(QPoint(100, 100), QPoint(300, 200)));
    host->client().send(commandLine(method));
    QTRY_COMPARE_WITH_TIMEOUT(params("captureOk").size(), 1, kTimeoutMs);
    const QJsonObject result = params("captureOk").first();
    QCOMPARE(result.value("ret").toString(), QString("-4"));
    QCOMPARE(result.value("error").toString(), QString("cancelled"));
    QTRY_VERIFY_WITH_TIMEOUT(grabScreen() == pattern->picture(), kTimeoutMs);
    QVERIFY(!QFile::exists(path));
    host->client().send(commandLine("kill"));
    QVERIFY(host->endsCleanly());
  }

  void killDuringAnEditEndsTheProcess() {
    const QString path = workPath("killed.png");
    QVERIFY(openEditor(path));
    QVERIFY(dragRegion(QPoint(100, 100), QPoint(300, 200)));
    QVERIFY(xdo::key("r"));
    host->client().send(commandLine("kill"));
    QVERIFY(host->endsCleanly());
    QVERIFY(!QFile::exists(path));
    QCOMPARE(params("captureOk").size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(grabScreen() == pattern->picture(), kTimeoutMs);
  }

  // Started on a bare X server without a session bus (none named, none in a runtime folder),
  // snapHost through an editor and its end leaves no bus process behind on the display.
  void noSessionBusLaunched() {
    const ScopedEnvironment noBus("DBUS_SESSION_BUS_ADDRESS", QByteArray());
    const ScopedEnvironment noRuntimeFolder("XDG_RUNTIME_DIR", QByteArray());
    const QSet<qint64> before = sessionBusProcessesOnThisDisplay();
    QVERIFY(openEditor(workPath("nobus.png")));
    QVERIFY(dragRegion(QPoint(100, 100), QPoint(300, 200)));
    QVERIFY(xdo::key("Return"));
    QTRY_COMPARE_WITH_TIMEOUT(params("captureOk").size(), 1, kTimeoutMs);
    host->client().send(commandLine("kill"));
    QVERIFY(host->endsCleanly());
    const QSet<qint64> launched = sessionBusProcessesOnThisDisplay() - before;
    QStringList pids;
    for (const qint64 pid : launched) {
      pids << QString::number(pid);
      ::kill(static_cast<pid_t>(pid), SIGTERM);  // the test's own leftovers go with it
    }
    QVERIFY2(launched.isEmpty(), qPrintable("left behind: " + pids.join(' ')));
  }

  // snapHost draws with the raster engine only, whatever the user set for Qt's X11 GL choice:
  // through the editor, its toolbar and wheel guide, and a pinned window after it.
  void noOpenGlInTheProcess_data() {
    QTest::addColumn<QByteArray>("glIntegration");
    QTest::newRow("GL integration not set") << QByteArray();
    QTest::newRow("GL integration set to GLX") << QByteArray("xcb_glx");
  }

  void noOpenGlInTheProcess() {
    QFETCH(QByteArray, glIntegration);
    const ScopedEnvironment environment("QT_XCB_GL_INTEGRATION", glIntegration);
    QVERIFY(openEditor(workPath("raster.png")));
    QVERIFY(dragRegion(QPoint(100, 100), QPoint(300, 200)));
    QVERIFY(xdo::key("r"));
    const qint64 pid = host->process().processId();
    QVERIFY2(openGlLibraries(pid).isEmpty(), qPrintable(openGlLibraries(pid).join(' ')));
    QVERIFY(xdo::key("ctrl+t"));
    QTRY_COMPARE_WITH_TIMEOUT(params("captureOk").size(), 1, kTimeoutMs);
    // The pinned window's border, right outside the region, is on the screen.
    QTRY_COMPARE_WITH_TIMEOUT(grabScreen().pixelColor(99, 150), shotengine::look::kAccent,
                              kTimeoutMs);
    QVERIFY2(openGlLibraries(pid).isEmpty(), qPrintable(openGlLibraries(pid).join(' ')));
    host->client().send(commandLine("kill"));
    QVERIFY(host->endsCleanly());
  }
};

QTEST_MAIN(SnapHostEditorTest)
#include "snaphost_editor_test.moc"
