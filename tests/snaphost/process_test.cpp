// The real snapHost program, started as the messenger starts it.
#include <QDate>
#include <QDir>
#include <QImage>
#include <QLocalServer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

#include "testclient.h"

namespace {

const QString kStamp = QStringLiteral(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");

// The day's log file under a directory prefix (yesterday's if the test crossed midnight).
QString logFile(const QString& prefix) {
  const auto file = [&prefix](const QDate& day) {
    return prefix + "zefo_capture_" + day.toString("yyyyMMdd") + ".log";
  };
  const QString today = file(QDate::currentDate());
  const QString yesterday = file(QDate::currentDate().addDays(-1));
  // Yesterday's name is chosen only if that file exists and today's does not; with neither
  // present, today's name is returned and opening it simply fails.
  return QFile::exists(yesterday) && !QFile::exists(today) ? yesterday : today;
}

QStringList logLines(const QString& prefix) {
  QFile file(logFile(prefix));
  if (!file.open(QIODevice::ReadOnly)) {
    // A missing file counts as an empty log, which lets callers poll before the host has created
    // it.
    return {};
  }
  return QString::fromLocal8Bit(file.readAll()).split('\n');
}

// Index of the first line that matches the pattern after the stamp, or -1.
int lineIndex(const QStringList& lines, const QString& pattern) {
  // The pattern must cover the whole line, so a trailing blank in the log has to be in the pattern
  // too, as in ":main enter ".
  const QRegularExpression expression(QRegularExpression::anchoredPattern(kStamp + pattern));
  for (int i = 0; i < lines.size(); ++i) {
    if (expression.match(lines[i]).hasMatch()) {
      return i;
    }
  }
  return -1;
}

bool logShows(const QString& prefix, const QString& pattern) {
  // Each poll reads the whole file again, because another process is still writing it.
  return QTest::qWaitFor([&] { return lineIndex(logLines(prefix), pattern) >= 0; }, 10000);
}

const QString kListening =
    R"(:void snapHost::startServer\(const QString&\) \d+ snapHost listen OK )";

QByteArray captureLine(const QString& path, const QString& savePath) {
  return commandLine("capture", QJsonObject{{"capsavepath", savePath},
                                            {"cappath", path},
                                            {"captype", "1"},
                                            {"capsid", "s1"},
                                            {"capsessiontype", "1"}});
}

}  // namespace

class ProcessTest : public QObject {
  Q_OBJECT

 private:
  // Owns every started program until cleanup(); the raw pointers handed out by launch() stay valid
  // as the vector grows, since only the unique_ptrs move.
  std::vector<std::unique_ptr<QProcess>> processes;
  std::unique_ptr<QTemporaryDir> work;

  // Without an argument the result ends in "/", which is what lets "{work}d/" expand to a folder
  // inside the work directory.
  QString workPath(const QString& relative = QString()) const {
    return work->path() + "/" + relative;
  }

  QProcess* launch(const QString& program,
                   const QStringList& arguments,
                   const QProcessEnvironment& environment) {
    processes.push_back(std::make_unique<QProcess>());
    QProcess* process = processes.back().get();
    process->setWorkingDirectory(work->path());
    process->setProcessEnvironment(environment);
    // Standard error goes straight to the test's own output, while standard output stays readable
    // through the QProcess; the Xvfb test reads its display number there.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(program, arguments);
    return process;
  }

  QProcess* launchHost(const QStringList& arguments,
                       QProcessEnvironment environment = QProcessEnvironment::systemEnvironment()) {
    return launch(SNAPHOST_PATH, arguments, environment);
  }

  // Asks the host to stop through its own protocol. True needs the connection to succeed and the
  // process to end by itself with code 0 within 10 seconds, so a crash gives false.
  static bool kill(const QString& suffix, QProcess* host) {
    TestClient client;
    if (!client.connectTo("capture_server" + suffix)) {
      return false;
    }
    client.send("{\"method\":\"kill\"}\n");
    return host->waitForFinished(10000) && host->exitStatus() == QProcess::NormalExit &&
           host->exitCode() == 0;
  }

  // Returns the helper's exit code, or -1 if it could not be run to its end in time. Switching to
  // another user requires the test to have the privilege to do so.
  static int runAsNobody(const QString& serverName) {
    QProcess peer;
    peer.start("setpriv",
               {"--reuid=nobody", "--regid=nogroup", "--clear-groups", PEER_PATH, serverName});
    return peer.waitForFinished(10000) ? peer.exitCode() : -1;
  }

 private slots:
  // Each test and each data row gets a fresh directory, so log lines of an earlier host cannot
  // satisfy a later wait. "none" is not created, which the missing directory row depends on.
  void init() {
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
    QVERIFY(QDir(work->path()).mkpath("logs"));
    QVERIFY(QDir(work->path()).mkpath("d"));
  }

