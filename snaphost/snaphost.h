#ifndef SNAPHOST_H
#define SNAPHOST_H

#include <QJsonObject>
#include <QLocalSocket>
#include <QMainWindow>
#include <QPoint>
#include <QString>

#include <string>

#include "commandchannel.h"

class Command;
class QTimer;

// The controller of the capture host: serves the messenger's commands on the local socket
// "capture_server" + suffix, drives the screenshot engine and sends its results back. The socket
// side is its command channel's; the window wires the channel's sockets to its own slots.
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
  void startServer(const QString& name);
  void connectEngine();
  void watchSocket(QLocalSocket* socket);
  // Deals with the lines that have arrived on the connection.
  void readFrom(QLocalSocket* socket);
  bool dealCapture(int descriptor, const Command& command);
  void changeLanguage(const Command& command);
  void sendMessage(int descriptor, const QString& method, const QString& param);

  CommandChannel channel;
  QTimer* keepAliveTimer;
  QString serverSuffix;
};

#endif  // SNAPHOST_H
