/*
 * Grabs the primary screen on request, writes it as a PNG and reports the outcome through a
 * callback. start() queues a request and posts one deliverNext(), which takes the oldest pending
 * request; exit() empties the queue and posts one deliverCancelled() for what it took. A request
 * is therefore answered by one of the two paths, never both. The queue has no lock, so start() and
 * exit() belong on the thread that runs the manager's events.
 */
#include "ScreenshotManager.h"

#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QPixmap>
#include <QScreen>

#include <utility>

namespace {

struct Outcome {
  int code;
  QJsonObject extra;
};

Outcome failure(int code, const QString& error) {
  return {code, QJsonObject{{QStringLiteral("error"), error}}};
}

QPixmap grabPrimaryScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  // Window id 0 grabs the whole screen; a null pixmap stands for a missing screen as well as a
  // failed grab.
  return screen ? screen->grabWindow(0) : QPixmap();
}

bool copyReplacing(const QString& from, const QString& to) {
  // QFile::copy() does not overwrite, so an existing target has to go first. The result of
  // remove() can be ignored: a missing target is normal, and one that cannot be removed makes the
  // copy fail.
  QFile::remove(to);
  return QFile::copy(from, to);
}

Outcome capture(const QString& capturePath, const QString& savePath) {
  const QPixmap shot = grabPrimaryScreen();
  if (shot.isNull()) {
    return failure(ScreenshotManager::GrabFailed, QStringLiteral("no screen to grab"));
  }
  if (!shot.save(capturePath, "PNG")) {
    return failure(ScreenshotManager::WriteFailed, QStringLiteral("cannot write ") + capturePath);
  }
  QJsonObject extra{{QStringLiteral("width"), shot.width()},
                    {QStringLiteral("height"), shot.height()}};
  if (savePath.isEmpty()) {
    return {ScreenshotManager::CaptureDone, extra};
  }
  if (!copyReplacing(capturePath, savePath)) {
    // The capture file is already written at this point and stays; the error object replaces the
    // width and height.
    return failure(ScreenshotManager::SaveFailed, QStringLiteral("cannot copy to ") + savePath);
  }
  extra.insert(QStringLiteral("savepath"), savePath);
  return {ScreenshotManager::CaptureDone, extra};
}

}  // namespace

struct ScreenshotManager::Private {
  struct Request {
    Callback callback;
    int socketHandle;
    QString capturePath;
    QString savePath;
  };

  void deliverNext(ScreenshotManager* engine);
  void deliverCancelled(ScreenshotManager* engine, const QList<Request>& cancelled);

  QList<Request> pending;
  int socketHandle = -1;
};

void ScreenshotManager::Private::deliverNext(ScreenshotManager* engine) {
  // A call posted for a request that exit() took still runs. It finds the queue empty or serves a
  // newer request early, whose own call then finds nothing.
  if (pending.isEmpty()) {
    return;
  }
  // Removed before the callback runs, so a callback that calls start() or exit() sees a queue
  // without this request.
  const Request request = pending.takeFirst();
  const Outcome outcome = capture(request.capturePath, request.savePath);
  const bool done = outcome.code == CaptureDone;
  emit engine->UserTrack(done ? QStringLiteral("screenshot_done")
                              : QStringLiteral("screenshot_failed"));
  // Reported only when a copy was made; without a save path the capture file is known to the
  // callback alone.
  if (done && !request.savePath.isEmpty()) {
    emit engine->ReportCaptureFile(request.savePath);
  }
  request.callback(outcome.code, request.socketHandle, request.capturePath.toStdWString(),
                   outcome.extra);
}

void ScreenshotManager::Private::deliverCancelled(ScreenshotManager* engine,
                                                  const QList<Request>& cancelled) {
  // Sent once for the whole batch: three cancelled requests give one signal and three callbacks.
  emit engine->UserTrack(QStringLiteral("screenshot_cancelled"));
  const Outcome outcome = failure(CaptureCancelled, QStringLiteral("cancelled"));
  for (const Request& request : cancelled) {
    request.callback(outcome.code, request.socketHandle, request.capturePath.toStdWString(),
                     outcome.extra);
  }
}

ScreenshotManager::ScreenshotManager() : d(new Private) {}

ScreenshotManager::~ScreenshotManager() = default;

ScreenshotManager* ScreenshotManager::getInstance() {
  static ScreenshotManager instance;
  return &instance;
}

bool ScreenshotManager::start(Callback callback,
                              int socketHandle,
                              const std::wstring& capturePath,
                              const std::string& /*captureType*/,
                              const std::wstring& saveFilePath,
                              const std::wstring& /*sessionId*/,
                              int /*sessionType*/) {
  // Keeps the handle of the latest start() for SocketHandle(); each request carries its own for
  // its callback.
  d->socketHandle = socketHandle;
  d->pending.append({std::move(callback), socketHandle, QString::fromStdWString(capturePath),
                     QString::fromStdWString(saveFilePath)});
  // The grab runs once control is back in the event loop, so exit() can still cancel it.
  QMetaObject::invokeMethod(
      this, [this] { d->deliverNext(this); }, Qt::QueuedConnection);
  // True means only that the request was queued; a failed grab or write is reported through the
  // callback.
  return true;
}

int ScreenshotManager::SocketHandle() {
  return d->socketHandle;
}

void ScreenshotManager::exit() {
  // Emptied at once rather than in the posted call, so a deliverNext() already waiting cannot
  // serve these requests.
  const QList<Private::Request> cancelled = std::exchange(d->pending, {});
  if (cancelled.isEmpty()) {
    return;
  }
  QMetaObject::invokeMethod(
      this, [this, cancelled] { d->deliverCancelled(this, cancelled); }, Qt::QueuedConnection);
}
