#ifndef SHOTENGINE_TEXTPANEL_H
#define SHOTENGINE_TEXTPANEL_H

#include <QFrame>

#include "ocr/textrecognition.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace shotengine {

// The panel beside the selection that shows the text read from it: first a working indicator,
// then the text (selectable and editable) with a copy button, or the reason there is none. Its
// close button and Esc ask to close it. Pointer input on it never reaches the editor below.
class TextPanel : public QFrame {
  Q_OBJECT

 public:
  explicit TextPanel(QWidget* parent);

  void showWorking();
  void showResult(const TextRecognition& result);
  bool isWorking() const;
  // True once text was read (possibly none), false while working or after a failure.
  bool showsText() const;
  // The text as the user left it; empty while working or when nothing could be read.
  QString text() const;

 signals:
  void closeRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void copy();
  void retranslate();

  QLabel* status_;
  QProgressBar* busy_;
  QLabel* notice_;
  QPlainTextEdit* edit_;
  QPushButton* copy_;
  QToolButton* close_;
  TextRecognition result_;
  bool working_ = false;
};

}  // namespace shotengine

#endif  // SHOTENGINE_TEXTPANEL_H
