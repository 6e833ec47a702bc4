#ifndef SHOTENGINE_PINFRAME_H
#define SHOTENGINE_PINFRAME_H

#include <QRect>
#include <QWidget>

namespace shotengine {

// The decoration of a pinned picture: a thin accent border right outside the picture's edge and,
// where windows can be translucent, a soft shadow around it. A window of its own that never covers
// the picture and lets the pointer through, so the pinned window itself shows the picture and
// nothing else, at exactly the picture's size.
class PinFrame : public QWidget {
  Q_OBJECT

 public:
  explicit PinFrame(QWidget* owner);

  // Places the frame around picture (global, logical).
  void surround(const QRect& picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int margin() const;
};

}  // namespace shotengine

#endif  // SHOTENGINE_PINFRAME_H
