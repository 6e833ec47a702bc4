#include "textrecognizer.h"

#include <QCoreApplication>
#include <QPointer>

#include <limits>

#include <omp.h>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "recognizerworker.h"

namespace shotengine {

namespace {

// Runs on the recogniser's thread as it starts. Reading is CPU heavy, and the editor's repaints
// must not wait for it. On Linux a thread's nice value is its own (Qt's priorities do not reach
// ordinary threads there); elsewhere the priority given to QThread::start() does it.
void yieldToTheInterface() {
#if defined(Q_OS_LINUX)
  constexpr int kNice = 10;
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kNice);
#endif
}

// Runs on the recogniser's thread as it starts: Tesseract's parallel parts run on this thread
// alone, so a reading takes one core and leaves the other ones to the interface. Spread over OpenMP
// threads a reading took five to six times the processor time (the threads spin while they wait for
// each other) and, on a busy machine, four times as long. OpenMP's nesting limit is the process's,
// and Tesseract is its only user here.
void readOnOneCore() {
  omp_set_max_active_levels(0);
}

}  // namespace

TextRecognizer::TextRecognizer(QObject* parent)
    : QObject(parent), worker(std::make_unique<RecognizerWorker>()) {
  qRegisterMetaType<shotengine::TextRecognition>();
  thread.setObjectName(QStringLiteral("text recognition"));
  worker->moveToThread(&thread);
  connect(worker.get(), &RecognizerWorker::started, this, &TextRecognizer::started,
          Qt::QueuedConnection);
  connect(worker.get(), &RecognizerWorker::finished, this, &TextRecognizer::recognised,
          Qt::QueuedConnection);
  connect(
      &thread, &QThread::started, &thread,
      [] {
        yieldToTheInterface();
        readOnOneCore();
      },
      Qt::DirectConnection);
  thread.start(QThread::LowestPriority);
}

TextRecognizer::~TextRecognizer() {
  worker->cancelUpTo(std::numeric_limits<int>::max());
  thread.quit();
  thread.wait();
}

TextRecognizer* TextRecognizer::instance() {
  static QPointer<TextRecognizer> recognizer;
  if (!recognizer) {
    recognizer = new TextRecognizer(QCoreApplication::instance());
  }
  return recognizer;
}

void TextRecognizer::setDataPath(const QString& path) {
  folder = path;
}

int TextRecognizer::recognise(const QImage& image) {
  const int id = ++lastId;
  QMetaObject::invokeMethod(
      worker.get(), [w = worker.get(), id, image, path = folder] { w->recognise(id, image, path); },
      Qt::QueuedConnection);
  return id;
}

void TextRecognizer::cancel(int id) {
  worker->cancelUpTo(id);
}

}  // namespace shotengine
