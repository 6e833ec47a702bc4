#ifndef SHOTENGINE_CAPTURETEXTREADER_H
#define SHOTENGINE_CAPTURETEXTREADER_H

#include <QObject>
#include <QPointer>

#include "editor/captureeditor.h"
#include "editor/editorfeature.h"
#include "ocr/textpanel.h"
#include "ocr/textrecognition.h"

namespace shotengine {

class TextRecognizer;

// Text from a capture in the editor: the to-text command reads the selection as the user sees
// it (marks included) with the process's recogniser, while a panel beside the selection shows
// that it is working and then the text. Esc closes the panel before it reaches the editor's other
// keys. The text, as the user left it in the panel, goes into the Done, but only when the
// selection and its marks are still those it was read from.
class CaptureTextReader : public QObject, public EditorFeature {
  Q_OBJECT

 public:
  CaptureTextReader(CaptureEditor* editor, TextRecognizer* recognizer);
  ~CaptureTextReader() override;

  // The open panel, or null.
  TextPanel* panel() const { return panel_; }

  // EditorFeature: the to-text command reads the selection.
  EditorToolbar::Command command() const override { return EditorToolbar::ToText; }
  void carryOut() override;
  bool panelOpen() const override { return panel_; }
  void closePanel() override;
  void addTo(DoneResult& done) const override;

 private:
  void show(int id, const TextRecognition& result);
  void ensurePanel();
  void placePanel();

  CaptureEditor* editor_;
  TextRecognizer* recognizer_;
  QPointer<TextPanel> panel_;
  int request_ = 0;
  // What the text was read from.
  CaptureEditor::ContentKey read_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_CAPTURETEXTREADER_H
