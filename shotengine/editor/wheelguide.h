#ifndef SHOTENGINE_WHEELGUIDE_H
#define SHOTENGINE_WHEELGUIDE_H

#include <QWidget>

class QLabel;
class QPushButton;

namespace shotengine {

// The bubble that tells a new user about the mouse wheel, closed by its "Got it". It takes no
// keyboard focus, and its body lets the pointer through, so drawing goes on beneath it.
class WheelGuide : public QWidget {
  Q_OBJECT

 public:
  explicit WheelGuide(QWidget* parent);

  // True once a guide has been shown in this process; it shows once per process.
  static bool wasShown();
  // Shows the guide and records that the process has seen it.
  void present();

 signals:
  void closed();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void retranslate();

  QLabel* title_;
  QLabel* body_;
  QPushButton* gotIt_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_WHEELGUIDE_H
