// The window in-process, with real local-socket clients and the scriptable engine.
#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <thread>

#include "ScriptedShotEngine.h"
#include "compkit/translationmanager.h"
#include "logrecorder.h"
#include "snaphost.h"
#include "testclient.h"

using Language = compkit::TranslationManager::LanguageType;

namespace {

// Both prefixes repeat the full signature that the window writes at the start of its log lines.
// Changing the return type or a parameter of either method changes the log, and the counts below
// would no longer match.
const QString kDealPrefix = QStringLiteral("bool snapHost::dealCmd(int, QString) ");
const QString kSendPrefix = QStringLiteral("void snapHost::writeToSocket(int, QString) ");

// Lists the sessions in the order in which the engine was started, so a comparison also checks the
// order of the commands.
QStringList sessionIds() {
  QStringList ids;
  for (const shotscript::StartCall& call : shotscript::startCalls()) {
    ids << QString::fromStdWString(call.sessionId);
  }
  return ids;
}

// A line that is not a JSON object gives an empty object, which then fails the comparison in the
// caller.
QJsonObject parse(const QByteArray& line) {
  return QJsonDocument::fromJson(line).object();
}

// A reply line exactly as Qt writes the message in compact form.
QByteArray compactLine(const QJsonObject& message) {
  return QJsonDocument(message).toJson(QJsonDocument::Compact) + "\r\n";
}

// Runs the application's event loop until the window quits it; false if it did not within 10 s.
bool quitsApplication() {
  // The flag and the exit code 1 both mark a timeout. The window's own quit has to end exec() with
  // 0 while the flag is still false.
  bool timedOut = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&timedOut] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  guard.start(10000);
  // exec() must stand on the left, since the flag is set while the loop runs and has to be read
  // afterwards.
  return QCoreApplication::exec() == 0 && !timedOut;
}

}  // namespace

// Drives a real snapHost through local sockets or direct calls, while the scripted engine records
// each capture start and delivers a result when the test asks for one. The engine script and the
// translation manager are shared by the whole process, so init() resets the script before each
// run, and the language test sets its own starting value. Window and clients share one thread:
// nothing moves between them until a QTRY macro, qWaitFor() or exec() runs the event loop.
class WindowTest : public QObject {
  Q_OBJECT

 private:
  // Owns the window, which is torn down when the test returns. The suffix is kept beside it
  // because clients need it to work out the server name.
  struct Host {
    QString suffix;
    std::unique_ptr<snapHost> window;
    QString name() const { return QStringLiteral("capture_server") + suffix; }
  };

  // A fresh suffix for each window keeps servers of different tests, and of test runs side by
  // side, from meeting under one name.
  Host startHost() {
    const QString suffix = uniqueSuffix("wt");
    return {suffix, std::make_unique<snapHost>(suffix, nullptr)};
  }

  // Connects a client and learns the descriptor the window stored for it.
  int connectClient(const Host& host, TestClient& client) {
    // A client can't see the descriptor at the window's end, so it sends a valid capture and the
    // handle is read from the call that reaches the engine. This leaves a "hello" start call
    // behind and makes the client the latest to have asked for a capture. The result is -1 if
    // connecting or waiting fails.
    if (!client.connectTo(host.name())) {
      return -1;
    }
    // Earlier clients have left start calls behind, so the wait is for the count to grow and not
    // for any call to exist.
    const size_t before = shotscript::startCalls().size();
    client.send(captureCommand(QStringLiteral("hello")));
    if (!QTest::qWaitFor([before] { return shotscript::startCalls().size() > before; }, 5000)) {
      return -1;
    }
    return shotscript::startCalls().back().socketHandle;
  }

  // The window's end of the latest connection.
  static QLocalSocket* serverSide(const Host& host) {
    // Children are listed in the order in which they were added, so the last one belongs to the
    // newest connection. With no connection the result is null.
    const auto sockets = host.window->findChildren<QLocalSocket*>();
    return sockets.isEmpty() ? nullptr : sockets.last();
  }

  static QTimer* keepAliveTimer(const Host& host) { return host.window->findChild<QTimer*>(); }

