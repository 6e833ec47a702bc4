#ifndef SHOTENGINE_RECOGNIZERWORKER_H
#define SHOTENGINE_RECOGNIZERWORKER_H

#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

#include "textrecognition.h"

namespace tesseract {
class TessBaseAPI;
}

namespace shotengine {

// Owns the Tesseract engine and does all its work on the recogniser's thread. The engine is
// loaded on first use and kept for the next request; it is loaded again only when the data folder
// changes, or after a load that failed.
class RecognizerWorker : public QObject {
  Q_OBJECT

 public:
  RecognizerWorker();
  ~RecognizerWorker() override;

  // Runs on the worker's thread; emits finished() unless the request was cancelled.
  void recognise(int id, const QImage& image, const QString& dataPath);

  // Thread-safe: requests with this id or a lower one are dropped, also while being read.
  void cancelUpTo(int id);

 signals:
  // The text of request id is being recognised (its picture is prepared).
  void started(int id);
  void finished(int id, shotengine::TextRecognition result);

 private:
  // Loads the engine unless it is loaded from this folder; the result to send when it cannot be.
  std::optional<TextRecognition> loadFailure(const QString& dataPath);
  enum class Picture { Set, Failed, Cancelled };
  // Sets image in the engine as it is best read: in grey, small text enlarged, within the budget.
  Picture setPicture(int id, const QImage& image);
  // The picture read by the loaded engine; nothing when the request was cancelled meanwhile.
  std::optional<TextRecognition> read(int id, const QImage& image);
  bool isCancelled(int id) const;

  std::unique_ptr<tesseract::TessBaseAPI> engine;
  QString loadedDataPath;
  std::atomic<int> cancelledUpTo{0};
};

}  // namespace shotengine

#endif  // SHOTENGINE_RECOGNIZERWORKER_H
