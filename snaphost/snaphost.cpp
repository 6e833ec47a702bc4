#include "snaphost.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocalServer>
#include <QPointer>
#include <QTimer>

#include <utility>

#include "ScreenshotManager.h"
#include "captureparam.h"
#include "command.h"
#include "compkit/translationmanager.h"
#include "debugline.h"
#include "jsontext.h"
#include "logsource.h"

namespace {

const int kKeepAliveMs = 300000;

}  // namespace

snapHost::snapHost(QString suffix, QWidget* parent)
    : QMainWindow(parent), channel(this), keepAliveTimer(new QTimer(this)), serverSuffix(suffix) {
  qDebug() << Q_FUNC_INFO << logsource::kInit << "snapHost Init" << Qt::endl;
  const QString name = QStringLiteral("capture_server") + serverSuffix;
  if (!CommandChannel::serverAnswers(name)) {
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
  channel.close();
  qDebug() << Q_FUNC_INFO << logsource::kDestroyed << Qt::endl;
}

void snapHost::startServer(const QString& name) {
  const bool listening = channel.listen(name);
  connect(channel.server(), &QLocalServer::newConnection, this, &snapHost::OnNewConnection);
  if (listening) {
    qDebug() << Q_FUNC_INFO << logsource::kListening << "snapHost listen OK" << Qt::endl;
  }
}

void snapHost::connectEngine() {
  ScreenshotManager* engine = ScreenshotManager::getInstance();
  connect(engine, &ScreenshotManager::UserTrack, this, &snapHost::OnUserTrack);
  connect(engine, &ScreenshotManager::PinToScreenGuide, this, &snapHost::OnPinToScreenGuide);
  connect(engine, &ScreenshotManager::ReportCaptureFile, this, &snapHost::OnReportCapture);
}

void snapHost::OnNewConnection() {
  channel.acceptWaiting([this](QLocalSocket* socket) { watchSocket(socket); });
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
  // What the peer sent at once may have been read, and announced, while the connection still
  // waited to be taken: on Windows the pipe is read from the moment it connects. It is dealt
  // with from the loop, as a readyRead would be; nothing else would announce it.
  if (socket->bytesAvailable() > 0) {
    QMetaObject::invokeMethod(
        socket, [this, socket] { readFrom(socket); }, Qt::QueuedConnection);
  }
}

void snapHost::OnDisconnected() {
  if (auto* socket = qobject_cast<QLocalSocket*>(sender())) {
    channel.drop(socket);
  }
}

void snapHost::OnSocketError(QLocalSocket::LocalSocketError error) {
  qCritical() << Q_FUNC_INFO << logsource::kSocketError << error;
}

void snapHost::OnSockedReadyRead() {
  if (auto* socket = qobject_cast<QLocalSocket*>(sender())) {
    readFrom(socket);
  }
}

void snapHost::readFrom(QLocalSocket* socket) {
  channel.read(socket, [this](int descriptor, const QString& line) { dealCmd(descriptor, line); });
}

void snapHost::writeToSocket(int descriptor, QString text) {
  channel.write(descriptor, text.toUtf8(), text);
}

bool snapHost::dealCmd(int descriptor, QString line) {
  {
    DebugLine received;
    received << Q_FUNC_INFO << logsource::kReceived << "rec ";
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
  QPointer<QLocalSocket> asker(channel.socket(descriptor));
  auto callback = [self, asker](int ret, int handle, std::wstring path, QJsonObject extra) {
    if (self && self->channel.socket(handle) == asker) {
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
  channel.write(descriptor, std::move(bytes));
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
  channel.write(descriptor, std::move(bytes));
}
