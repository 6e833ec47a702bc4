#include "commandchannel.h"

#include <QDebug>
#include <QLocalServer>
#include <QSignalBlocker>

#include <algorithm>

#include "debugline.h"
#include "logsource.h"

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace {

const int kProbeWaitMs = 500;
// The log names the window's entry points, through which the messenger's lines come and go.
const char kReadName[] = "void snapHost::OnSockedReadyRead()";
const char kWriteName[] = "void snapHost::writeToSocket(int, QString)";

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

CommandChannel::CommandChannel(QObject* owner) : owner(owner) {}

CommandChannel::~CommandChannel() {
  close();
}

bool CommandChannel::serverAnswers(const QString& name) {
  QLocalSocket probe;
  probe.connectToServer(name, QIODevice::ReadWrite);
  if (!probe.waitForConnected(kProbeWaitMs)) {
    return false;
  }
  probe.disconnectFromServer();
  probe.close();
  return true;
}

bool CommandChannel::listen(const QString& name) {
  localServer = new QLocalServer(owner);
  // Only the messenger's own user may steer captures or end the process.
  localServer->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(name);
  return localServer->listen(name);
}

void CommandChannel::acceptWaiting(const Watch& watch) {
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
    accept(socket, watch);
  }
}

void CommandChannel::accept(QLocalSocket* socket, const Watch& watch) {
  const int descriptor = int(socket->socketDescriptor());
  if (socket->state() != QLocalSocket::ConnectedState || descriptor < 0) {
    socket->deleteLater();
    return;
  }
  // A socket still stored under a reused descriptor has closed unnoticed.
  const auto stale = socketMap.find(descriptor);
  if (stale != socketMap.end()) {
    forget(stale);
  }
  socketMap.insert(descriptor, Connection{socket, CommandFramer()});
  watch(socket);
}

void CommandChannel::read(QLocalSocket* socket, const Deal& deal) {
  const auto connection = find(socket);
  if (connection == socketMap.end()) {
    return;
  }
  // Dealing with a line may drop the connection, and its record with it.
  const int descriptor = connection.key();
  // Exactly what has arrived: readAll() sets out with a 16 KiB buffer per delivery, which on a
  // heap that large lines or held replies have cut up costs more than the command itself.
  const QStringList lines = connection->framer.take(socket->read(socket->bytesAvailable()));
  const bool tooLong = connection->framer.overflowed();
  for (const QString& line : lines) {
    if (this->socket(descriptor) != socket) {
      return;
    }
    deal(descriptor, line);
  }
  if (tooLong && this->socket(descriptor) == socket) {
    qWarning() << kReadName << logsource::kLineTooLong << "line longer than" << CommandFramer::kLineLimit
               << "bytes without its end, connection closed" << socket;
    socket->abort();
    drop(socket);
  }
}

void CommandChannel::drop(QLocalSocket* socket) {
  const auto connection = find(socket);
  if (connection != socketMap.end()) {
    forget(connection);
  }
}

// A socket that has closed no longer reports its descriptor; it is then looked for.
CommandChannel::Table::iterator CommandChannel::find(const QLocalSocket* socket) {
  const auto stored = socketMap.find(int(socket->socketDescriptor()));
  if (stored != socketMap.end() && stored->socket == socket) {
    return stored;
  }
  return std::find_if(socketMap.begin(), socketMap.end(), [socket](const Connection& connection) {
    return connection.socket == socket;
  });
}

void CommandChannel::forget(Table::iterator connection) {
  QLocalSocket* socket = connection->socket;
  socketMap.erase(connection);
  socket->disconnect(owner);
  socket->deleteLater();
}

QLocalSocket* CommandChannel::socket(int descriptor) const {
  const auto connection = socketMap.constFind(descriptor);
  return connection == socketMap.constEnd() ? nullptr : connection->socket;
}

void CommandChannel::write(int descriptor, QByteArray bytes, const QString& text) {
  QLocalSocket* socket = this->socket(descriptor);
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
    line << kWriteName << logsource::kSent << "send to zefo" << socket;
    if (text.isNull()) {
      line.quotedUtf8(bytes);
    } else {
      line.quoted(text + QStringLiteral("\r\n"));
    }
  }
  if (socket->bytesToWrite() > kUnreadReplyLimit) {
    qWarning() << kWriteName << logsource::kPeerLeft << "peer left" << socket->bytesToWrite()
               << "bytes of replies unread, connection closed" << socket;
    socket->abort();
    drop(socket);
  }
}

void CommandChannel::close() {
  for (const Connection& connection : qAsConst(socketMap)) {
    connection.socket->disconnect();
  }
  socketMap.clear();
  delete localServer;
  localServer = nullptr;
}
