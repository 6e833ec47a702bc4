#ifndef SHOTENGINE_EDITORREDACTION_H
#define SHOTENGINE_EDITORREDACTION_H

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>

#include "editor/editorfeature.h"
#include "redact/captureredactor.h"
#include "redact/redactionnotice.h"

namespace shotengine {

class CaptureEditor;
class MarkStack;
class TextRecognizer;

// Redaction as the capture editor offers it. The redact command (D, its toolbar button) reads
// the region of the frozen picture with the process's recogniser while a notice beside the
// selection says so; Esc meanwhile cancels the reading before it reaches the editor's other
// keys. Every item found that no redaction mark covers yet gets one, all added as one undo step;
// they are ordinary marks afterwards. The notice then says how many were hidden, or that nothing
// new was found. A Done counts the redaction marks left over the written region by kind.
class EditorRedaction : public QObject, public EditorFeature {
  Q_OBJECT

 public:
  EditorRedaction(CaptureEditor* editor, TextRecognizer* recognizer);

  // The notice, or null before the first reading.
  RedactionNotice* notice() const { return notice_; }

  // What the command and a Done decide from the marks: the areas redaction marks cover (not
  // found again), and how many of them of each kind lie over `region`.
  static QVector<QRect> coveredAreas(const MarkStack& marks);
  static QMap<QString, int> countsOver(const MarkStack& marks, const QRect& region);
  // The notice after a reading that made `added` marks.
  static QString outcomeText(int added);

  // EditorFeature.
  EditorToolbar::Command command() const override { return EditorToolbar::Redact; }
  void carryOut() override;
  bool panelOpen() const override { return redactor_.isBusy(); }
  void closePanel() override;
  void addTo(DoneResult& done) const override;

 private:
  void finished();
  void showNotice(const QString& text, bool reading);

  CaptureEditor* editor_;
  CaptureRedactor redactor_;
  // The region being read.
  QRect reading_;
  QPointer<RedactionNotice> notice_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_EDITORREDACTION_H
