#ifndef SHOTENGINE_HINTBUBBLE_H
#define SHOTENGINE_HINTBUBBLE_H

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace shotengine {

// A short message beside a pinned window: an optional value in large type ("150%") over tips
// from the translation table, one a line. It never takes the pointer or the keyboard, hides itself
// after a while and follows language changes while it is shown.
class HintBubble : public QWidget {
  Q_OBJECT

 public:
  struct Hint {
    QString value;
    QList<const char*> tipKeys;
    bool pinIcon = false;
    int durationMs = 1500;
  };

  explicit HintBubble(QWidget* owner);

  // Shows the hint below anchor (global, logical), or above it where the screen ends.
  void showHint(const Hint& hint, const QRect& anchor);
  QString valueText() const;
  QString tipText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QStringList tips() const;
  void relayout();

  Hint current;
  QRect anchor;
  QPixmap icon;
  QRect iconRect;
  QRect valueRect;
  QList<QRect> tipRects;
  QTimer hideTimer;
};

}  // namespace shotengine

#endif  // SHOTENGINE_HINTBUBBLE_H
