/*
 * Accepts capture requests, runs them from the event loop and answers through each request's
 * callback. start() queues a request and posts serveNext(), which either grabs and writes the
 * whole desktop at once or opens an editor whose signals later end the capture. Only one editor
 * may be under way, and the editing flag holds that rule from the moment of the request.
 * closeEditor() comes before the callback on each path that ends an open editor, so the callback
 * finds the manager ready for another capture.
 */
#include "ScreenshotManager.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

#include <utility>

#include "core/capturewriter.h"
#include "core/frozendesktop.h"
#include "core/screenscale.h"
#include "editor/captureeditor.h"
#include "longshot/longcapturesession.h"
#include "ocr/capturetextreader.h"
#include "ocr/textrecognizer.h"
#include "pin/editorpinning.h"
#include "redact/editorredaction.h"
#include "windowpick/windowlist.h"
#include "windowpick/windowpicker.h"

namespace {

using shotengine::CaptureEditor;
using shotengine::DoneResult;
using shotengine::FrozenDesktop;
using shotengine::WriteResult;

const char kWholeDesktop[] = "1";
const char kEditor[] = "2";
// The application property through which the host names the file of past capture regions; none
// keeps them for the process only.
const char kHistoryPathProperty[] = "captureHistoryPath";

// What a callback is told: the result code and the JSON members that go with it.
struct Outcome {
  int code;
  QJsonObject extra;
};

Outcome failure(int code, const QString& error) {
  return {code, QJsonObject{{QStringLiteral("error"), error}}};
}

// Writes the picture and tells what happened; on success the extra object holds its size.
Outcome written(const QImage& image, const QString& capturePath, const QString& savePath) {
  const WriteResult result = shotengine::writeCapture(image, capturePath, savePath);
  switch (result.status) {
    case WriteResult::WriteFailed:
      return failure(ScreenshotManager::WriteFailed, result.error);
    case WriteResult::SaveFailed:
      return failure(ScreenshotManager::SaveFailed, result.error);
    case WriteResult::Written:
      break;
  }
  // The size is that of the written image in its own pixels.
  QJsonObject extra{{QStringLiteral("width"), image.width()},
                    {QStringLiteral("height"), image.height()}};
  if (!savePath.isEmpty()) {
    extra.insert(QStringLiteral("savepath"), savePath);
  }
  return {ScreenshotManager::CaptureDone, extra};
}

// What the editor's Done adds to the answer of a written capture: where it was taken, and what
// the user did on the way.
void addDoneMembers(QJsonObject& extra, const DoneResult& done) {
  extra.insert(QStringLiteral("x"), done.onDesktop.x());
  extra.insert(QStringLiteral("y"), done.onDesktop.y());
  const struct {
    bool set;
    const char* name;
  } flags[] = {{done.pinned, "pinned"}, {done.longPicture, "long"}, {done.copied, "copied"}};
  // A flag appears only when it is set, so a missing member means false. The position above is
  // always given, even when it is 0.
  for (const auto& flag : flags) {
    if (flag.set) {
      extra.insert(QLatin1String(flag.name), true);
    }
  }
  if (!done.redacted.isEmpty()) {
    QJsonObject redacted;
    for (auto kind = done.redacted.constBegin(); kind != done.redacted.constEnd(); ++kind) {
      redacted.insert(kind.key(), kind.value());
    }
    extra.insert(QStringLiteral("redacted"), redacted);
  }
  if (!done.text.isEmpty()) {
    extra.insert(QStringLiteral("text"), done.text);
  }
}

}  // namespace

// The state behind the manager. A request moves from pending straight into a grab or into
// editRequest, where it waits for the editor to end.
struct ScreenshotManager::Private {
  struct Request {
    Callback callback;
    int socketHandle;
    QString capturePath;
    QString savePath;
    bool edit;
  };

  void serveNext();
  void grabDesktop(const Request& request);
  void openEditor(const Request& request);
  void editorAccepted(const DoneResult& done);
  // The editor ended without a result; `error` says why.
  void editorCancelled(const QString& error);
  void closeEditor();
  void discardEditor();
  void report(const Request& request, const Outcome& outcome, const QString& savedTo);
  void refuse(Callback callback,
              int socketHandle,
              const QString& capturePath,
              const Outcome& outcome);

  ScreenshotManager* engine;
  QList<Request> pending;
  // That of the last accepted request, or -1 before the first; a refused one leaves it alone.
  int socketHandle = -1;
  // The capture the editor serves, from the moment it is asked for until it ends.
  bool editing = false;
  Request editRequest;
  // A QPointer, so it turns null should the editor be deleted elsewhere.
  QPointer<CaptureEditor> editor;
  // Editors that ended and wait for their deletion.
  QList<QPointer<CaptureEditor>> retired;
  // Captures pinned to the screen; they stay after their capture ended.
  shotengine::EditorPinning pinning;
};

