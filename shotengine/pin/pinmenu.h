#ifndef SHOTENGINE_PINMENU_H
#define SHOTENGINE_PINMENU_H

#include <QMenu>

class QAction;
class QActionGroup;

namespace shotengine {

// The context menu of a pinned window: Zoom and Opacity with their steps, Copy, Save as, Close
// and Close all. Its texts follow language changes at once, also while it is open.
class PinMenu : public QMenu {
  Q_OBJECT

 public:
  explicit PinMenu(QWidget* parent);

  // Ticks the steps that equal the window's current values.
  void showValues(int zoomPercent, int opacityPercent);

  QAction* zoomAction() const;
  QAction* opacityAction() const;
  QAction* copyAction() const;
  QAction* saveAsAction() const;
  QAction* closeAction() const;
  QAction* closeAllAction() const;

 signals:
  void zoomChosen(int percent);
  void opacityChosen(int percent);

 private:
  QMenu* addSteps(const QList<int>& steps, QActionGroup*& group, void (PinMenu::*chosen)(int));
  void retranslate();

  QMenu* zoomMenu;
  QMenu* opacityMenu;
  QActionGroup* zoomSteps = nullptr;
  QActionGroup* opacitySteps = nullptr;
  QAction* copy;
  QAction* saveAs;
  QAction* closeOne;
  QAction* closeAll;
};

}  // namespace shotengine

#endif  // SHOTENGINE_PINMENU_H
