#ifndef SHOTENGINE_RECOGNIZERWORKER_H
#define SHOTENGINE_RECOGNIZERWORKER_H

#include <QImage>
#include <QObject>
#include <QString>

#include <QRect>
#include <QVector>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "ocr/textrecognition.h"

struct Pix;

namespace tesseract {
class TessBaseAPI;
}

namespace shotengine {

// Owns the Tesseract engines, one per language, and does all their work on the recogniser's
// thread. They are loaded on first use and kept for the next request; they are loaded again only
// when the data folder changes, or after a load that failed.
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
  struct PixDeleter {
    void operator()(Pix* pix) const;
  };
  using PixPtr = std::unique_ptr<Pix, PixDeleter>;

  // Loads the engines unless they are loaded from this folder; the result to send when none can be.
  std::optional<TextRecognition> loadFailure(const QString& dataPath);
  enum class Picture { Set, Failed, Cancelled };
  // Makes page the picture as it is best read (in grey, small text enlarged, within the budget)
  // and lines the boxes of its text lines, as the layout analysis finds them there.
  Picture setPicture(int id, const QImage& image, PixPtr& page, QVector<QRect>& lines);
  // The picture read by the loaded engines; nothing when the request was cancelled meanwhile.
  std::optional<TextRecognition> read(int id, const QImage& image);
  // One line's text and its words (boxes in pixels of the page).
  struct LineText {
    QString text;
    QVector<RecognisedWord> words;
  };
  // The text of one line of page in the language that reads it best; nothing when cancelled.
  std::optional<LineText> readLine(int id, Pix* page, const QRect& box);
  bool isCancelled(int id) const;

  // In the order tried: the first one also analyses the layout.
  std::vector<std::unique_ptr<tesseract::TessBaseAPI>> engines;
  QString loadedDataPath;
  std::atomic<int> cancelledUpTo{0};
};

}  // namespace shotengine

#endif  // SHOTENGINE_RECOGNIZERWORKER_H