void ScreenshotManager::Private::serveNext() {
  // Each accepted start() posts one call, but exit() may have emptied the list since. A call left
  // over that way can serve a request made after exit(); that request's own call then finds
  // nothing and returns.
  if (pending.isEmpty()) {
    return;
  }
  const Request request = pending.takeFirst();
  if (request.edit) {
    openEditor(request);
  } else {
    grabDesktop(request);
  }
}

void ScreenshotManager::Private::report(const Request& request,
                                        const Outcome& outcome,
                                        const QString& savedTo) {
  const bool done = outcome.code == CaptureDone;
  emit engine->UserTrack(done ? QStringLiteral("screenshot_done")
                              : QStringLiteral("screenshot_failed"));
  // The file is announced before the callback runs, and only when a save path was given and the
  // writing succeeded.
  if (done && !savedTo.isEmpty()) {
    emit engine->ReportCaptureFile(savedTo);
  }
  request.callback(outcome.code, request.socketHandle, request.capturePath.toStdWString(),
                   outcome.extra);
}

void ScreenshotManager::Private::refuse(Callback callback,
                                        int handle,
                                        const QString& capturePath,
                                        const Outcome& outcome) {
  // Answered from the event loop, like every other result, and without touching the capture
  // under way.
  QMetaObject::invokeMethod(
      engine,
      [callback = std::move(callback), handle, capturePath, outcome] {
        callback(outcome.code, handle, capturePath.toStdWString(), outcome.extra);
      },
      Qt::QueuedConnection);
}

// Grabs, writes and answers in one go, so editing and editRequest are not touched.
void ScreenshotManager::Private::grabDesktop(const Request& request) {
  const FrozenDesktop desktop = FrozenDesktop::grab();
  if (desktop.isNull()) {
    report(request, failure(GrabFailed, QStringLiteral("no screen to grab")), QString());
    return;
  }
  report(request, written(desktop.picture(), request.capturePath, request.savePath),
         request.savePath);
}

void ScreenshotManager::Private::openEditor(const Request& request) {
  // Before the picture: the screens' layout it records has their ratios in it.
  shotengine::screenscale::applyToScreens();
  FrozenDesktop desktop = FrozenDesktop::grab();
  // At once after the picture, so the windows a click picks are the ones it shows.
  shotengine::WindowList windows = shotengine::WindowList::record();
  if (desktop.isNull()) {
    // start() set the flag already, and no editor exists whose end would clear it. Left set, it
    // would have each later start() refused as busy.
    editing = false;
    report(request, failure(GrabFailed, QStringLiteral("no screen to grab")), QString());
    return;
  }
  // Stored before the signals are connected, since the handlers find the callback and paths here.
  editRequest = request;
  editor = new CaptureEditor(std::move(desktop), request.savePath);
  connect(editor, &CaptureEditor::userTrack, engine, &ScreenshotManager::UserTrack);
  connect(editor, &CaptureEditor::accepted, engine,
          [this](const DoneResult& done) { editorAccepted(done); });
  connect(editor, &CaptureEditor::cancelled, engine,
          [this] { editorCancelled(QStringLiteral("cancelled")); });
  connect(editor, &CaptureEditor::screensChanged, engine,
          [this] { editorCancelled(QStringLiteral("screens changed")); });
  // The layout comes from the editor, as the local desktop was moved into it above.
  editor->setPicker(shotengine::WindowPicker(std::move(windows), editor->desktop().layout()));
  new shotengine::CaptureTextReader(editor, shotengine::TextRecognizer::instance());
  // Not held here: it makes the editor its QObject parent and is deleted with it.
  new shotengine::EditorRedaction(editor, shotengine::TextRecognizer::instance());
  new shotengine::LongCaptureSession(editor);
  pinning.attach(editor);
  // When the host has not set the property, the conversion gives an empty path.
  editor->useHistory(qApp->property(kHistoryPathProperty).toString());
  editor->show();
}

void ScreenshotManager::Private::editorAccepted(const DoneResult& done) {
  // Saved to the target chosen in the editor, which may differ from the request's own path. The
  // editor closes even when the writing fails, and the callback then gets the error.
  Outcome outcome = written(done.image, editRequest.capturePath, done.saveTarget);
  if (outcome.code == CaptureDone) {
    addDoneMembers(outcome.extra, done);
  }
  // A copy, because closeEditor() resets editRequest and the callback is needed afterwards.
  const Request request = editRequest;
  closeEditor();
  report(request, outcome, done.saveTarget);
  if (outcome.code == CaptureDone) {
    // Only after a successful capture, once the editor is closed and the callback has run.
    pinning.pinIfAsked(done);
  }
}

