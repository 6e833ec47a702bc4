/*
 * Runs the host program as a child process and drives it from outside: commands and replies go as
 * lines over its local socket, while memory, descriptors and log text are read from /proc and the
 * log directory. The suffix made at construction links the two sides, since the child gets it as
 * an argument and serverName() is built from it. start() has to succeed before connections and
 * /proc readings mean anything.
 */
#include "hostprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

namespace {

// The process id keeps test programs running side by side apart, the counter the hosts within one:
// the second host of process 4200 gets "_rel4200_2".
QString uniqueSuffix() {
  static int next = 0;
  return QStringLiteral("_rel%1_%2").arg(QCoreApplication::applicationPid()).arg(++next);
}

const int kStartLimitMs = 20000;

}  // namespace

HostProcess::HostProcess() : suffix(uniqueSuffix()) {
  QDir(work.path()).mkpath(QStringLiteral("logs"));
  process.setWorkingDirectory(work.path());
  process.setProcessChannelMode(QProcess::ForwardedChannels);
}

HostProcess::~HostProcess() {
  if (running()) {
    process.kill();
    process.waitForFinished(5000);
  }
}

bool HostProcess::start() {
  process.start(QStringLiteral(INSTANT_HOST_PATH), {suffix, QStringLiteral("1"), logDir()});
  return process.waitForStarted(kStartLimitMs) && QTest::qWaitFor(
                                                      [this] {
                                                        LineClient probe;
                                                        return probe.connectTo(serverName());
                                                      },
                                                      kStartLimitMs);
}

long HostProcess::statusKiB(const char* field) const {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid()));
  if (!status.open(QIODevice::ReadOnly)) {
    return -1;
  }
  const QRegularExpression line(QStringLiteral(R"(%1:\s+(\d+) kB)").arg(QLatin1String(field)));
  const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
  return match.hasMatch() ? match.captured(1).toLong() : -1;
}

int HostProcess::openDescriptors() const {
  // Entries for sockets and pipes are links to names like "socket:[123]" that do not exist as
  // files; QDir lists such dangling links only with QDir::System.
  return int(QDir(QStringLiteral("/proc/%1/fd").arg(pid()))
                 .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)
                 .size());
}

QStringList HostProcess::logLines() const {
  QStringList lines;
  const QDir directory(logDir());
  for (const QString& name : directory.entryList({QStringLiteral("zefo_capture_*.log")})) {
    QFile file(directory.filePath(name));
    if (file.open(QIODevice::ReadOnly)) {
      lines << QString::fromUtf8(file.readAll()).split('\n');
    }
  }
  return lines;
}

bool HostProcess::stop() {
  LineClient client;
  return client.connectTo(serverName()) && client.send("{\"method\":\"kill\"}\n") &&
         process.waitForFinished(kStartLimitMs) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

bool LineClient::connectTo(const QString& name) {
  socket.connectToServer(name);
  return socket.waitForConnected(5000);
}

bool LineClient::send(const QByteArray& bytes) {
  socket.write(bytes);
  // One wait may cover only part of the bytes, so it repeats until none are left; the 30 s apply
  // to each wait.
  while (socket.bytesToWrite() > 0) {
    if (!socket.waitForBytesWritten(30000)) {
      return false;
    }
  }
  return true;
}

// The limit restarts with each piece of data that arrives. Further lines stay buffered for the
// next call.
QByteArray LineClient::readLine(int limitMs) {
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(limitMs)) {
      return QByteArray();
    }
  }
  QByteArray line = socket.readLine();
  if (line.endsWith("\r\n")) {
    line.chop(2);
  }
  return line;
}

void LineClient::close() {
  socket.disconnectFromServer();
}

QByteArray captureLine(const QString& path) {
  const QJsonObject param{
      {"cappath", path}, {"captype", "1"}, {"capsid", path}, {"capsessiontype", "2"}};
  return QJsonDocument(QJsonObject{{"method", "capture"}, {"param", param}})
             .toJson(QJsonDocument::Compact) +
         '\n';
}

bool answersCapture(LineClient& client, const QString& path) {
  if (!client.send("{\"method\":\"keep\"}\n" + captureLine(path))) {
    return false;
  }
  // Only one line is read, so a reply that comes ahead of the "captureOk", to "keep" or left over
  // from earlier, makes this false. A timeout gives a null line, which parses to an empty object
  // and so to false.
  const QJsonObject reply = QJsonDocument::fromJson(client.readLine()).object();
  return reply.value("method") == "captureOk" &&
         reply.value("param").toObject().value("capturepath") == path;
}
