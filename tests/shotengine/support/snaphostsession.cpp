#include "snaphostsession.h"

#include <QTest>

#include <utility>

#include "imagecompare.h"

namespace shotest {
namespace {

constexpr int kTimeoutMs = 20000;

// The pid of the window with the X input focus, as its toolkit recorded it.
qint64 focusedPid() {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"),
                {QStringLiteral("getwindowfocus"), QStringLiteral("getwindowpid")});
  if (!xdotool.waitForFinished(kTimeoutMs)) {
    return -1;
  }
  return xdotool.readAllStandardOutput().trimmed().toLongLong();
}

// Where the test looks for the editor's first frame: a corner that no pinned window covers.
const QRect kCorner(0, 0, 32, 32);

// Whether `now` is `before` dimmed, as the editor's first frame shows the whole frozen screen
// before the pointer moves: changed, and no pixel brighter.
bool dimmed(const QImage& before, const QImage& now) {
  if (now.size() != before.size() || now == before) {
    return false;
  }
  for (int y = 0; y < now.height(); ++y) {
    for (int x = 0; x < now.width(); ++x) {
      const QRgb was = before.pixel(x, y);
      const QRgb is = now.pixel(x, y);
      if (qRed(is) > qRed(was) || qGreen(is) > qGreen(was) || qBlue(is) > qBlue(was)) {
        return false;
      }
    }
  }
  return true;
}

int editorsOpened(const TestClient& client) {
  int opened = 0;
  for (const QJsonObject& track : client.withMethod(QStringLiteral("userTrack"))) {
    opened +=
        track.value(QStringLiteral("param")).toString() == QLatin1String("screenshot_editor_open");
  }
  return opened;
}

}  // namespace

SnapHostSession::SnapHostSession(QString program) : program_(std::move(program)) {}

SnapHostSession::~SnapHostSession() {
  if (host_ && host_->state() != QProcess::NotRunning) {
    host_->kill();
    host_->waitForFinished(kTimeoutMs);
  }
}

bool SnapHostSession::start(const QString& tag, const QString& logPrefix) {
  const QString suffix = uniqueSuffix(tag);
  host_ = std::make_unique<QProcess>();
  host_->setProcessChannelMode(QProcess::ForwardedChannels);
  const QString english = QStringLiteral("1");
  host_->start(program_, {suffix, english, logPrefix});
  if (!host_->waitForStarted(kTimeoutMs)) {
    return false;
  }
  client_ = std::make_unique<TestClient>();
  return QTest::qWaitFor(
      [&] { return client_->connectTo(QStringLiteral("capture_server") + suffix); }, kTimeoutMs);
}

bool SnapHostSession::openEditor(const QByteArray& capture) {
  const int opened = editorsOpened(*client_);
  const QImage before = grabScreen().copy(kCorner);
  client_->send(capture);
  return QTest::qWaitFor([&] { return editorsOpened(*client_) > opened; }, kTimeoutMs) &&
         QTest::qWaitFor([&] { return dimmed(before, grabScreen().copy(kCorner)); }, kTimeoutMs) &&
         QTest::qWaitFor([&] { return focusedPid() == host_->processId(); }, kTimeoutMs);
}

bool SnapHostSession::endsCleanly() {
  return host_->waitForFinished(kTimeoutMs) && host_->exitStatus() == QProcess::NormalExit &&
         host_->exitCode() == 0;
}

}  // namespace shotest
