// The real snapHost program with the shipped engine on Xvfb, driven as the messenger drives it:
// a capture of type "2" over the socket, a region dragged and Enter pressed with xdotool, and
// the commands that end an open editor; and no OpenGL in the process meanwhile.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "core/look.h"
#include "imagecompare.h"
#include "patternwindow.h"
#include "processsettings.h"
#include "snaphostsession.h"
#include "xdo.h"

using namespace shotest;

namespace {

constexpr int kTimeoutMs = 20000;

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

}  // namespace

class SnapHostEditorTest : public QObject {
  Q_OBJECT

 public:
  // This process's windows are made as snapHost makes its own.
  static void initMain() { applyProcessSettings(); }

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