  std::unique_ptr<LogRecorder> log;

 private slots:
  // Qt Test calls this before every test function and every data row, so start calls, exit counts
  // and log entries begin at zero each time.
  void init() {
    shotscript::reset();
    log = std::make_unique<LogRecorder>();
  }
  // Also runs after a failed test, so the recorder does not stay in place until the next one.
  void cleanup() { log.reset(); }

  void listensForItsUserOnly() {
    Host host = startHost();
    auto* server = host.window->findChild<QLocalServer*>();
    QVERIFY(server && server->isListening());
    QCOMPARE(server->serverName(), host.name());
    // All rights of group and others are collected in one mask, and none of them may be set on the
    // socket file.
    const QFile::Permissions others = QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                      QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup;
    QCOMPARE(QFileInfo(server->fullServerName()).permissions() & others, QFile::Permissions());
    // The pattern includes the source line number that the window logs, so moving that statement
    // means changing the number here. The same goes for the other patterns with a number after the
    // signature.
    QCOMPARE(log->matching(QtDebugMsg,
                           R"(snapHost::snapHost\(QString, QWidget\*\) 76 snapHost Init \n)"),
             1);
    QCOMPARE(
        log->matching(QtDebugMsg,
                      R"(void snapHost::startServer\(const QString&\) 108 snapHost listen OK \n)"),
        1);
    QVERIFY(!host.window->isVisible());
  }

  void secondWindowWithSameSuffixStaysIdle() {
    Host first = startHost();
    snapHost second(first.suffix, nullptr);
    // The window that comes second has no server at all and logs nothing from startServer(); the
    // single line counted below is the first window's.
    QVERIFY(!second.findChild<QLocalServer*>());
    QCOMPARE(log->count("void snapHost::startServer(const QString&) "), 1);
    TestClient client;
    // The first window must still be reachable, which shows that the second did not take over its
    // name.
    QVERIFY(connectClient(first, client) >= 0);
  }

  // The sessions column names the captures that must start, while dispatched counts the lines
  // handed to dealCmd(), including those that start nothing.
  void framesInboundBytes_data() {
    QTest::addColumn<QList<QByteArray>>("deliveries");
    QTest::addColumn<QStringList>("sessions");
    QTest::addColumn<int>("dispatched");

    const QByteArray a = captureCommand("a");
    const QByteArray b = captureCommand("b");
    const QByteArray wide = captureCommand(QStringLiteral("截图"));
    // Points one byte past the start of the three-byte character, so the split leaves e6 in the
    // first delivery and 88 aa in the second.
    const int inChar = wide.indexOf("\xe6\x88\xaa") + 1;
    QTest::newRow("two commands in one write")
        << QList<QByteArray>{a + b} << QStringList{"a", "b"} << 2;
    // captureCommand() ends in a line feed, so the last byte is removed before CR LF is added.
    QTest::newRow("CR LF") << QList<QByteArray>{a.chopped(1) + "\r\n"} << QStringList{"a"} << 1;
    // The empty line is dispatched as well, which makes two lines for one session.
    QTest::newRow("empty line") << QList<QByteArray>{"\n" + a} << QStringList{"a"} << 2;
    QTest::newRow("UTF-8") << QList<QByteArray>{wide} << QStringList{QStringLiteral("截图")} << 1;
    QTest::newRow("split command")
        << QList<QByteArray>{a.left(20), a.mid(20)} << QStringList{"a"} << 1;
    QTest::newRow("split inside a character")
        << QList<QByteArray>{wide.left(inChar), wide.mid(inChar)}
        << QStringList{QStringLiteral("截图")} << 1;
    // The second command lacks its line feed but is a complete object, so it must start without
    // waiting for more bytes.
    QTest::newRow("last line end missing")
        << QList<QByteArray>{a + b.chopped(1)} << QStringList{"a", "b"} << 2;
    // The late line feed belongs to the object already dealt with. Taken as an empty line, it
    // would make the count 3.
    QTest::newRow("line end arriving after a complete object")
        << QList<QByteArray>{a.chopped(1), "\n", b} << QStringList{"a", "b"} << 2;
    // The size 3 keeps the leading NUL in the array. The whole first line is dispatched but is no
    // valid JSON, so just "b" starts although two lines are counted.
    QTest::newRow("NUL byte after the object: not JSON")
        << QList<QByteArray>{a.chopped(1) + QByteArray("\0{}", 3) + "\n" + b} << QStringList{"b"}
        << 2;
  }

