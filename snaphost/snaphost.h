#ifndef SNAPHOST_H
#define SNAPHOST_H

#include <QHash>
#include <QJsonObject>
#include <QLocalSocket>
#include <QMainWindow>
#include <QMap>
#include <QPoint>
#include <QString>

#include <string>

#include "commandframer.h"

class Command;
class QLocalServer;
class QTimer;

// The controller of the capture host: serves the messenger's commands on the local socket
// "capture_server" + suffix, drives the screenshot engine and sends its results back.
class snapHost : public QMainWindow {
  Q_OBJECT

 public:
  snapHost(QString suffix, QWidget* parent);
  ~snapHost() override;

  void writeToSocket(int descriptor, QString text);
  bool dealCmd(int descriptor, QString line);
  static bool parseCaptureParam(const QJsonObject& param,
                                std::wstring& capturePath,
                                std::string& captureType,
                                std::wstring& sessionId,
                                int& sessionType,
                                std::wstring& savePath);
  void onCaptureResult(int ret, int descriptor, std::wstring path, QJsonObject extra);
  // A reply's text up to its parameter: {"method":"<method>","param":
  static QByteArray messageStart(const QString& method);

 private slots:
  void OnNewConnection();
  void OnDisconnected();
  void OnSocketError(QLocalSocket::LocalSocketError error);
  void OnSockedReadyRead();
  void OnUserTrack(QString str);
  void OnPinToScreenGuide(QPoint point, uint laydirection);
  void OnReportCapture(QString str);

 private:
  // The rest of one accepted connection: the descriptor it was stored under and its unfinished
  // inbound line.
  struct Inbound {
    int descriptor;
    CommandFramer framer;
  };

  void startServer(const QString& name);
  void connectEngine();
  void acceptConnection(QLocalSocket* socket);
  void watchSocket(QLocalSocket* socket);
  void dropConnection(QLocalSocket* socket);
  bool dealCapture(int descriptor, const Command& command);
  void changeLanguage(const Command& command);
  void sendMessage(int descriptor, const QString& method, const QString& param);
  void writeLine(int descriptor, QByteArray bytes, const QString& text = QString());

  QLocalServer* localServer;
  QMap<int, QLocalSocket*> socketMap;
  QTimer* keepAliveTimer;
  QString serverSuffix;
  QHash<QLocalSocket*, Inbound> inboundMap;
};

#endif  // SNAPHOST_H
