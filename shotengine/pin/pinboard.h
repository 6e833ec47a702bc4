#ifndef SHOTENGINE_PINBOARD_H
#define SHOTENGINE_PINBOARD_H

#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>

namespace shotengine {

class PinWindow;

// Owns every pinned window of the process: opens them, closes them all on request (a window's
// "Close all", or the application quitting) and shows the pinning guide with the first one.
class PinBoard : public QObject {
  Q_OBJECT

 public:
  explicit PinBoard(QObject* parent = nullptr);
  ~PinBoard() override;

  // Opens a window showing picture (device pixels) at 100 % with its top-left corner at
  // position (global, logical).
  PinWindow* pin(QImage picture, const QPoint& position);
  QList<PinWindow*> windows() const;
  void closeAll();

 private:
  void forget(QObject* window);
  void destroyAll();

  QList<PinWindow*> open;
  bool guideShown = false;
};

}  // namespace shotengine

#endif  // SHOTENGINE_PINBOARD_H