  void framesInboundBytes() {
    QFETCH(QList<QByteArray>, deliveries);
    QFETCH(QStringList, sessions);
    QFETCH(int, dispatched);
    Host host = startHost();
    TestClient client;
    QVERIFY(connectClient(host, client) >= 0);
    // Removes the "hello" capture that connectClient() sent, so that the lists below hold the
    // row's commands alone.
    shotscript::reset();
    log->clear();
    QSignalSpy reads(serverSide(host), &QLocalSocket::readyRead);
    for (const QByteArray& delivery : deliveries) {
      const int before = reads.count();
      client.send(delivery);
      // Each delivery has to be read before the next is sent. Otherwise the socket could join them
      // and the split under test would be gone.
      QTRY_VERIFY(reads.count() > before);
    }
    QTRY_COMPARE(sessionIds(), sessions);
    QCOMPARE(log->count(kDealPrefix), dispatched);
  }

  void repliesGoOnlyToTheAsker() {
    Host host = startHost();
    TestClient first;
    TestClient second;
    const int firstHandle = connectClient(host, first);
    const int secondHandle = connectClient(host, second);
    QVERIFY(firstHandle >= 0 && secondHandle >= 0 && firstHandle != secondHandle);
    QVERIFY(shotscript::finish(0, secondHandle, L"/tmp/b.png", {}));
    // The marker is written after the result was delivered. Had the result gone to the first
    // client by mistake, it would stand before the marker in that client's lines.
    host.window->writeToSocket(firstHandle, "marker");
    QTRY_COMPARE(first.lines().size(), 1);
    QCOMPARE(first.lines().first(), QByteArray("marker\r\n"));
    QTRY_COMPARE(second.lines().size(), 1);
    QCOMPARE(parse(second.lines().first()).value("method").toString(), QString("captureOk"));
    QCOMPARE(log->matching(QtDebugMsg,
                           QRegularExpression::escape(kSendPrefix) +
                               R"(230 send to zefo QLocalSocket\(0x[0-9a-f]+\) "marker\\r\\n")"),
             1);
  }

  void dropsRepliesToUnknownOrClosedConnections() {
    Host host = startHost();
    TestClient leaving;
    TestClient staying;
    const int leavingHandle = connectClient(host, leaving);
    const int stayingHandle = connectClient(host, staying);
    QVERIFY(leavingHandle >= 0 && stayingHandle >= 0);
    // Accepted sockets are children of the server in the order of acceptance.
    QSignalSpy closed(host.window->findChildren<QLocalSocket*>().first(),
                      &QLocalSocket::disconnected);
    leaving.close();
    // Waits until the window has seen the disconnect; before that the descriptor could still be in
    // use.
    QTRY_COMPARE(closed.count(), 1);
    log->clear();
    host.window->writeToSocket(leavingHandle, "to the closed one");
    host.window->writeToSocket(99999, "to nobody");
    QCOMPARE(log->count(kSendPrefix), 0);
    // The same call with a live descriptor still works, so the silence above comes from the
    // descriptors and not from a window that has stopped sending.
    host.window->writeToSocket(stayingHandle, "marker");
    QTRY_COMPARE(staying.lines().size(), 1);
    QCOMPARE(staying.lines().first(), QByteArray("marker\r\n"));
  }

