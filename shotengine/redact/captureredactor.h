#ifndef SHOTENGINE_CAPTUREREDACTOR_H
#define SHOTENGINE_CAPTUREREDACTOR_H

#include <QImage>
#include <QJsonObject>
#include <QObject>
#include <QRect>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

#include "marks/mosaicjitter.h"
#include "marks/redactionmark.h"
#include "ocr/textrecognition.h"
#include "redact/sensitivewords.h"

namespace shotengine {

class TextRecognizer;

// Redaction of a capture's region: reads the region's text with the process's recogniser (off
// this thread, within its pixel budget, cancellable), finds what the rules find there and makes
// a redaction mark over each item, for the editor to add as one undo step. Items inside an area
// already covered are not found again. Only counts by kind leave it; the text read stays here
// and goes nowhere, the log included.
class CaptureRedactor : public QObject {
  Q_OBJECT

 public:
  explicit CaptureRedactor(TextRecognizer* recognizer, QObject* parent = nullptr);
  ~CaptureRedactor() override;

  // Starts reading `region` of `frozen` (device pixels of the frozen picture); a reading under
  // way is dropped. Marks are made with `fill` and the capture's jitter, and none for an item
  // that lies in one of `covered`.
  void redact(const QImage& frozen,
              const QRect& region,
              const MosaicJitter& jitter,
              RedactionMark::Fill fill,
              const QVector<QRect>& covered);
  // Drops the reading under way: no finished() comes for it.
  void cancel();
  bool isBusy() const { return request_ != 0; }

  // After finished(): the marks for the new items (taken once), and their counts by kind.
  std::vector<std::unique_ptr<Mark>> takeMarks();
  // The boxes are the areas the marks cover.
  const QVector<redact::Finding>& findings() const { return findings_; }
  // How the last reading went: marks come only from a Recognised one.
  TextRecognition::Status status() const { return status_; }
  // Why a reading that was not Recognised failed, in compkit's current language.
  const QString& failure() const { return failure_; }

  // The area a mark covers for an item whose ink is `ink`: a margin of a fifth of its height (at
  // least three pixels) for the glyphs' soft edges and the recogniser's boxes, which may fall a
  // pixel or two inside the ink; kept inside `bounds`.
  static QRect coverFor(const QRect& ink, const QRect& bounds);
  // {"email": 2, "phone": 1}: how many findings of each kind, nothing of their text.
  static QJsonObject countsByKind(const QVector<redact::Finding>& findings);

 signals:
  // The reading is done (see status()).
  void finished();

 private:
  void recognised(int id, const TextRecognition& result);

  TextRecognizer* recognizer_;
  int request_ = 0;
  QImage frozen_;
  QRect region_;
  MosaicJitter jitter_{0};
  RedactionMark::Fill fill_ = RedactionMark::Fill::Flat;
  QVector<QRect> covered_;
  QVector<redact::Finding> findings_;
  TextRecognition::Status status_ = TextRecognition::RecognitionFailed;
  QString failure_;
  std::vector<std::unique_ptr<Mark>> marks_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_CAPTUREREDACTOR_H
