#ifndef SHOTENGINE_LONGCAPTUREPANEL_H
#define SHOTENGINE_LONGCAPTUREPANEL_H

#include <QFrame>
#include <QImage>

#include "longshot/longcapturemodes.h"

class QLabel;
class QPushButton;

namespace shotengine {

// The small window beside the region of a long capture: the stitched picture so far, scaled
// down, its size in pixels, what the last frame did, automatic scrolling, Cancel, Edit and Done.
// It holds the keyboard (Enter, Esc, E) while the pointer scrolls the window under the region; its
// buttons never take the focus.
class LongCapturePanel : public QFrame {
  Q_OBJECT

 public:
  LongCapturePanel();

  // The preview's largest size, logical pixels.
  static QSize previewBound();

  void showPicture(const QImage& preview, const QSize& size);
  void showNotice(LongCaptureModes::Notice notice, int maximumHeight);
  // Whether the automatic scrolling button can be pressed.
  void setAutoScrollOffered(bool offered);

 signals:
  void commandChosen(shotengine::LongCaptureModes::Command command);
  void autoScrollChosen();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void retranslate();

  QLabel* preview_;
  QLabel* size_;
  QLabel* notice_;
  QPushButton* autoScroll_;
  QPushButton* cancel_;
  QPushButton* edit_;
  QPushButton* done_;
  QSize pictureSize_{0, 0};
  LongCaptureModes::Notice shownNotice_ = LongCaptureModes::ScrollHint;
  int maximumHeight_ = 0;
};

}  // namespace shotengine

#endif  // SHOTENGINE_LONGCAPTUREPANEL_H