  void cleanup() {
    for (auto& process : processes) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        // Waits for the process to be gone before its QProcess is destroyed and the directory it
        // works in is removed.
        process->waitForFinished(5000);
      }
    }
    processes.clear();
    work.reset();
  }

  void startsFromItsCommandLine_data() {
    // "{suffix}" and "{work}" are filled in by the test. A language of -1 marks the run that is
    // expected to end by itself; other values are the language number expected in the log.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("logPrefix");
    QTest::addColumn<int>("language");

    QTest::newRow("no arguments") << QStringList() << "logs/" << -1;
    QTest::newRow("suffix only") << QStringList{"{suffix}"} << "logs/" << 0;
    QTest::newRow("language 1") << QStringList{"{suffix}", "1"} << "logs/" << 1;
    QTest::newRow("language x") << QStringList{"{suffix}", "x"} << "logs/" << 0;
    QTest::newRow("language empty") << QStringList{"{suffix}", ""} << "logs/" << 0;
    QTest::newRow("directory with separator")
        << QStringList{"{suffix}", "1", "{work}d/"} << "d/" << 1;
    // The argument is used as a plain prefix: "{work}d" puts the log beside the folder d, in a
    // file whose name begins with "dzefo_capture_", and not inside it.
    QTest::newRow("directory without separator")
        << QStringList{"{suffix}", "0", "{work}d"} << "d" << 0;
    // When the given folder does not exist, the log is expected in logs/ under the working
    // directory, while the language argument still applies.
    QTest::newRow("directory missing")
        << QStringList{"{suffix}", "1", "{work}none/"} << "logs/" << 1;
    QTest::newRow("Qt option in front")
        << QStringList{"-platform", "offscreen", "{suffix}", "1", "{work}d/"} << "d/" << 1;
  }

  void startsFromItsCommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, logPrefix);
    QFETCH(int, language);
    const QString suffix = uniqueSuffix("pt");
    arguments.replaceInStrings("{suffix}", suffix).replaceInStrings("{work}", workPath());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (arguments.contains("-platform")) {
      // With the variable gone, the platform can only come from the option on the command line.
      environment.remove("QT_QPA_PLATFORM");
    }
    QProcess* host = launchHost(arguments, environment);
    const QString prefix = workPath(logPrefix);
    if (language < 0) {
      QVERIFY(host->waitForFinished(10000));
      QCOMPARE(host->exitCode(), 0);
    } else {
      // kill() needs a server to connect to, so the listening line has to appear first.
      QVERIFY(logShows(prefix, kListening));
      QVERIFY(kill(suffix, host));
    }
    const QStringList lines = logLines(prefix);
    const int enter = lineIndex(lines, ":main enter ");
    QVERIFY(enter >= 0);
    QCOMPARE(lines.value(enter + 1), QString());
    const int setLanguage = lineIndex(lines, ":set lang start ");
    if (language < 0) {
      // Without arguments the host is expected to end before it sets a language, so the later
      // start-up lines are not looked for.
      QCOMPARE(setLanguage, -1);
      return;
    }
    const int selected =
        lineIndex(lines, ":TranslationManager language " + QString::number(language));
    const int init =
        lineIndex(lines, R"(:snapHost::snapHost\(QString, QWidget\*\) \d+ snapHost Init )");
    // Also proves that the lines exist: a missing one has index -1, and as enter is at least 0,
    // one of the comparisons then fails.
    QVERIFY(enter < setLanguage && setLanguage < selected && selected < init);
    QVERIFY(lineIndex(lines, R"(:virtual snapHost::~snapHost\(\) \d+ )") > init);
  }

  void secondInstanceWithSameSuffixStaysIdle() {
    const QString suffix = uniqueSuffix("pt");
    QProcess* first = launchHost({suffix, "0", workPath("logs/")});
    QVERIFY(logShows(workPath("logs/"), kListening));
    QProcess* second = launchHost({suffix, "0", workPath("d/")});
    // Init is logged by the second host too; what it must not do is reach the listening line.
    QVERIFY(logShows(workPath("d/"),
                     R"(:snapHost::snapHost\(QString, QWidget\*\) \d+ snapHost Init )"));
    // The first one sees the probe of the second one come and go.
    QVERIFY(logShows(
        workPath("logs/"),
        R"(\[Critical\]:void snapHost::OnSocketError\(QLocalSocket::LocalSocketError\) \d+ QLocalSocket::PeerClosedError)"));
    QCOMPARE(lineIndex(logLines(workPath("d/")), kListening), -1);
    QVERIFY(kill(suffix, first));
    // The start is only seen once the start-up pipe is read; wait for it rather than race it.
    QVERIFY(second->waitForStarted(10000));
    QCOMPARE(second->state(), QProcess::Running);
    TestClient client;
    // With the first host gone the name is free, so a refused connection shows that the running
    // second host has not taken it over.
    QVERIFY(!client.connectTo("capture_server" + suffix));
  }

  void answersCaptureWithoutScreen() {
    const QString suffix = uniqueSuffix("pt");
    QProcess* host = launchHost({suffix, "0", workPath("logs/")});
    QVERIFY(logShows(workPath("logs/"), kListening));
    TestClient client;
    QVERIFY(client.connectTo("capture_server" + suffix));
    client.send(captureLine(workPath("shot.png"), QString()));
    // The waiting macro runs the event loop, without which the client would not collect any reply.
    QTRY_COMPARE(client.withMethod("captureOk").size(), 1);
    const QJsonObject param = client.withMethod("captureOk").first().value("param").toObject();
    QVERIFY(param.value("ret").isString());
    // "ret" is a number sent as a string. Text that is no number converts to 0 and fails here as
    // well.
    QVERIFY(param.value("ret").toString().toInt() < 0);
    QVERIFY(param.value("error").isString());
    QCOMPARE(param.value("capturepath").toString(), workPath("shot.png"));
    QVERIFY(!QFile::exists(workPath("shot.png")));
    QVERIFY(kill(suffix, host));
  }

  void capturesTheScreenUnderXvfb() {
    // With -displayfd 1 Xvfb picks a free display itself and writes its number to standard output,
    // so parallel runs do not clash over a fixed one.
    QProcess* display =
        launch("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
               QProcessEnvironment::systemEnvironment());
    QVERIFY2(display->waitForStarted(5000), "Xvfb is missing: run scripts/setup");
    QTRY_VERIFY_WITH_TIMEOUT(display->canReadLine(), 10000);
    // The line "7" plus line feed, for example, becomes "7" and then the DISPLAY value ":7".
    const QString number = QString::fromLatin1(display->readLine()).trimmed();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", ":" + number);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    const QString suffix = uniqueSuffix("pt");
    QProcess* host = launchHost({suffix, "1", workPath("logs/")}, environment);
    QVERIFY(logShows(workPath("logs/"), kListening));
    TestClient client;
    QVERIFY(client.connectTo("capture_server" + suffix));
    // A name outside ASCII has to survive the JSON command, the file system and the reply
    // unchanged.
    const QString path = workPath(QStringLiteral("截图.png"));
    client.send(captureLine(path, workPath("saved.png")));
    QTRY_COMPARE(client.withMethod("captureOk").size(), 1);
    const QJsonObject param = client.withMethod("captureOk").first().value("param").toObject();
    QCOMPARE(param.value("ret").toString(), QString("0"));
    QCOMPARE(param.value("capturepath").toString(), path);
    QCOMPARE(QImage(path, "PNG").size(), QSize(1024, 768));
    QCOMPARE(QImage(workPath("saved.png"), "PNG").size(), QSize(1024, 768));
    // Not waited for: the save report must already be there once captureOk has arrived.
    const QList<QJsonObject> saved = client.withMethod("reportCaptureSaveFile");
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().value("param").toString(), workPath("saved.png"));
    QVERIFY(kill(suffix, host));
  }

  void otherUserCannotConnect() {
    // A permissive umask: only the server's own choice keeps other users out.
    const QString suffix = uniqueSuffix("pt");
    // In sh -c the first word after the script is $0, here the host program, and the rest are
    // "$@". The exec replaces the shell, so the QProcess that kill() waits on is the host itself
    // and not a shell around it.
    QProcess* host = launch(
        "sh",
        {"-c", "umask 000 && exec \"$0\" \"$@\"", SNAPHOST_PATH, suffix, "0", workPath("logs/")},
        QProcessEnvironment::systemEnvironment());
    QVERIFY(logShows(workPath("logs/"), kListening));
    QCOMPARE(runAsNobody("capture_server" + suffix), 2);

    // The counter-check: the same helper reaches a server open to everyone, so the 2 above comes
    // from the host's access rights and not from the helper or the user switch. The system
    // completes the connection while this process is blocked waiting for the helper.
    QLocalServer open;
    open.setSocketOptions(QLocalServer::WorldAccessOption);
    QVERIFY(open.listen("open_server" + suffix));
    QCOMPARE(runAsNobody("open_server" + suffix), 0);
    QVERIFY(kill(suffix, host));
  }
};

// The test process needs no display of its own; QImage reads files without a GUI application.
QTEST_GUILESS_MAIN(ProcessTest)
#include "process_test.moc"
