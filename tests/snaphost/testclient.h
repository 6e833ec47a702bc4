#ifndef TESTCLIENT_H
#define TESTCLIENT_H

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QLocalSocket>
#include <QObject>

// A messenger-side connection: sends raw bytes and collects the reply lines as they arrive.
class TestClient : public QObject {
  Q_OBJECT

 public:
  TestClient();

  bool connectTo(const QString& name);
  void send(const QByteArray& bytes);
  void close();
  // Complete lines received so far, CR LF included.
  QList<QByteArray> lines() const;
  QList<QJsonObject> messages() const;
  // The messages received so far whose "method" is `method`, oldest first.
  QList<QJsonObject> withMethod(const QString& method) const;
  QLocalSocket& socket() { return connection; }

 private:
  QLocalSocket connection;
  QByteArray received;
};

// One command as the messenger sends it: compact JSON and a line feed.
QByteArray commandLine(const QString& method, const QJsonValue& param = QJsonObject());

// One "capture" command line with a valid parameter set.
QByteArray captureCommand(const QString& sessionId);

// A server name suffix that no other call, in this process or another, gets: "_", the tag, the
// process id, "_" and a running number.
QString uniqueSuffix(const QString& tag);

#endif  // TESTCLIENT_H
