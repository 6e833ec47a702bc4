/*
 * Takes a redaction from the editor's command to the marks it leaves. carryOut() hands the frozen
 * picture to the redactor together with the areas already covered, and the redactor's signal
 * brings the result to finished(), which drops it, shows the failure or adds the marks. Since the
 * result comes by signal, the selection may have changed or the editor ended by then, so reading_
 * records what the result belongs to. The marks on the editor's stack are the only record of what
 * is hidden: a Done counts them afresh.
 */
#include "redact/editorredaction.h"

#include <utility>

#include "core/editortexts.h"
#include "editor/captureeditor.h"
#include "editor/doneresult.h"
#include "editor/editorplacement.h"
#include "marks/markstack.h"
#include "marks/redactionmark.h"

namespace shotengine {

namespace {

// Logical pixels between the selection and the notice.
constexpr int kGap = 8;

}  // namespace

EditorRedaction::EditorRedaction(CaptureEditor* editor, TextRecognizer* recognizer)
    : QObject(editor), editor_(editor), redactor_(recognizer) {
  connect(&redactor_, &CaptureRedactor::finished, this, &EditorRedaction::finished);
  editor->addFeature(this);
}

QVector<QRect> EditorRedaction::coveredAreas(const MarkStack& marks) {
  QVector<QRect> areas;
  for (int i = 0; i < marks.count(); ++i) {
    if (const auto* redaction = dynamic_cast<const RedactionMark*>(&marks.at(i))) {
      areas << redaction->area();
    }
  }
  return areas;
}

QMap<QString, int> EditorRedaction::countsOver(const MarkStack& marks, const QRect& region) {
  QMap<QString, int> counts;
  for (int i = 0; i < marks.count(); ++i) {
    const auto* redaction = dynamic_cast<const RedactionMark*>(&marks.at(i));
    // Any overlap with the region counts, and a mark without a label is passed over. Two marks
    // labelled A and one labelled B in reach give {A: 2, B: 1}.
    if (redaction && !redaction->label().isEmpty() && redaction->area().intersects(region)) {
      ++counts[redaction->label()];
    }
  }
  return counts;
}

QString EditorRedaction::outcomeText(int added) {
  return added > 0 ? editorText("ENGINE_REDACT_HIDDEN").arg(added)
                   : editorText("ENGINE_REDACT_NOTHING_NEW");
}

void EditorRedaction::carryOut() {
  // Set before the reading starts, since finished() compares it with the selection of that moment.
  reading_ = editor_->selectionRect();
  showNotice(editorText("ENGINE_REDACT_READING"), true);
  redactor_.redact(editor_->desktop().picture(), reading_, editor_->jitter(),
                   RedactionMark::Fill::Flat, coveredAreas(editor_->marks()));
}

void EditorRedaction::closePanel() {
  redactor_.cancel();
  if (notice_) {
    notice_->hide();
  }
}

void EditorRedaction::addTo(DoneResult& done) const {
  done.redacted = countsOver(editor_->marks(), editor_->selectionRect());
}

void EditorRedaction::finished() {
  // Marks of a region the user has since left would cover what is no longer captured.
  if (editor_->isFinished() || editor_->selectionRect() != reading_) {
    closePanel();
    return;
  }
  if (redactor_.status() != TextRecognition::Recognised) {
    showNotice(redactor_.failure(), false);
    return;
  }
  std::vector<std::unique_ptr<Mark>> marks = redactor_.takeMarks();
  // Counted before the vector is handed over with its marks.
  const int found = int(marks.size());
  const bool added = editor_->addMarks(std::move(marks));
  showNotice(outcomeText(added ? found : 0), false);
}

// Beside the selection on the screen that holds its top-right corner.
void EditorRedaction::showNotice(const QString& text, bool reading) {
  const int screen = editor_->desktop().layout().screenAt(editor_->selectionRect().topRight());
  QWidget* window = editor_->windows().at(screen);
  // A child widget shows only inside its parent window, so a selection now on another screen needs
  // a new notice there. The QPointer is null too once the old window was deleted with its notice.
  if (!notice_ || notice_->parentWidget() != window) {
    delete notice_;
    notice_ = new RedactionNotice(window);
  }
  if (reading) {
    notice_->showReading(text);
  } else {
    notice_->showOutcome(text);
  }
  const QRect local =
      editor_->desktop().layout().toLocal(screen, QRectF(editor_->selectionRect())).toAlignedRect();
  notice_->move(placement::textPanel(local, window->rect(), notice_->size(), kGap).topLeft());
}

}  // namespace shotengine
