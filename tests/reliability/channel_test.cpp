// The real snapHost process (engine answering every capture at once) against careless and hostile
// clients on its socket: connections opened and closed by the hundred thousand, a client that
// never reads its replies, a client that sends an endless line.
#include <QDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>

#include "hostprocess.h"

namespace {

const int kCycles = 100000;
const int kWarmUpCycles = 2000;
// What the allocator may keep of the connections it served.
const long kCycleMarginKiB = 2048;
// The host keeps this much of unread replies, then cuts the peer off.
const qint64 kUnreadReplyLimit = 4 * 1024 * 1024;
const qint64 kLineLimit = 1024 * 1024;
const qint64 kEndlessLineBytes = 200LL * 1024 * 1024;
// Peak resident growth allowed while an endless line comes in: the kept line (up to the limit,
// in a buffer that grows by doubling) and one delivery beside it.
const long kEndlessLineMarginKiB = 4096;
const int kWaitMs = 120000;

// A Unix-socket client without Qt, for what QLocalSocket does not let a test do cheaply: connect
// and close in a tight loop, write without ever reading, write until the peer cuts it off.
class RawClient {
 public:
  explicit RawClient(const QString& name) : fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(QDir::temp().filePath(name)).constData(),
             sizeof address.sun_path);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  ~RawClient() {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return fd >= 0; }

  // False once the peer has closed the connection.
  bool write(const QByteArray& bytes) {
    for (qint64 done = 0; done < bytes.size();) {
      const ssize_t n =
          send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
      if (n < 0 && errno != EINTR) {
        return false;
      }
      done += qMax<ssize_t>(n, 0);
    }
    return true;
  }

  // Everything until the peer closes; false when it did not close within the limit.
  bool readToEnd(QByteArray& received) {
    timeval limit{kWaitMs / 1000, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    char buffer[65536];
    for (;;) {
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n == 0 || (n < 0 && errno == ECONNRESET)) {
        return true;
      }
      if (n < 0 && errno != EINTR) {
        return false;
      }
      received.append(buffer, int(qMax<ssize_t>(n, 0)));
    }
  }

 private:
  int fd;
};

int connectCloseCycles(const QString& name, int cycles) {
  int failed = 0;
  for (int i = 0; i < cycles; ++i) {
    failed += RawClient(name).connected() ? 0 : 1;
  }
  return failed;
}

int logged(const HostProcess& host, const QString& text) {
  return host.logLines().filter(text).size();
}

const QString kCutUnread = QStringLiteral("bytes of replies unread, connection closed");
const QString kCutLong = QStringLiteral("bytes without its end, connection closed");

// Milliseconds of CPU the process has used, from /proc.
long cpuMs(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) {
    return -1;
  }
  const QByteArray text = stat.readAll();
  // Fields after the command name, which is in parentheses and may hold blanks.
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  const long ticks = fields.value(11).toLong() + fields.value(12).toLong();
  return ticks * 1000 / sysconf(_SC_CLK_TCK);
}

}  // namespace

class ChannelTest : public QObject {
  Q_OBJECT

 private slots:
  // Every closed connection is given back: descriptors and resident size return to where they
  // were.
  void manyConnectCloseCycles() {
    HostProcess host;
    QVERIFY(host.start());
    LineClient probe;
    QVERIFY(probe.connectTo(host.serverName()));
    QVERIFY(answersCapture(probe, "/cycles/start"));
    const int descriptors = host.openDescriptors();
    // The host accepts and closes connections some time after the client is done with them.
    QCOMPARE(connectCloseCycles(host.serverName(), kWarmUpCycles), 0);
    QTRY_VERIFY_WITH_TIMEOUT(host.openDescriptors() <= descriptors, kWaitMs);
    QVERIFY(answersCapture(probe, "/cycles/before"));
    const long before = host.residentKiB();

    QCOMPARE(connectCloseCycles(host.serverName(), kCycles), 0);
    QVERIFY(answersCapture(probe, "/cycles/after"));
    QTRY_VERIFY_WITH_TIMEOUT(host.openDescriptors() <= descriptors, kWaitMs);
    // One more pass of the host's event loop, in which the last sockets are deleted.
    QVERIFY(answersCapture(probe, "/cycles/settled"));
    const long after = host.residentKiB();
    QVERIFY(host.stop());
    qInfo("%d connect/close cycles; resident KiB before %ld, after %ld; %d descriptors", kCycles,
          before, after, descriptors);
    QVERIFY(before > 0 && after > 0);
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer keeps freed memory in quarantine: the resident size says nothing");
#endif
    QVERIFY2(after - before <= kCycleMarginKiB, qPrintable(QString::number(after - before)));
  }