  void closedConnectionsAreDeleted() {
    Host host = startHost();
    // The client is destroyed at the end of each round, so connections close while new ones are
    // being opened.
    for (int i = 0; i < 20; ++i) {
      TestClient client;
      QVERIFY(connectClient(host, client) >= 0);
    }
    // The client's end closes first and the window learns of it through the event loop, so the
    // sockets disappear after a delay.
    QTRY_VERIFY(host.window->findChildren<QLocalSocket*>().isEmpty());
    TestClient next;
    QVERIFY(connectClient(host, next) >= 0);
    QCOMPARE(host.window->findChildren<QLocalSocket*>().size(), 1);
  }

  // Replies wait in the socket's buffer for a peer that does not read yet, without holding up the
  // window; past the bound the peer is cut off and others are still served.
  void unreadRepliesAreKeptUpToTheBound() {
    Host host = startHost();
    TestClient slow;
    TestClient stalled;
    TestClient other;
    const int slowHandle = connectClient(host, slow);
    const int stalledHandle = connectClient(host, stalled);
    // The third client connects last, which makes its start call the latest one; the end of the
    // test relies on that.
    QVERIFY(slowHandle >= 0 && stalledHandle >= 0 && connectClient(host, other) >= 0);
    log->clear();
    // Written back to back, so neither peer reads before the last one is out.
    const QString reply(64 * 1024 - 2, 'r');
    // A reply has 65534 characters and gets CR LF, which makes 64 KiB on the wire. Sixteen of them
    // are 1 MiB, so 48 make 3 MiB, which must stay below the bound.
    for (int i = 0; i < 3 * 16; ++i) {
      host.window->writeToSocket(slowHandle, reply);
    }
    const QString cutOff = QRegularExpression::escape(kSendPrefix) +
                           R"(238 peer left \d+ bytes of replies unread, connection closed )"
                           R"(QLocalSocket\(0x[0-9a-f]+\))";
    QCOMPARE(log->count(kSendPrefix), 3 * 16);
    QCOMPARE(log->matching(QtWarningMsg, cutOff), 0);
    // 80 replies make 5 MiB, more than is kept for a peer that does not read. The loop goes on
    // after the cut-off, so later writes to the closed connection are covered too.
    for (int i = 0; i < 5 * 16; ++i) {
      host.window->writeToSocket(stalledHandle, reply);
    }
    // One warning for the whole loop: the replies after the cut-off must not warn again.
    QCOMPARE(log->matching(QtWarningMsg, cutOff), 1);
    // The bound's worth of replies, less what the socket pair itself holds, went out to it.
    // The count takes in the warning as well.
    const int toStalled = log->count(kSendPrefix) - 3 * 16 - 1;
    // More than 64 replies, or 4 MiB, must have been accepted, and fewer than all 80.
    QVERIFY2(toStalled > 4 * 16 && toStalled < 5 * 16, qPrintable(QString::number(toStalled)));
    // Once the event loop runs, the slow client gets all of its 48 replies, so waiting in the
    // buffer lost none.
    QTRY_COMPARE(slow.lines().size(), 3 * 16);
    QVERIFY(slow.lines().last() == reply.toUtf8() + "\r\n");
    QTRY_COMPARE(stalled.socket().state(), QLocalSocket::UnconnectedState);
    const int firstReply = other.lines().size();
    QVERIFY(shotscript::finish(0, shotscript::startCalls().back().socketHandle, L"/o.png", {}));
    QTRY_COMPARE(other.lines().size(), firstReply + 1);
  }

  // The socket slots called without a socket behind them do nothing, and the window serves on.
  void socketSlotsWithoutSenderDoNothing() {
    Host host = startHost();
    TestClient client;
    QVERIFY(connectClient(host, client) >= 0);
    // Called by name from outside a signal, the slots find no sender. The returned value proves
    // just that the slot exists and was called, so the checks after the loop show that the window
    // still works.
    for (const char* slot : {"OnDisconnected", "OnSockedReadyRead"}) {
      QVERIFY(QMetaObject::invokeMethod(host.window.get(), slot));
    }
    QVERIFY(connectClient(host, client) >= 0);
    QCOMPARE(host.window->findChildren<QLocalSocket*>().size(), 1);
  }

