// A Windows client of snapHost's command channel for the tests under wine, which are Linux
// programs and cannot open a named pipe: connects to the local server named by its argument and
// relays, line by line, standard input to the server and the server's lines to standard output.
// Prints "connected" first (after up to 20 s of retries) or exits with 2; exits with 0 when the
// server closes the connection or standard input ends.
#include <QCoreApplication>
#include <QLocalSocket>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const QByteArray& line) {
  std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

bool connectWithin(QLocalSocket& socket, const QString& name, int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += 100) {
    socket.connectToServer(name);
    if (socket.waitForConnected(1000)) {
      return true;
    }
    QThread::msleep(100);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 2) {
    std::fputs("usage: pipeclient SERVER_NAME\n", stderr);
    return 2;
  }
  QLocalSocket socket;
  // The name as the wide command line has it, whatever the ANSI code page holds.
  if (!connectWithin(socket, QCoreApplication::arguments().at(1), 20000)) {
    say("not connected: " + socket.errorString().toLocal8Bit());
    return 2;
  }
  say("connected");
  QObject::connect(&socket, &QLocalSocket::readyRead, [&socket] {
    while (socket.canReadLine()) {
      say(socket.readLine().trimmed());
    }
  });
  QObject::connect(&socket, &QLocalSocket::disconnected, &application, &QCoreApplication::quit);
  // Standard input has no notifier on Windows: a thread reads it and hands each line over.
  QThread* reader = QThread::create([&socket] {
    std::string line;
    while (std::getline(std::cin, line)) {
      const QByteArray bytes = QByteArray::fromStdString(line + '\n');
      QMetaObject::invokeMethod(&socket, [&socket, bytes] {
        socket.write(bytes);
        socket.flush();
      });
    }
    QMetaObject::invokeMethod(&socket, [&socket] { socket.disconnectFromServer(); });
  });
  reader->start();
  // Standard input may still be open: its reader ends with the process.
  return QCoreApplication::exec();
}
