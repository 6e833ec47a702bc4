// The baseline of the snapHost figures: a bare offscreen QApplication that listens on a
// QLocalServer and writes every line it receives straight back.
// Usage: bare_qt_server <server name>
#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

void echoLines(QLocalSocket* socket) {
  while (socket->canReadLine()) {
    socket->write(socket->readLine());
  }
  socket->flush();
}

void serve(QLocalServer& server) {
  QObject::connect(&server, &QLocalServer::newConnection, [&server] {
    QLocalSocket* socket = server.nextPendingConnection();
    QObject::connect(socket, &QLocalSocket::readyRead, [socket] { echoLines(socket); });
  });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2) {
    return 1;
  }
  QLocalServer server;
  serve(server);
  const QString name = QString::fromUtf8(argv[1]);
  QLocalServer::removeServer(name);
  if (!server.listen(name)) {
    return 1;
  }
  return QApplication::exec();
}
