// dealCmd with arbitrary lines, on the window in-process with a connected client and the
// scriptable engine answering every capture at once. Besides the sanitizers it checks that every
// capture the line starts is answered to the client exactly once, with its capture path, and
// that nothing else reaches the client.
#include <QApplication>
#include <QJsonDocument>
#include <QLocalSocket>

#include <cstdint>
#include <cstdlib>

#include "ScriptedShotEngine.h"
#include "snaphost.h"

namespace {

const int kWaitMs = 5000;

struct Harness {
  snapHost* window = nullptr;
  QLocalSocket* client = nullptr;
  int descriptor = -1;
};

void discard(QtMsgType, const QMessageLogContext&, const QString&) {}

void answerEveryCapture() {
  shotscript::reset();
  shotscript::answerAtOnce(shotscript::Answer{0, QJsonObject()});
}

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// The event loop may already have read the reply into the client's buffer.
QByteArray readReply(QLocalSocket& client) {
  QCoreApplication::processEvents();
  while (!client.canReadLine()) {
    check(client.waitForReadyRead(kWaitMs));
  }
  return client.readLine();
}

Harness& harness() {
  static Harness h;
  return h;
}

// Learns the descriptor the window gave the client from a first capture.
void connectClient(Harness& h, const QString& suffix) {
  h.client = new QLocalSocket;
  h.client->connectToServer(QStringLiteral("capture_server") + suffix);
  check(h.client->waitForConnected(kWaitMs));
  h.client->write(R"({"method":"capture","param":{"cappath":"p","captype":"t","capsid":"s",)"
                  R"("capsessiontype":"1"}})"
                  "\n");
  h.client->flush();
  while (shotscript::startCalls().empty()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  h.descriptor = shotscript::startCalls().back().socketHandle;
  readReply(*h.client);
}

void expectAnswer(Harness& h) {
  const QJsonObject reply = QJsonDocument::fromJson(readReply(*h.client)).object();
  const QString path = QString::fromStdWString(shotscript::startCalls().back().capturePath);
  check(reply.value(QStringLiteral("method")) == QStringLiteral("captureOk"));
  check(reply.value(QStringLiteral("param")).toObject().value(QStringLiteral("capturepath")) ==
        path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(discard);
  new QApplication(*argc, *argv);
  answerEveryCapture();
  const QString suffix = QStringLiteral("_fuzz%1").arg(QCoreApplication::applicationPid());
  Harness& h = harness();
  h.window = new snapHost(suffix, nullptr);
  connectClient(h, suffix);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Harness& h = harness();
  const size_t before = shotscript::startCalls().size();
  h.window->dealCmd(h.descriptor,
                    QString::fromUtf8(reinterpret_cast<const char*>(data), int(size)));
  const size_t started = shotscript::startCalls().size() - before;
  check(started <= 1);
  if (started == 1) {
    expectAnswer(h);
  }
  QCoreApplication::processEvents();
  check(h.client->bytesAvailable() == 0);
  if (shotscript::startCalls().size() > 1000) {
    answerEveryCapture();
  }
  return 0;
}
