#ifndef SHOTENGINE_COLOURCHOOSER_H
#define SHOTENGINE_COLOURCHOOSER_H

#include <QColor>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shotengine {

// The panel behind the second row's "more colours": a chip of the colour, its hex field, a
// button that takes a colour from the picture and OK. A text that is no "#RRGGBB" is refused:
// OK and Enter then keep the panel open, frame the field red and say what is wanted. While it is
// open it takes every key, so Enter and Esc act on it and never on the capture; Esc closes it.
class ColourChooser : public QWidget {
  Q_OBJECT

 public:
  explicit ColourChooser(QWidget* parent);

  // Shows the panel with `current` in its field, the keyboard in the field.
  void open(const QColor& current);

 signals:
  void chosen(const QColor& colour);
  // The pick button: the panel has hidden, the next click on the picture takes the colour.
  void pickRequested();
  // Esc: the panel has hidden without a colour.
  void closed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void retranslate();
  // Takes the field's colour, or refuses its text.
  void accept();
  // The chip and the field's frame follow the text; `refused` shows the message.
  void showText(bool refused);
  // Hides the panel and gives the keyboard back to the window.
  void dismiss();

  QWidget* chip_;
  QLineEdit* field_;
  QPushButton* pick_;
  QPushButton* ok_;
  QLabel* message_;
  QColor shown_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_COLOURCHOOSER_H
