/*
 * Talks to a local server as a client and builds the command lines sent to it. Incoming bytes pile
 * up in one buffer while the event loop runs. lines() cuts that buffer, messages() parses the
 * lines and withMethod() filters them, each afresh on every call, so reading consumes nothing.
 */
#include "testclient.h"

#include <QCoreApplication>
#include <QJsonDocument>

TestClient::TestClient() {
  connect(&connection, &QLocalSocket::readyRead, this,
          [this] { received += connection.readAll(); });
}

bool TestClient::connectTo(const QString& name) {
  connection.connectToServer(name);
  return connection.waitForConnected(5000);
}

void TestClient::send(const QByteArray& bytes) {
  connection.write(bytes);
  // Pushes the bytes out now, as a caller may block next without running the event loop.
  connection.flush();
}

void TestClient::close() {
  connection.disconnectFromServer();
}

QList<QByteArray> TestClient::lines() const {
  QList<QByteArray> complete;
  int start = 0;
  // From "a\nbc" only "a\n" is returned; "bc" waits for its line feed.
  for (int end = received.indexOf('\n'); end >= 0; end = received.indexOf('\n', start)) {
    complete << received.mid(start, end + 1 - start);
    start = end + 1;
  }
  return complete;
}

QList<QJsonObject> TestClient::messages() const {
  QList<QJsonObject> parsed;
  for (const QByteArray& line : lines()) {
    // A line that is no JSON object still yields an entry, an empty one.
    parsed << QJsonDocument::fromJson(line).object();
  }
  return parsed;
}

QList<QJsonObject> TestClient::withMethod(const QString& method) const {
  QList<QJsonObject> found;
  for (const QJsonObject& message : messages()) {
    if (message.value("method").toString() == method) {
      found << message;
    }
  }
  return found;
}

QByteArray commandLine(const QString& method, const QJsonValue& param) {
  const QJsonObject command{{"method", method}, {"param", param}};
  return QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray captureCommand(const QString& sessionId) {
  return commandLine("capture", QJsonObject{{"cappath", "/tmp/zefo-capture-test.png"},
                                            {"captype", "1"},
                                            {"capsid", sessionId},
                                            {"capsessiontype", "2"}});
}

QString uniqueSuffix(const QString& tag) {
  static int next = 0;
  return QLatin1Char('_') + tag + QString::number(QCoreApplication::applicationPid()) +
         QLatin1Char('_') + QString::number(++next);
}
