#include "ocr/textrecognizer.h"

#include <QCoreApplication>
#include <QPointer>

#include <limits>

#ifdef _OPENMP
#include <omp.h>
#endif

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "ocr/recognizerworker.h"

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
// and Tesseract is its only user here. A Tesseract built without OpenMP reads on one thread anyway.
// Where the language data is read from until setDataPath() says otherwise. The Windows program
// ships its own beside it (a Tesseract of the user's, named by TESSDATA_PREFIX, may hold other
// versions); on Linux it is the system's, found by Tesseract itself.
QString shippedDataPath() {
#if defined(Q_OS_WIN)
  return QCoreApplication::applicationDirPath() + QStringLiteral("/tessdata");
#else
  return QString();
#endif
}

void readOnOneCore() {
#ifdef _OPENMP
  omp_set_max_active_levels(0);
#endif
}

}  // namespace

TextRecognizer::TextRecognizer(QObject* parent)
    : QObject(parent), worker(std::make_unique<RecognizerWorker>()), folder(shippedDataPath()) {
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
