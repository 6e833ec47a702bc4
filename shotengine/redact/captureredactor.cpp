/*
 * Turns an asynchronous text reading into redaction marks. redact() stores the inputs and starts
 * the reading; recognised() later makes findings and marks from its words and emits finished().
 * request_ holds the id of the reading under way, or 0 for none, and answers with another id are
 * ignored.
 */
#include "redact/captureredactor.h"

#include <algorithm>

#include "ocr/textrecognizer.h"

namespace shotengine {

CaptureRedactor::CaptureRedactor(TextRecognizer* recognizer, QObject* parent)
    : QObject(parent), recognizer_(recognizer) {
  connect(recognizer, &TextRecognizer::recognised, this, &CaptureRedactor::recognised);
}

CaptureRedactor::~CaptureRedactor() {
  cancel();
}

void CaptureRedactor::redact(const QImage& frozen,
                             const QRect& region,
                             const MosaicJitter& jitter,
                             RedactionMark::Fill fill,
                             const QVector<QRect>& covered) {
  cancel();
  frozen_ = frozen;
  region_ = region.intersected(frozen.rect());
  jitter_ = jitter;
  fill_ = fill;
  covered_ = covered;
  findings_.clear();
  marks_.clear();
  request_ = recognizer_->recognise(frozen_.copy(region_));
}

void CaptureRedactor::cancel() {
  if (request_ != 0) {
    recognizer_->cancel(request_);
    request_ = 0;
  }
}

std::vector<std::unique_ptr<Mark>> CaptureRedactor::takeMarks() {
  return std::move(marks_);
}

QRect CaptureRedactor::coverFor(const QRect& ink, const QRect& bounds) {
  // Ink 40 pixels high gets a margin of 8; ink 10 high would get 2 and is raised to 3.
  const int margin = std::max(3, ink.height() / 5);
  return ink.adjusted(-margin, -margin, margin, margin).intersected(bounds);
}

QJsonObject CaptureRedactor::countsByKind(const QVector<redact::Finding>& findings) {
  QJsonObject counts;
  for (const redact::Finding& finding : findings) {
    const QString name = redact::kindName(finding.kind);
    counts[name] = counts.value(name).toInt() + 1;
  }
  return counts;
}

void CaptureRedactor::recognised(int id, const TextRecognition& result) {
  if (id != request_) {
    return;
  }
  // Cleared before finished() goes out, so a slot sees isBusy() as false and can start the next
  // reading.
  request_ = 0;
  if (result.status == TextRecognition::Recognised) {
    for (redact::Finding finding : redact::findSensitive(result.words)) {
      // The recogniser saw only the copied region. With the region at (100, 50), a box at (10, 5)
      // moves to (110, 55) in the frozen picture before its margin is added.
      finding.box = coverFor(finding.box.translated(region_.topLeft()), region_);
      const bool known =
          std::any_of(covered_.begin(), covered_.end(),
                      [&finding](const QRect& area) { return area.contains(finding.box); });
      // Skipped only when a single area holds the whole box, margin included; a partial overlap
      // still gets a mark.
      if (known) {
        continue;
      }
      findings_.append(finding);
      marks_.push_back(std::make_unique<RedactionMark>(finding.box, frozen_, jitter_, fill_,
                                                       redact::kindName(finding.kind)));
    }
  }
  frozen_ = QImage();
  status_ = result.status;
  failure_ = result.status == TextRecognition::Recognised ? QString() : result.message();
  emit finished();
}

}  // namespace shotengine
