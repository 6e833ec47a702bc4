/*
 * Runs text recognition on one low-priority background thread and reports results by a signal on
 * the recognizer's own thread. Loads and recognitions are queued to the worker's event loop, so
 * they run one after another in the order they were posted.
 */
#include "textrecognizer.h"

#include <QCoreApplication>
#include <QPointer>

#include <limits>

#include "recognizerworker.h"

namespace shotengine {

TextRecognizer::TextRecognizer(QObject* parent)
    : QObject(parent), worker(std::make_unique<RecognizerWorker>()) {
  qRegisterMetaType<shotengine::TextRecognition>();
  thread.setObjectName(QStringLiteral("text recognition"));
  worker->moveToThread(&thread);
  connect(worker.get(), &RecognizerWorker::finished, this, &TextRecognizer::recognised,
          Qt::QueuedConnection);
  thread.start(QThread::LowPriority);
}

TextRecognizer::~TextRecognizer() {
  // The largest int covers every id handed out. wait() then blocks until the thread has ended, so
  // the worker is not destroyed during a running call.
  worker->cancelUpTo(std::numeric_limits<int>::max());
  thread.quit();
  thread.wait();
}

TextRecognizer* TextRecognizer::instance() {
  // The application object owns the recognizer; QPointer turns null when it is deleted, so no
  // dangling pointer is returned.
  static QPointer<TextRecognizer> recognizer;
  if (!recognizer) {
    recognizer = new TextRecognizer(QCoreApplication::instance());
  }
  return recognizer;
}

QString TextRecognizer::languagesFor(int languageType) {
  return languageType == 1 ? QStringLiteral("eng") : QStringLiteral("chi_sim+eng");
}

void TextRecognizer::setDataPath(const QString& path) {
  folder = path;
}

QString TextRecognizer::dataPath() const {
  return folder;
}

void TextRecognizer::preload(const QString& languages) {
  QMetaObject::invokeMethod(
      worker.get(), [w = worker.get(), languages, path = folder] { w->load(languages, path); },
      Qt::QueuedConnection);
}

int TextRecognizer::recognise(const QImage& image, const QString& languages) {
  const int id = ++lastId;
  QMetaObject::invokeMethod(
      worker.get(),
      [w = worker.get(), id, image, languages, path = folder] {
        w->recognise(id, image, languages, path);
      },
      Qt::QueuedConnection);
  return id;
}

void TextRecognizer::cancel(int id) {
  // Called directly, since a queued cancel would wait behind the recognition it is meant to stop.
  worker->cancelUpTo(id);
}

}  // namespace shotengine