  void logsSocketErrorsAndKeepsServing() {
    Host host = startHost();
    TestClient leaving;
    QVERIFY(connectClient(host, leaving) >= 0);
    // The client drops its end abruptly, and the window must report that as a critical message
    // from its error slot.
    leaving.socket().abort();
    QTRY_VERIFY(log->contains(QtCriticalMsg,
                              "void snapHost::OnSocketError(QLocalSocket::LocalSocketError) "));
    TestClient next;
    QVERIFY(connectClient(host, next) >= 0);
  }

  // The result column is what dealCmd() returns, exits and starts count the calls to the engine,
  // and logged is the second line in the log, left empty where there must be none.
  void dealsCommands_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("exits");
    QTest::addColumn<int>("starts");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<int>("language");

    // A value that no command sets. The test stores it beforehand, so finding it again shows that
    // the language was left alone.
    const int unchanged = 7;
    QTest::newRow("escCapture") << QByteArray(R"({"method":"escCapture"})") << true << 1 << 0
                                << QString() << unchanged;
    QTest::newRow("exit") << QByteArray(R"({"method":"exit","param":{}})") << true << 1 << 0
                          << "rec  exitCapture" << unchanged;
    QTest::newRow("keep") << QByteArray(R"({"method":"keep"})") << true << 0 << 0 << QString()
                          << unchanged;
    // Method names are matched by exact case. This one counts as dealt with, like any unknown
    // method, but must not end the capture.
    QTest::newRow("other case") << QByteArray(R"({"method":"EscCapture"})") << true << 0 << 0
                                << QString() << unchanged;
    QTest::newRow("unknown") << QByteArray(R"({"method":"shoot"})") << true << 0 << 0 << QString()
                             << unchanged;
    // Valid JSON without a usable method still gives true; false is left for text that does not
    // parse and for captures with unusable parameters.
    QTest::newRow("method not a string")
        << QByteArray(R"({"method":5})") << true << 0 << 0 << QString() << unchanged;
    QTest::newRow("array") << QByteArray(R"([{"method":"exit"}])") << true << 0 << 0 << QString()
                           << unchanged;
    QTest::newRow("not JSON") << QByteArray("exit") << false << 0 << 0 << QString() << unchanged;
    QTest::newRow("empty line") << QByteArray() << false << 0 << 0 << QString() << unchanged;
    QTest::newRow("chinese") << QByteArray(R"({"method":"changeLang","param":"chinese"})") << true
                             << 0 << 0 << "rec  changeLang" << 0;
    // The comparison is exact: "chinese" gives 0, and every other value tried here gives 1, even a
    // number or no param at all.
    QTest::newRow("Chinese") << QByteArray(R"({"method":"changeLang","param":"Chinese"})") << true
                             << 0 << 0 << "rec  changeLang" << 1;
    QTest::newRow("english") << QByteArray(R"({"method":"changeLang","param":"english"})") << true
                             << 0 << 0 << "rec  changeLang" << 1;
    // Escapes leave the plain reader to Qt's parser, which must dispatch the same way.
    QTest::newRow("exit, escaped") << QByteArray(R"({"method":"e\u0078it"})") << true << 1 << 0
                                   << "rec  exitCapture" << unchanged;
    QTest::newRow("chinese, escaped")
        << QByteArray(R"({"method":"changeLang","param":"chin\u0065se"})") << true << 0 << 0
        << "rec  changeLang" << 0;
    QTest::newRow("language number") << QByteArray(R"({"method":"changeLang","param":0})") << true
                                     << 0 << 0 << "rec  changeLang" << 1;
    QTest::newRow("no language") << QByteArray(R"({"method":"changeLang"})") << true << 0 << 0
                                 << "rec  changeLang" << 1;