  // A client that sends captures and never reads: its replies wait for it up to the bound while
  // others are served, and past the bound it is cut off.
  void neverReadingClientIsCutOffAtTheBound() {
    HostProcess host;
    QVERIFY(host.start());
    RawClient stalled(host.serverName());
    QVERIFY(stalled.connected());
    const QString path = QStringLiteral("/stalled/") + QString(16000, 'p');
    const QByteArray capture = captureLine(path);
    // The reply carries the path once, in a small envelope.
    const int replySize = path.size() + 64;
    // Well below the bound, counting what the socket pair itself holds.
    const int held = int(kUnreadReplyLimit * 3 / 4 / replySize);
    QVERIFY(stalled.write(capture.repeated(held)));
    QTRY_COMPARE_WITH_TIMEOUT(logged(host, "send to zefo"), held, kWaitMs);

    LineClient other;
    QVERIFY(other.connectTo(host.serverName()));
    QVERIFY(answersCapture(other, "/other/while/held"));
    QCOMPARE(logged(host, kCutUnread), 0);

    // Past the bound: the host may cut the connection before it has read all of this.
    stalled.write(capture.repeated(int(2 * kUnreadReplyLimit / replySize)));
    QTRY_COMPARE_WITH_TIMEOUT(logged(host, kCutUnread), 1, kWaitMs);
    QVERIFY(answersCapture(other, "/other/after/cut"));

    QByteArray received;
    QVERIFY(stalled.readToEnd(received));
    QVERIFY(received.size() < kUnreadReplyLimit);
    // What did reach it came whole and in order.
    QVERIFY(received.startsWith("{\"method\":\"captureOk\""));
    QVERIFY(QJsonDocument::fromJson(received.left(received.indexOf("\r\n"))).isObject());
    QVERIFY(host.stop());
  }

  // An endless line without its end: the host keeps at most the line limit of it, drops it and
  // closes that connection; others are served all along.
  void endlessLineIsDroppedAtTheLimit() {
    HostProcess host;
    QVERIFY(host.start());
    LineClient other;
    QVERIFY(other.connectTo(host.serverName()));
    QVERIFY(answersCapture(other, "/other/before"));
    const long before = host.residentKiB();
    const long cpuBefore = cpuMs(host.pid());

    RawClient flood(host.serverName());
    QVERIFY(flood.connected());
    const QByteArray chunk(64 * 1024, 'x');
    qint64 sent = 0;
    while (sent < kEndlessLineBytes && flood.write(chunk)) {
      sent += chunk.size();
    }
    QVERIFY2(sent < kEndlessLineBytes, "the host took the whole line");
    QVERIFY(sent >= kLineLimit);
    QTRY_COMPARE_WITH_TIMEOUT(logged(host, kCutLong), 1, kWaitMs);
    QVERIFY(answersCapture(other, "/other/after"));
    const long peak = host.peakResidentKiB();
    qInfo(
        "endless line cut after %lld bytes sent; resident KiB before %ld, peak %ld; host CPU "
        "%ld ms",
        sent, before, peak, cpuMs(host.pid()) - cpuBefore);
    QVERIFY(host.logLines().filter("xxxxxxxx").isEmpty());
    QVERIFY(host.stop());
    QVERIFY(before > 0 && peak > 0);
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer keeps freed memory in quarantine: the resident size says nothing");
#endif
    QVERIFY2(peak - before <= kEndlessLineMarginKiB, qPrintable(QString::number(peak - before)));
  }
};

QTEST_GUILESS_MAIN(ChannelTest)
#include "channel_test.moc"
