// Faults around the real snapHost process whose engine answers every capture at once: clients
// killed half-way, a log directory that goes away, no translation table, a stale socket file.
#include <QDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "hostprocess.h"

namespace {

// Leaves a socket file at the path that nobody listens on, as a crashed server would.
bool leaveStaleSocket(const QString& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray bytes = QFile::encodeName(path);
  qstrncpy(address.sun_path, bytes.constData(), sizeof address.sun_path);
  const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return bound && QFile::exists(path);
}

bool leaveRegularFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write("stale") == 5;
}

}  // namespace

class FaultTest : public QObject {
  Q_OBJECT

 private slots:
  void clientKilledHalfWay_data() {
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("neverDispatched");

    QTest::newRow("in the middle of a line")
        << QByteArray("{\"method\":\"capture\",\"param\":{\"cappath\":\"/half/line")
        << "/half/line";
    QByteArray captures;
    for (int i = 0; i < 200; ++i) {
      captures += captureLine(QStringLiteral("/killed/%1").arg(i)).replace("\n", "\\n");
    }
    QTest::newRow("in the middle of 200 captures") << captures << QString();
  }

  // The host goes on serving others; the unfinished line is never dispatched.
  void clientKilledHalfWay() {
    QFETCH(QByteArray, sent);
    QFETCH(QString, neverDispatched);
    HostProcess host;
    QVERIFY(host.start());
    QProcess client;
    client.start(HOLD_CLIENT_PATH, {host.serverName(), QString::fromUtf8(sent)});
    QVERIFY(client.waitForReadyRead(10000));
    QCOMPARE(client.readLine(), QByteArray("sent\n"));
    client.kill();
    QVERIFY(client.waitForFinished(10000));

    LineClient other;
    QVERIFY(other.connectTo(host.serverName()));
    QVERIFY(answersCapture(other, "/other/1"));
    QVERIFY(host.running());
    if (!neverDispatched.isEmpty()) {
      QVERIFY(host.logLines().filter(neverDispatched).isEmpty());
    }
    QVERIFY(host.stop());
  }

  void logDirectoryGoesAway_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("directory removed") << "remove";
    QTest::newRow("directory replaced by a file") << "file";
    QTest::newRow("log file replaced by a directory") << "log directory";
  }

  // Lines are lost while the directory cannot take them; the process keeps serving, and logs
  // again once the directory is back.
  void logDirectoryGoesAway() {
    QFETCH(QString, fault);
    HostProcess host;
    QVERIFY(host.start());
    const QString logDir = host.logDir();
    // The host may still be logging the close of the connection that saw it listen.
    QTRY_VERIFY(QDir(logDir).removeRecursively());
    if (fault == "file") {
      QVERIFY(leaveRegularFile(logDir.chopped(1)));
    } else if (fault == "log directory") {
      QVERIFY(QDir().mkpath(logDir + "zefo_capture_" + QDate::currentDate().toString("yyyyMMdd") +
                            ".log"));
    }
    LineClient client;
    QVERIFY(client.connectTo(host.serverName()));
    for (int i = 0; i < 20; ++i) {
      QVERIFY(answersCapture(client, QStringLiteral("/lost/%1").arg(i)));
    }
    QVERIFY(host.logLines().filter("/lost/").isEmpty());

    QFile::remove(logDir.chopped(1));
    // The host may be writing into it meanwhile.
    QTRY_VERIFY(QDir(logDir).removeRecursively());
    QVERIFY(QDir().mkpath(logDir));
    QVERIFY(answersCapture(client, "/logged/again"));
    QVERIFY(!host.logLines().filter("/logged/again").isEmpty());
    QVERIFY(host.stop());
  }

  // The test host carries no resources, so its translation table is missing.
  void startsWithoutTranslationTable() {
    HostProcess host;
    QVERIFY(host.start());
    QVERIFY(!host.logLines().filter("TranslationManager cannot open").isEmpty());
    LineClient client;
    QVERIFY(client.connectTo(host.serverName()));
    QVERIFY(client.send("{\"method\":\"changeLang\",\"param\":\"chinese\"}\n"));
    QVERIFY(answersCapture(client, "/untranslated"));
    QVERIFY(host.stop());
  }

  void staleSocketFile_data() {
    QTest::addColumn<bool>("socketFile");
    QTest::newRow("socket nobody listens on") << true;
    QTest::newRow("regular file") << false;
  }

  // What a crashed earlier host leaves behind does not keep the next one from serving.
  void staleSocketFile() {
    QFETCH(bool, socketFile);
    HostProcess host;
    const QString path = QDir::temp().filePath(host.serverName());
    QVERIFY(socketFile ? leaveStaleSocket(path) : leaveRegularFile(path));
    QVERIFY(host.start());
    LineClient client;
    QVERIFY(client.connectTo(host.serverName()));
    QVERIFY(answersCapture(client, "/after/stale"));
    QVERIFY(host.stop());
  }
};

QTEST_GUILESS_MAIN(FaultTest)
#include "fault_test.moc"