    // The four required members without the optional save path, which is enough to start a
    // capture.
    const QByteArray valid =
        R"("cappath":"/tmp/c.png","captype":"t","capsid":"s","capsessiontype":"3")";
    QTest::newRow("capture") << QByteArray(R"({"method":"capture","param":{)" + valid + "}}")
                             << true << 0 << 1 << "rec start capture" << unchanged;
    QTest::newRow("capture, param a string") << QByteArray(R"({"method":"capture","param":"x"})")
                                             << false << 0 << 0 << QString() << unchanged;
    QTest::newRow("capture, param empty") << QByteArray(R"({"method":"capture","param":{}})")
                                          << false << 0 << 0 << QString() << unchanged;
    // Shows at the window what the parameter reader decides: the number 3 in place of "3" makes
    // the set unusable and no capture starts.
    QTest::newRow("capture, session type a number")
        << QByteArray(
               R"({"method":"capture","param":{"cappath":"/c","captype":"t","capsid":"s","capsessiontype":3}})")
        << false << 0 << 0 << QString() << unchanged;
    QTest::newRow("capture, no cappath")
        << QByteArray(
               R"({"method":"capture","param":{"captype":"t","capsid":"s","capsessiontype":"3"}})")
        << false << 0 << 0 << QString() << unchanged;
  }

  void dealsCommands() {
    QFETCH(QByteArray, line);
    QFETCH(bool, result);
    QFETCH(int, exits);
    QFETCH(int, starts);
    QFETCH(QString, logged);
    QFETCH(int, language);
    Host host = startHost();
    // Has to come before the log is cleared, since the translation manager writes lines of its
    // own.
    compkit::TranslationManager::GetInstance()->SetCurrentLanguageType(Language(7));
    log->clear();
    // The line is passed in directly, so the descriptor 3 needs no connection behind it.
    QCOMPARE(host.window->dealCmd(3, QString::fromUtf8(line)), result);
    QCOMPARE(shotscript::exitCount(), exits);
    QCOMPARE(int(shotscript::startCalls().size()), starts);
    QCOMPARE(int(compkit::TranslationManager::GetInstance()->GetCurrentLanguageType()), language);
    // The window's own lines, without those of the translation manager.
    QList<LogRecorder::Entry> entries = log->entries();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const LogRecorder::Entry& entry) {
                                   return entry.text.startsWith("TranslationManager");
                                 }),
                  entries.end());
    // The checks below read the first and last entry, which an empty list does not have.
    QVERIFY(!entries.isEmpty());
    // As the log quotes the line: backslashes and quotes escaped.
    const QString quoted = QString::fromUtf8(line).replace("\\", "\\\\").replace("\"", "\\\"");
    QCOMPARE(log->matching(QtDebugMsg, QRegularExpression::escape(kDealPrefix) + R"(248 rec  )" +
                                           QRegularExpression::escape("\"" + quoted + "\" \n")),
             1);
    QVERIFY(entries.first().text.startsWith(kDealPrefix));
    // One entry for the received line and, where the row names it, one for the action; a further
    // log line in dealCmd() would fail every row.
    QCOMPARE(entries.size(), logged.isEmpty() ? 1 : 2);
    if (!logged.isEmpty()) {
      QCOMPARE(entries.last().text, logged);
    }
  }

  void startsCaptureWithItsParameters() {
    Host host = startHost();
    const QByteArray line =
        QJsonDocument(
            QJsonObject{{"method", "capture"},
                        {"param", QJsonObject{{"capsavepath", QStringLiteral("/tmp/保存.png")},
                                              {"cappath", QStringLiteral("/tmp/截图.png")},
                                              {"captype", QStringLiteral("区域")},
                                              {"capsid", QStringLiteral("会话")},
                                              {"capsessiontype", "-12"}}}})
            .toJson(QJsonDocument::Compact);
    // The descriptor 42 belongs to no socket. It is just a recognisable number that must arrive at
    // the engine unchanged.
    QVERIFY(host.window->dealCmd(42, QString::fromUtf8(line)));
    QCOMPARE(int(shotscript::startCalls().size()), 1);
    const shotscript::StartCall call = shotscript::startCalls().front();
    QCOMPARE(call.socketHandle, 42);
    QCOMPARE(QString::fromStdWString(call.capturePath), QStringLiteral("/tmp/截图.png"));
    QCOMPARE(QString::fromStdWString(call.saveFilePath), QStringLiteral("/tmp/保存.png"));
    QCOMPARE(QString::fromStdWString(call.sessionId), QStringLiteral("会话"));
    QCOMPARE(QByteArray::fromStdString(call.captureType), QStringLiteral("区域").toUtf8());
    QCOMPARE(call.sessionType, -12);
  }

  void keepRestartsTheKeepAliveTimer() {
    Host host = startHost();
    QTimer* timer = keepAliveTimer(host);
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 300000);
    QVERIFY(!timer->isSingleShot());
    // Gives the timer a different interval first. A running timer looks the same before and after
    // a restart, but going back from 120000 to 300000 ms shows that "keep" started it anew.
    timer->start(120000);
    QVERIFY(host.window->dealCmd(1, R"({"method":"keep"})"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 300000);
  }

  void keepAliveTimeoutQuits() {
    Host host = startHost();
    // Shortens the wait of five minutes to one millisecond; the slot behind the timer stays the
    // same.
    keepAliveTimer(host)->start(1);
    QVERIFY(quitsApplication());
  }

  void killThenKeepInOneDeliveryStillQuits() {
    Host host = startHost();
    TestClient client;
    QVERIFY(connectClient(host, client) >= 0);
    // Again a different interval, so that the last check can tell whether "keep" was carried out.
    keepAliveTimer(host)->start(120000);
    log->clear();
    // Both commands go out in one write and are dealt with back to back. The "keep" that follows
    // must not call off the quit that "kill" asked for.
    client.send("{\"method\":\"kill\"}\n{\"method\":\"keep\"}\n");
    QVERIFY(quitsApplication());
    QCOMPARE(log->count(kDealPrefix), 2);
    QVERIFY(log->contains(QtDebugMsg, "rec kill capture"));
    QCOMPARE(keepAliveTimer(host)->interval(), 300000);
  }

  // The param column is the whole object expected in the reply: the extra members, plus ret and
  // capturepath.
  void reportsCaptureResult_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("extra");
    QTest::addColumn<QJsonObject>("param");

    QTest::newRow("empty extra") << 0 << "/tmp/a.png" << QJsonObject()
                                 << QJsonObject{{"ret", "0"}, {"capturepath", "/tmp/a.png"}};
    // The engine's own ret was the number 9, but the reply carries the result code as the string
    // "3". Members with other names pass through with their types.
    QTest::newRow("members replaced")
        << 3 << "/tmp/a.png"
        << QJsonObject{{"ret", 9}, {"capturepath", "old"}, {"width", 10}, {"note", "kept"}}
        << QJsonObject{
               {"ret", "3"}, {"capturepath", "/tmp/a.png"}, {"width", 10}, {"note", "kept"}};
    // An empty path is still sent, so the reply has a capturepath member after a failure too.
    QTest::newRow("minus one") << -1 << "" << QJsonObject{{"error", "grab"}}
                               << QJsonObject{
                                      {"ret", "-1"}, {"capturepath", ""}, {"error", "grab"}};
    QTest::newRow("non-ASCII path")
        << 0 << QStringLiteral("/tmp/截图 ü.png") << QJsonObject()
        << QJsonObject{{"ret", "0"}, {"capturepath", QStringLiteral("/tmp/截图 ü.png")}};
  }

  void reportsCaptureResult() {
    QFETCH(int, code);
    QFETCH(QString, path);
    QFETCH(QJsonObject, extra);
    QFETCH(QJsonObject, param);
    Host host = startHost();
    TestClient client;
    const int handle = connectClient(host, client);
    QVERIFY(handle >= 0);
    QVERIFY(shotscript::finish(code, handle, path.toStdWString(), extra));
    QTRY_COMPARE(client.lines().size(), 1);
    const QByteArray line = client.lines().first();
    QVERIFY(line.endsWith("}\r\n"));
    // The reader splits at line feeds, so the one that ends the reply must be the only one in it.
    QCOMPARE(line.count('\n'), 1);
    const QJsonObject message{{"method", "captureOk"}, {"param", param}};
    QCOMPARE(parse(line), message);
    // Stricter than the comparison before it: the bytes must match too, with the members in Qt's
    // order and no extra blanks.
    QCOMPARE(line, compactLine(message));
  }

  void answersAtOnceThroughTheCheapEngine() {
    Host host = startHost();
    TestClient client;
    QVERIFY(client.connectTo(host.name()));
    // Set up before the command is sent, since the answer is given as soon as the capture starts.
    // connectClient() is not used here because it would start a capture of its own.
    shotscript::answerAtOnce(shotscript::Answer{5, QJsonObject{{"width", 1}}});
    client.send(captureCommand("quick"));
    QTRY_COMPARE(client.lines().size(), 1);
    const QJsonObject param{
        {"ret", "5"}, {"capturepath", "/tmp/zefo-capture-test.png"}, {"width", 1}};
    QCOMPARE(parse(client.lines().first()),
             (QJsonObject{{"method", "captureOk"}, {"param", param}}));
  }

  void forwardsEngineReports_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("param");

    // The point (-20, 300) and the number 2 become one text joined by commas, not a JSON object.
    QTest::newRow("pin") << "pinImageGuide"
                         << "-20,300,2";
    QTest::newRow("save file") << "reportCaptureSaveFile" << QStringLiteral("/tmp/存.png");
    // The tracking text is JSON itself but travels as a string, so its quotes are escaped in the
    // reply and the client has to parse it a second time.
    QTest::newRow("user track") << "userTrack"
                                << "{\"click\":\"pin\"}";
  }

  void forwardsEngineReports() {
    QFETCH(QString, method);
    QFETCH(QString, param);
    Host host = startHost();
    TestClient other;
    TestClient asker;
    QVERIFY(connectClient(host, other) >= 0);
    // The order matters: engine reports carry no descriptor, and they must go to the client whose
    // capture was started last.
    QVERIFY(connectClient(host, asker) >= 0);
    ScreenshotManager* engine = ScreenshotManager::getInstance();
    // Emitted from a thread of the engine's own, as a real engine may do.
    std::thread emitter([&] {
      if (method == "pinImageGuide") {
        emit engine->PinToScreenGuide(QPoint(-20, 300), 2);
      } else if (method == "reportCaptureSaveFile") {
        emit engine->ReportCaptureFile(param);
      } else {
        emit engine->UserTrack(param);
      }
    });
    // The thread borrows local variables by reference, so it has to end before they go out of
    // scope. The report then reaches the client while the next line runs the event loop.
    emitter.join();
    QTRY_COMPARE(asker.lines().size(), 1);
    const QJsonObject message{{"method", method}, {"param", param}};
    QCOMPARE(parse(asker.lines().first()), message);
    QCOMPARE(asker.lines().first(), compactLine(message));
    // Checked after the asker has its line, so a report sent to everyone would have been written
    // by then.
    QCOMPARE(other.lines().size(), 0);
  }

  void dropsReportsWhenNoCaptureStarted() {
    Host host = startHost();
    TestClient client;
    QVERIFY(client.connectTo(host.name()));
    // The window must have accepted the connection first; otherwise there would be no one to send
    // to and the check would prove nothing.
    QTRY_VERIFY(serverSide(host));
    emit ScreenshotManager::getInstance()->UserTrack("lost");
    QCOMPARE(log->count(kSendPrefix), 0);
  }

  void teardownEndsCaptureAndDropsLateResult() {
    Host host = startHost();
    TestClient client;
    const int handle = connectClient(host, client);
    QVERIFY(handle >= 0);
    // Destroys the window while the capture is still under way, which must end it with exactly one
    // exit call.
    host.window.reset();
    QCOMPARE(shotscript::exitCount(), 1);
    QVERIFY(log->contains(QtDebugMsg, "virtual snapHost::~snapHost() "));
    log->clear();
    // The engine still delivers its result, but with the window gone nothing may be written for
    // it.
    QVERIFY(shotscript::finish(0, handle, L"/tmp/late.png", {}));
    QCOMPARE(log->count(kSendPrefix), 0);
  }
};

// The window is a widget, so this test needs the full application object and not the one without a
// GUI.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
