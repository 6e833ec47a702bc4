// Connects to a local server, writes its second argument (with "\n" read as a line end), says
// "sent" on standard output and then waits, reading nothing, until it is killed.
// Exit code 1 when it cannot connect or write.
#include <QCoreApplication>
#include <QLocalSocket>
#include <QTextStream>

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc < 3) {
    return 1;
  }
  QLocalSocket socket;
  socket.connectToServer(QString::fromUtf8(argv[1]));
  if (!socket.waitForConnected(5000)) {
    return 1;
  }
  QByteArray bytes(argv[2]);
  bytes.replace("\\n", "\n");
  socket.write(bytes);
  if (!socket.waitForBytesWritten(5000)) {
    return 1;
  }
  QTextStream(stdout) << "sent" << Qt::endl;
  return QCoreApplication::exec();
}
