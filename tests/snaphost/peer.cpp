// Tries to connect to a local server, for tests that run it as another user.
// Exit code: 0 connected, 2 access refused, 1 any other failure.
#include <QCoreApplication>
#include <QLocalSocket>
#include <QTextStream>

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc < 2) {
    return 1;
  }
  QLocalSocket socket;
  socket.connectToServer(QString::fromUtf8(argv[1]));
  if (socket.waitForConnected(5000)) {
    return 0;
  }
  QTextStream(stdout) << socket.errorString() << '\n';
  return socket.error() == QLocalSocket::SocketAccessError ? 2 : 1;
}
