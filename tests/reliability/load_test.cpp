// 64 concurrent clients x 1000 commands against the real snapHost process whose engine answers
// every capture at once: every answer reaches its asker exactly once, "keep" is served throughout
// and the memory after the run is back near where it was before.
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "hostprocess.h"

namespace {

const int kClients = 64;
const int kCommands = 1000;
const int kBatch = 50;
const int kWarmUpCommands = 100;
// The allocator keeps some pages of the connections and buffers it served: the resident size may
// grow by this much over a whole run.
const long kMemoryMarginKiB = 8192;

// How the log shows a received "keep".
const QString kKeepLogged = QStringLiteral(R"(rec  "{\"method\":\"keep\"}")");

const QList<QByteArray> kMalformed = {
    "not json",
    "{\"method\":",
    "[1,2,3]",
    "{\"method\":\"Capture\",\"param\":{}}",
    "{\"method\":\"capture\",\"param\":\"text\"}",
    "{\"method\":\"capture\",\"param\":{\"cappath\":\"x\",\"captype\":\"1\",\"capsid\":\"s\","
    "\"capsessiontype\":2}}",
    QByteArray("\xff\xfe\x00\x01garbage", 11),
    "{\"method\":7}",
    QByteArray(10000, 'x'),
    "",
    "\r",
};

struct Counts {
  std::atomic<int> keeps{0};
  std::atomic<int> captures{0};
};

enum class Kind { Capture, Keep, Malformed };

Kind kindOf(int command) {
  const int slot = command % 10;
  return slot < 4 ? Kind::Capture : slot < 7 ? Kind::Keep : Kind::Malformed;
}

QString capturePath(int client, int command) {
  return QStringLiteral("/load/%1/%2").arg(client).arg(command);
}

// Appends one command to the batch; returns the capture path it asks for, or a null string.
QString appendCommand(QByteArray& batch, int client, int command, Counts& counts) {
  switch (kindOf(command)) {
    case Kind::Capture:
      ++counts.captures;
      batch += captureLine(capturePath(client, command));
      return capturePath(client, command);
    case Kind::Keep:
      ++counts.keeps;
      batch += "{\"method\":\"keep\"}\n";
      return QString();
    case Kind::Malformed:
      batch += kMalformed[(command / 10 + command) % kMalformed.size()] + '\n';
      return QString();
  }
  return QString();
}

// Reads one answer per expected path; every one must be a "captureOk" for a path still expected.
QString readAnswers(LineClient& client, QSet<QString> expected) {
  while (!expected.isEmpty()) {
    const QByteArray line = client.readLine();
    if (line.isNull()) {
      return QStringLiteral("%1 answers missing").arg(expected.size());
    }
    const QJsonObject reply = QJsonDocument::fromJson(line).object();
    const QString path = reply.value("param").toObject().value("capturepath").toString();
    if (reply.value("method") != "captureOk" || !expected.remove(path)) {
      return QStringLiteral("unexpected line %1").arg(QString::fromUtf8(line));
    }
  }
  return QString();
}

// One client's whole run; an empty result when everything held.
QString runClient(const QString& server, int client, int commands, Counts& counts) {
  LineClient connection;
  if (!connection.connectTo(server)) {
    return QStringLiteral("client %1 cannot connect").arg(client);
  }
  for (int first = 0; first < commands; first += kBatch) {
    QByteArray batch;
    QSet<QString> expected;
    for (int command = first; command < std::min(first + kBatch, commands); ++command) {
      const QString path = appendCommand(batch, client, command, counts);
      if (!path.isNull()) {
        expected.insert(path);
      }
    }
    if (!connection.send(batch)) {
      return QStringLiteral("client %1 cannot write").arg(client);
    }
    const QString error = readAnswers(connection, expected);
    if (!error.isEmpty()) {
      return QStringLiteral("client %1: %2").arg(client).arg(error);
    }
  }
  // Nothing more is owed: the next line answers this last capture.
  ++counts.keeps;
  ++counts.captures;
  if (!answersCapture(connection, capturePath(client, -1))) {
    return QStringLiteral("client %1 got more lines than it asked for").arg(client);
  }
  connection.close();
  return QString();
}

struct Probes {
  int count = 0;
  qint64 slowestMs = 0;
  bool allAnswered = true;
};

// Asks for "keep" and a capture every 100 ms until the clients are done.
Probes probeWhile(const QString& server, const std::function<bool()>& running, Counts& counts) {
  Probes probes;
  LineClient probe;
  probes.allAnswered = probe.connectTo(server);
  while (probes.allAnswered && running()) {
    QElapsedTimer timer;
    timer.start();
    ++counts.keeps;
    ++counts.captures;
    probes.allAnswered = answersCapture(probe, QStringLiteral("/probe/%1").arg(probes.count++));
    probes.slowestMs = std::max(probes.slowestMs, timer.elapsed());
    QThread::msleep(100);
  }
  return probes;
}

QStringList runClients(const QString& server, int commands, Counts& counts, Probes* probes) {
  QStringList errors;
  std::vector<QString> results(kClients);
  std::atomic<int> done{0};
  // Qt's sockets need threads that Qt knows.
  std::vector<std::unique_ptr<QThread>> threads;
  for (int client = 0; client < kClients; ++client) {
    threads.emplace_back(QThread::create([&, client] {
      results[client] = runClient(server, client, commands, counts);
      ++done;
    }));
    threads.back()->start();
  }
  if (probes) {
    *probes = probeWhile(
        server, [&done] { return done < kClients; }, counts);
  }
  for (auto& thread : threads) {
    thread->wait();
  }
  for (const QString& result : results) {
    if (!result.isEmpty()) {
      errors << result;
    }
  }
  return errors;
}

int logged(const QStringList& lines, const QString& text) {
  return int(std::count_if(lines.begin(), lines.end(),
                           [&text](const QString& line) { return line.contains(text); }));
}

}  // namespace

class LoadTest : public QObject {
  Q_OBJECT

 private slots:
  void manyClientsLoseNothing() {
    HostProcess host;
    QVERIFY(host.start());
    Counts counts;
    const QStringList warmUpErrors =
        runClients(host.serverName(), kWarmUpCommands, counts, nullptr);
    QVERIFY2(warmUpErrors.isEmpty(), qPrintable(warmUpErrors.join('\n')));
    LineClient settle;
    QVERIFY(settle.connectTo(host.serverName()));
    QVERIFY(answersCapture(settle, "/settle/before"));
    const long before = host.residentKiB();

    QElapsedTimer run;
    run.start();
    Probes probes;
    const QStringList errors = runClients(host.serverName(), kCommands, counts, &probes);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    const qint64 runMs = run.elapsed();
    QVERIFY(probes.allAnswered);
    QVERIFY(answersCapture(settle, "/settle/after"));
    const long after = host.residentKiB();

    QVERIFY(host.stop());
    const QStringList lines = host.logLines();
    QCOMPARE(logged(lines, kKeepLogged), counts.keeps.load() + 2);
    QCOMPARE(logged(lines, "rec start capture"), counts.captures.load() + 2);
    qInfo(
        "clients %d x commands %d in %lld ms; %d probes, slowest %lld ms; resident KiB before "
        "%ld, after %ld",
        kClients, kCommands, runMs, probes.count, probes.slowestMs, before, after);
    QVERIFY(before > 0 && after > 0);
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer keeps freed memory in quarantine: the resident size says nothing");
#endif
    QVERIFY2(after - before <= kMemoryMarginKiB, qPrintable(QString::number(after - before)));
  }
};

QTEST_GUILESS_MAIN(LoadTest)
#include "load_test.moc"
