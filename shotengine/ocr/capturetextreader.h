#ifndef SHOTENGINE_CAPTURETEXTREADER_H
#define SHOTENGINE_CAPTURETEXTREADER_H

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include "editor/captureeditor.h"
#include "ocr/textpanel.h"
#include "ocr/textrecognition.h"

namespace shotengine {

class TextRecognizer;

// Text from a capture in the editor: the to-text command reads the selection as the user sees
// it (marks included) with the process's recogniser, while a panel beside the selection shows
// that it is working and then the text. Esc closes the panel before it reaches the editor. The
// text, as the user left it in the panel, goes into the Done's extra object as "text", but only
// when the selection and its marks are still those it was read from.
class CaptureTextReader : public QObject {
  Q_OBJECT

 public:
  CaptureTextReader(CaptureEditor* editor, TextRecognizer* recognizer);
  ~CaptureTextReader() override;

  // The open panel, or null.
  TextPanel* panel() const { return panel_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void read();
  void show(int id, const TextRecognition& result);
  void closePanel();
  void ensurePanel();
  void placePanel();
  QJsonObject extra() const;

  CaptureEditor* editor_;
  TextRecognizer* recognizer_;
  QPointer<TextPanel> panel_;
  int request_ = 0;
  // What the text was read from.
  CaptureEditor::ContentKey read_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_CAPTURETEXTREADER_H
