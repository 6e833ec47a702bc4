// The installed folder, moved away from where it was installed: every program runs from there
// with the libraries beside it.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "testclient.h"

namespace {

constexpr int kLimitMs = 60000;

// Must stay sorted by name: the listing it is compared with comes sorted from QDir, and QCOMPARE
// fails on a different order as well as on a missing or extra entry.
const QStringList kShipped = {"castprobe",       "libcompkit.so",  "libshotengine.so",
                              "libvantucore.so", "libzefo_cef.so", "render",
                              "snapHost"};
// Which of the folder's libraries each program loads.
const QList<QPair<QString, QStringList>> kLoads = {
    {"render", {"libzefo_cef.so"}},
    {"snapHost", {"libshotengine.so", "libcompkit.so"}},
    {"castprobe", {"libvantucore.so"}},
};

// The environment of a program started by hand: nothing points it at the build's libraries.
QProcessEnvironment cleanEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("LD_LIBRARY_PATH");
  return environment;
}

// finished is true only for a normal exit within the limit; after a crash or a timeout exitCode
// says nothing, so callers check finished first.
struct Run {
  bool finished = false;
  int exitCode = -1;
  QByteArray output;
};

// Blocks until the program ends. Its error output goes to the test's own, so output holds standard
// output alone. A program that cannot be started also gives finished false, and one that outlives
// the limit is killed when process is destroyed.
Run run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessEnvironment(cleanEnvironment());
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(program, arguments);
  Run result;
  result.finished =
      process.waitForFinished(kLimitMs) && process.exitStatus() == QProcess::NormalExit;
  result.exitCode = process.exitCode();
  result.output = process.readAllStandardOutput();
  return result;
}

}  // namespace

class InstallTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir work;
  QString moved;
  QString bin;

  QString program(const QString& name) const { return bin + "/" + name; }

 private slots:
  // Runs once before the test slots and fills moved and bin, on which they build their paths; when
  // it fails, Qt Test skips them.
  void initTestCase() {
    QVERIFY(work.isValid());
    const QString first = work.path() + "/installed";
    const Run install = run(CMAKE_COMMAND_PATH, {"--install", BUILD_DIR, "--prefix", first});
    QVERIFY2(install.finished && install.exitCode == 0, install.output.constData());
    moved = work.path() + "/moved";
    // Afterwards nothing exists at the first prefix, so a library path fixed to it at install time
    // can no longer resolve. Both names lie in one temporary directory, so this stays a plain
    // rename.
    QVERIFY(QDir().rename(first, moved));
    bin = moved + "/bin";
  }

  void holdsTheProgramsAndTheLibrariesTheyLoadOnly() {
    QStringList files = QDir(moved).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(files, QStringList{"bin"});
    files = QDir(bin).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QCOMPARE(files, kShipped);
  }

  void eachProgramLoadsItsLibrariesFromBesideIt() {
    for (const auto& [name, libraries] : kLoads) {
      const Run ldd = run("ldd", {program(name)});
      QVERIFY2(ldd.finished && ldd.exitCode == 0, qPrintable(name));
      for (const QString& library : libraries) {
        // Matches ldd's "name => path (address)" line. The leading blank keeps a longer name with
        // the same ending from matching, the trailing one ends the path, and escaping makes the
        // dots literal.
        const QRegularExpression resolved("\\s" + QRegularExpression::escape(library) + " => " +
                                          QRegularExpression::escape(program(library)) + " ");
        QVERIFY2(resolved.match(QString::fromLocal8Bit(ldd.output)).hasMatch(),
                 qPrintable(name + " does not load " + program(library) + ":\n" + ldd.output));
      }
    }
  }

  void renderWithoutATypeEndsWithMinusOne() {
    const Run render = run(program("render"), {});
    QVERIFY(render.finished);
    // An exit status keeps only the low eight bits, so -1 arrives as 255.
    QCOMPARE(render.exitCode, 255);
  }

  void snapHostStartsAndEndsOnKill() {
    QTemporaryDir logs;
    QVERIFY(logs.isValid());
    const QString suffix = uniqueSuffix("install");
    QProcess host;
    QProcessEnvironment environment = cleanEnvironment();
    // No display here; snapHost shows no window anyway.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    host.setProcessEnvironment(environment);
    host.setProcessChannelMode(QProcess::ForwardedChannels);
    host.start(program("snapHost"), {suffix, "1", logs.path() + "/"});
    QVERIFY(host.waitForStarted(kLimitMs));

    std::unique_ptr<TestClient> client;
    // Each try uses a fresh client. The wait also stops when the host has exited, so an early
    // crash does not use up the limit; settled alone therefore does not mean connected, and the
    // socket state is checked below.
    const bool settled = QTest::qWaitFor(
        [&] {
          client = std::make_unique<TestClient>();
          return client->connectTo("capture_server" + suffix) ||
                 host.state() == QProcess::NotRunning;
        },
        kLimitMs);
    if (!settled || client->socket().state() != QLocalSocket::ConnectedState) {
      // QFAIL returns from the slot, so the host is ended before it.
      host.kill();
      host.waitForFinished(kLimitMs);
      QFAIL("snapHost never listened");
    }
    client->send("{\"method\":\"kill\"}\n");
    QVERIFY(host.waitForFinished(kLimitMs));
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 0);
    QVERIFY(!QDir(logs.path()).entryList({"zefo_capture_*.log"}, QDir::Files).isEmpty());
  }

  void castprobePrintsItsUsage() {
    const Run castprobe = run(program("castprobe"), {});
    QVERIFY(castprobe.finished);
    QCOMPARE(castprobe.exitCode, 255);
    QCOMPARE(castprobe.output, QByteArray("args err, uage:./test appid pincode userid mapserverip "
                                          "mapserverport enterprise visitor"));
  }
};

QTEST_GUILESS_MAIN(InstallTest)
#include "install_test.moc"
