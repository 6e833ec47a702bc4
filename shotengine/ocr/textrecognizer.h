#ifndef SHOTENGINE_TEXTRECOGNIZER_H
#define SHOTENGINE_TEXTRECOGNIZER_H

#include <QImage>
#include <QObject>
#include <QString>
#include <QThread>

#include <memory>

#include "ocr/textrecognition.h"

namespace shotengine {

class RecognizerWorker;

// Reads the text of a picture with Tesseract on a thread of its own, so the caller's thread stays
// free. One instance per process (instance()) keeps the loaded languages warm from one capture to
// the next. Results come back through recognised(), queued to the thread that owns this object.
// Destroying it stops a reading under way: it waits at most for the step being run (loading the
// languages, or one scaling or layout analysis bounded by the pixel budget).
class TextRecognizer : public QObject {
  Q_OBJECT

 public:
  explicit TextRecognizer(QObject* parent = nullptr);
  ~TextRecognizer() override;

  // The recogniser of the process, created on first use on the calling thread and owned by the
  // application object when there is one.
  static TextRecognizer* instance();

  // The folder holding the "<language>.traineddata" files. Empty leaves the choice to Tesseract:
  // TESSDATA_PREFIX when set, otherwise its built-in folder. Empty by default on Linux; on Windows
  // the default is the "tessdata" folder beside the program.
  void setDataPath(const QString& path);

  // Starts reading image, for English and Simplified Chinese text alike; returns the request's
  // id, which started() and recognised() carry back.
  int recognise(const QImage& image);
  // Drops the request with this id and every older one: no recognised() comes for them. One
  // being read stops at its next step or word.
  void cancel(int id);

 signals:
  // Request id's languages are loaded and its picture prepared: its text is being recognised.
  void started(int id);
  void recognised(int id, shotengine::TextRecognition result);

 private:
  QThread thread;
  std::unique_ptr<RecognizerWorker> worker;
  QString folder;
  int lastId = 0;
};

}  // namespace shotengine

#endif  // SHOTENGINE_TEXTRECOGNIZER_H