void ScreenshotManager::Private::editorCancelled(const QString& error) {
  const Request request = editRequest;
  closeEditor();
  emit engine->UserTrack(QStringLiteral("screenshot_cancelled"));
  request.callback(CaptureCancelled, request.socketHandle, request.capturePath.toStdWString(),
                   QJsonObject{{QStringLiteral("error"), error}});
}

void ScreenshotManager::Private::closeEditor() {
  editing = false;
  editRequest = Request();
  if (editor) {
    // Later: this may run inside one of the editor's own signals.
    QObject::disconnect(editor, nullptr, engine, nullptr);
    editor->deleteLater();
    // Remembered because the deferred deletion needs an event loop that still runs;
    // discardEditor() deletes those left over. An editor deleted in the meantime leaves a null
    // pointer, which delete ignores.
    retired << editor;
    editor = nullptr;
  }
}

// Deletes at once instead of waiting for the event loop, which may not come round again when the
// application quits. It must therefore not run inside an editor's own signal.
void ScreenshotManager::Private::discardEditor() {
  closeEditor();
  for (const QPointer<CaptureEditor>& old : std::exchange(retired, {})) {
    delete old;
  }
}

ScreenshotManager::ScreenshotManager() : d(new Private) {
  d->engine = this;
  connect(&d->pinning, &shotengine::EditorPinning::pinButtonShown, this,
          &ScreenshotManager::PinToScreenGuide);
  // The editor's windows must go while the application still exists; its capture then ends
  // without a callback, as the process does.
  if (QCoreApplication::instance()) {
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [this] { d->discardEditor(); });
  }
}

ScreenshotManager::~ScreenshotManager() = default;

ScreenshotManager* ScreenshotManager::getInstance() {
  // Built on the first call and destroyed after main() has ended, when the application object may
  // be gone. That is why the editors are dropped on aboutToQuit and not in the destructor.
  static ScreenshotManager instance;
  return &instance;
}

// Returns whether the request was accepted. The callback is posted for a refusal too, so a caller
// that gets false still has an answer coming, and it never runs inside this call.
bool ScreenshotManager::start(Callback callback,
                              int socketHandle,
                              const std::wstring& capturePath,
                              const std::string& captureType,
                              const std::wstring& saveFilePath,
                              const std::wstring& /*sessionId*/,
                              int /*sessionType*/) {
  const QString path = QString::fromStdWString(capturePath);
  const QString type = QString::fromStdString(captureType);
  if (type != QLatin1String(kWholeDesktop) && type != QLatin1String(kEditor)) {
    d->refuse(std::move(callback), socketHandle, path,
              failure(UnknownCaptureType, QStringLiteral("unknown capture type \"%1\"").arg(type)));
    return false;
  }
  // Applies to both capture types: a plain desktop grab is refused as well while an editor is open
  // or asked for.
  if (d->editing) {
    d->refuse(std::move(callback), socketHandle, path,
              failure(CaptureBusy, QStringLiteral("busy: another capture is being edited")));
    return false;
  }
  const bool edit = type == QLatin1String(kEditor);
  d->socketHandle = socketHandle;
  // Set now and not when the editor opens, so that of two editor requests made in a row, before
  // the event loop runs, the second is refused.
  d->editing = edit;
  d->pending.append(
      {std::move(callback), socketHandle, path, QString::fromStdWString(saveFilePath), edit});
  // The capture runs once control is back in the event loop, so exit() can still cancel it.
  QMetaObject::invokeMethod(
      this, [this] { d->serveNext(); }, Qt::QueuedConnection);
  return true;
}

int ScreenshotManager::SocketHandle() {
  return d->socketHandle;
}

void ScreenshotManager::exit() {
  QList<Private::Request> cancelled = std::exchange(d->pending, {});
  if (d->editor) {
    cancelled << d->editRequest;
    // Kept in a local, as closeEditor() clears the member; the object itself lives on until its
    // deferred deletion. Closing first also cuts the signals to the manager, so cancel() cannot
    // reach editorCancelled() and answer the same request twice.
    CaptureEditor* editor = d->editor;
    d->closeEditor();
    editor->cancel();
  }
  // Also covers an editor that was asked for but not opened yet, where closeEditor() did not run.
  d->editing = false;
  if (cancelled.isEmpty()) {
    return;
  }
  QMetaObject::invokeMethod(
      this,
      [this, cancelled] {
        // Tracked once for the whole exit(), while each cancelled request gets its own callback.
        emit UserTrack(QStringLiteral("screenshot_cancelled"));
        for (const Private::Request& request : cancelled) {
          request.callback(CaptureCancelled, request.socketHandle,
                           request.capturePath.toStdWString(),
                           QJsonObject{{QStringLiteral("error"), QStringLiteral("cancelled")}});
        }
      },
      Qt::QueuedConnection);
}
