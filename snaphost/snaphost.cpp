#include "snaphost.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocalServer>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <utility>

#include "ScreenshotManager.h"
#include "captureparam.h"
#include "command.h"
#include "compkit/translationmanager.h"
#include "debugline.h"
#include "jsontext.h"

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace {

const int kProbeWaitMs = 500;
const int kKeepAliveMs = 300000;
// Replies a peer leaves unread beyond this are not kept: the peer is cut off.
const qint64 kUnreadReplyLimit = 4 * 1024 * 1024;
const char kWriteToSocketName[] = "void snapHost::writeToSocket(int, QString)";

// True when a live server already answers on the name.
bool serverAnswers(const QString& name) {
  QLocalSocket probe;
  probe.connectToServer(name, QIODevice::ReadWrite);
  if (!probe.waitForConnected(kProbeWaitMs)) {
    return false;
  }
  probe.disconnectFromServer();
  probe.close();
  return true;
}

// Writes to the connection's descriptor what its peer takes at once, when nothing of an earlier
// reply still waits in the socket's buffer; returns the number of bytes that went. Qt's own write
// path enables and then disables a write notifier for every reply, and the GLib event loop wakes
// itself up for each such change.
qint64 writeAtOnce(QLocalSocket* socket, const QByteArray& bytes) {
#ifdef Q_OS_UNIX
  if (socket->bytesToWrite() == 0) {
    const ssize_t sent = ::send(int(socket->socketDescriptor()), bytes.constData(),
                                size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    return qMax<ssize_t>(sent, 0);
  }
#else
  Q_UNUSED(socket);
  Q_UNUSED(bytes);
#endif
  return 0;
}

}  // namespace

snapHost::snapHost(QString suffix, QWidget* parent)
    : QMainWindow(parent),
      localServer(nullptr),
      keepAliveTimer(new QTimer(this)),
      serverSuffix(suffix) {
  qDebug() << Q_FUNC_INFO << __LINE__ << "snapHost Init" << Qt::endl;
  const QString name = QStringLiteral("capture_server") + serverSuffix;
  if (!serverAnswers(name)) {
    startServer(name);
  }
  connectEngine();
  connect(keepAliveTimer, &QTimer::timeout, this, [] { QCoreApplication::quit(); });
  keepAliveTimer->start(kKeepAliveMs);
}

snapHost::~snapHost() {
  // A capture still running must not report to a window that is gone.
  ScreenshotManager::getInstance()->exit();
  delete keepAliveTimer;
  keepAliveTimer = nullptr;
  for (QLocalSocket* socket : qAsConst(socketMap)) {
    socket->disconnect();
  }
  socketMap.clear();
  inboundMap.clear();
  delete localServer;
  localServer = nullptr;
  qDebug() << Q_FUNC_INFO << __LINE__ << Qt::endl;
}

void snapHost::startServer(const QString& name) {
  localServer = new QLocalServer(this);
  connect(localServer, &QLocalServer::newConnection, this, &snapHost::OnNewConnection);
  // Only the messenger's own user may steer captures or end the process.
  localServer->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(name);
  if (localServer->listen(name)) {
    qDebug() << Q_FUNC_INFO << __LINE__ << "snapHost listen OK" << Qt::endl;
  }
}

void snapHost::connectEngine() {
  ScreenshotManager* engine = ScreenshotManager::getInstance();
  connect(engine, &ScreenshotManager::UserTrack, this, &snapHost::OnUserTrack);
  connect(engine, &ScreenshotManager::PinToScreenGuide, this, &snapHost::OnPinToScreenGuide);
  connect(engine, &ScreenshotManager::ReportCaptureFile, this, &snapHost::OnReportCapture);
}

void snapHost::OnNewConnection() {
  // The server announces one waiting connection per pass of the event loop, and under load passes
  // are long: take up to a backlog's worth now, so that none starves. The server's own
  // notification of each is held back, the loop takes them.
  for (int taken = 0; taken < localServer->maxPendingConnections(); ++taken) {
    QLocalSocket* socket = localServer->nextPendingConnection();
    if (!socket) {
      const QSignalBlocker quiet(localServer);
      if (!localServer->waitForNewConnection(0)) {
        return;
      }
      socket = localServer->nextPendingConnection();
    }
    acceptConnection(socket);
  }
}

void snapHost::acceptConnection(QLocalSocket* socket) {
  const int descriptor = int(socket->socketDescriptor());
  if (socket->state() != QLocalSocket::ConnectedState || descriptor < 0) {
    socket->deleteLater();
    return;
  }
  // A socket still stored under a reused descriptor has closed unnoticed.
  if (QLocalSocket* stale = socketMap.value(descriptor)) {
    dropConnection(stale);
  }
  socketMap.insert(descriptor, socket);
  inboundMap.insert(socket, Inbound{descriptor, CommandFramer()});
  watchSocket(socket);
}

void snapHost::watchSocket(QLocalSocket* socket) {
  connect(socket, &QLocalSocket::disconnected, this, &snapHost::OnDisconnected);
#if QT_VERSION >= QT_VERSION_CHECK(5, 15, 0)
  connect(socket, &QLocalSocket::errorOccurred, this, &snapHost::OnSocketError);
#else
  connect(socket, QOverload<QLocalSocket::LocalSocketError>::of(&QLocalSocket::error), this,
          &snapHost::OnSocketError);
#endif
  connect(socket, &QLocalSocket::readyRead, this, &snapHost::OnSockedReadyRead);
}

// Forgets the connection and deletes its socket once control is back in the event loop; a
// reply addressed to it from now on is dropped.
void snapHost::dropConnection(QLocalSocket* socket) {
  const auto inbound = inboundMap.find(socket);
  if (inbound == inboundMap.end()) {
    return;
  }
  socketMap.remove(inbound->descriptor);
  inboundMap.erase(inbound);
  socket->disconnect(this);
  socket->deleteLater();
}

void snapHost::OnDisconnected() {
  dropConnection(qobject_cast<QLocalSocket*>(sender()));
}

void snapHost::OnSocketError(QLocalSocket::LocalSocketError error) {
  qCritical() << Q_FUNC_INFO << __LINE__ << error;
}

void snapHost::OnSockedReadyRead() {
  auto* socket = qobject_cast<QLocalSocket*>(sender());
  const auto inbound = inboundMap.find(socket);
  if (inbound == inboundMap.end()) {
    return;
  }
  // Dispatching may drop the connection, and its record with it.
  const int descriptor = inbound->descriptor;
  // Exactly what has arrived: readAll() sets out with a 16 KiB buffer per delivery, which on a
  // heap that large lines or held replies have cut up costs more than the command itself.
  const QStringList lines = inbound->framer.take(socket->read(socket->bytesAvailable()));
  const bool tooLong = inbound->framer.overflowed();
  for (const QString& line : lines) {
    if (socketMap.value(descriptor) != socket) {
      return;
    }
    dealCmd(descriptor, line);
  }
  if (tooLong && socketMap.value(descriptor) == socket) {
    qWarning() << Q_FUNC_INFO << __LINE__ << "line longer than" << CommandFramer::kLineLimit
               << "bytes without its end, connection closed" << socket;
    socket->abort();
    dropConnection(socket);
  }
}

void snapHost::writeToSocket(int descriptor, QString text) {
  writeLine(descriptor, text.toUtf8(), text);
}

// The reply's log line names the public entry point, whichever way the reply came. The log shows
// the text when the caller has one (UTF-8 cannot hold every QString), else the bytes decoded.
void snapHost::writeLine(int descriptor, QByteArray bytes, const QString& text) {
  QLocalSocket* socket = socketMap.value(descriptor);
  if (!socket) {
    return;
  }
  bytes += "\r\n";
  const qint64 sent = writeAtOnce(socket, bytes);
  if (sent < bytes.size()) {
    // What the peer does not take now stays in the socket's buffer and goes out as the peer
    // reads, without holding up the event loop.
    socket->write(bytes.constData() + sent, bytes.size() - sent);
    socket->flush();
  }
  {
    DebugLine line;
    line << kWriteToSocketName << __LINE__ << "send to zefo" << socket;
    if (text.isNull()) {
      line.quotedUtf8(bytes);
    } else {
      line.quoted(text + QStringLiteral("\r\n"));
    }
  }
  if (socket->bytesToWrite() > kUnreadReplyLimit) {
    qWarning() << kWriteToSocketName << __LINE__ << "peer left" << socket->bytesToWrite()
               << "bytes of replies unread, connection closed" << socket;
    socket->abort();
    dropConnection(socket);
  }
}

bool snapHost::dealCmd(int descriptor, QString line) {
  {
    DebugLine received;
    received << Q_FUNC_INFO << __LINE__ << "rec ";
    received.quoted(line);
    received.endLine();
  }
  Command command;
  if (!readCommand(line, command)) {
    return false;
  }
  const QStringView method = command.method();
  if (method == QLatin1String("escCapture")) {
    ScreenshotManager::getInstance()->exit();
  } else if (method == QLatin1String("capture")) {
    return dealCapture(descriptor, command);
  } else if (method == QLatin1String("keep")) {
    keepAliveTimer->start(kKeepAliveMs);
  } else if (method == QLatin1String("kill")) {
    qDebug() << "rec kill capture";
    QCoreApplication::quit();
  } else if (method == QLatin1String("changeLang")) {
    changeLanguage(command);
  } else if (method == QLatin1String("exit")) {
    qDebug() << "rec  exitCapture";
    ScreenshotManager::getInstance()->exit();
  }
  return true;
}

bool snapHost::dealCapture(int descriptor, const Command& command) {
  std::wstring capturePath;
  std::wstring savePath;
  std::wstring sessionId;
  std::string captureType;
  int sessionType = 0;
  CaptureParamReader reader(capturePath, captureType, sessionId, sessionType, savePath);
  for (const Command::Member& member : command.paramMembers()) {
    reader.read(member.key, member.value);
  }
  if (!reader.complete()) {
    return false;
  }
  DebugLine() << "rec start capture";
  // The engine may answer after this window or the asking connection is gone; the result is then
  // dropped, also when a newer connection has been given the same descriptor.
  QPointer<snapHost> self(this);
  QPointer<QLocalSocket> asker(socketMap.value(descriptor));
  auto callback = [self, asker](int ret, int handle, std::wstring path, QJsonObject extra) {
    if (self && self->socketMap.value(handle) == asker) {
      self->onCaptureResult(ret, handle, path, extra);
    }
  };
  ScreenshotManager::getInstance()->start(callback, descriptor, capturePath, captureType, savePath,
                                          sessionId, sessionType);
  return true;
}

void snapHost::changeLanguage(const Command& command) {
  qDebug() << "rec  changeLang";
  const bool chinese = command.paramString() == QLatin1String("chinese");
  compkit::TranslationManager::GetInstance()->SetCurrentLanguageType(
      chinese ? compkit::TranslationManager::LANGUAGE_CHINESE
              : compkit::TranslationManager::LANGUAGE_ENGLISH);
}

// One pass over the members: looking each key up costs a binary search with a string comparison
// per step, more than reading the few members once.
bool snapHost::parseCaptureParam(const QJsonObject& param,
                                 std::wstring& capturePath,
                                 std::string& captureType,
                                 std::wstring& sessionId,
                                 int& sessionType,
                                 std::wstring& savePath) {
  CaptureParamReader reader(capturePath, captureType, sessionId, sessionType, savePath);
  for (auto member = param.begin(); member != param.end(); ++member) {
    const QJsonValue value = member.value();
    if (value.isString()) {
      reader.read(member.key(), value.toString());
    }
  }
  return reader.complete();
}

void snapHost::onCaptureResult(int ret, int descriptor, std::wstring path, QJsonObject extra) {
  QByteArray bytes = messageStart(QStringLiteral("captureOk"));
  jsontext::appendObject(bytes, extra,
                         {{QStringLiteral("ret"), QString::number(ret)},
                          {QStringLiteral("capturepath"), QString::fromStdWString(path)}});
  bytes += '}';
  writeLine(descriptor, std::move(bytes));
}

void snapHost::OnUserTrack(QString str) {
  sendMessage(ScreenshotManager::getInstance()->SocketHandle(), QStringLiteral("userTrack"), str);
}

void snapHost::OnPinToScreenGuide(QPoint point, uint laydirection) {
  const QString text = QStringLiteral("%1,%2,%3").arg(point.x()).arg(point.y()).arg(laydirection);
  sendMessage(ScreenshotManager::getInstance()->SocketHandle(), QStringLiteral("pinImageGuide"),
              text);
}

void snapHost::OnReportCapture(QString str) {
  sendMessage(ScreenshotManager::getInstance()->SocketHandle(),
              QStringLiteral("reportCaptureSaveFile"), str);
}

// The compact JSON of {"method": method, "param": ...} up to the parameter, as QJsonDocument
// writes it (keys in order); the caller appends the parameter and the closing brace.
QByteArray snapHost::messageStart(const QString& method) {
  QByteArray bytes;
  bytes.reserve(128);
  bytes += "{\"method\":";
  jsontext::appendString(bytes, method);
  bytes += ",\"param\":";
  return bytes;
}

void snapHost::sendMessage(int descriptor, const QString& method, const QString& param) {
  QByteArray bytes = messageStart(method);
  jsontext::appendString(bytes, param);
  bytes += '}';
  writeLine(descriptor, std::move(bytes));
}
