#ifndef SHOTENGINE_EDITORVIEW_H
#define SHOTENGINE_EDITORVIEW_H

#include <QRegion>
#include <QWidget>

#include <optional>

namespace shotengine {

class EditorViewSource;

// The editor's window on one screen: frameless, top-most, covering the screen. It paints its part
// of the frozen picture (dimmed outside the selection, the marks inside it) at device resolution,
// and the selection's frame, handles, size label and the magnifier at its screen's ratio, all as
// `editor` gives them. Input goes out through its signals, in picture coordinates.
class EditorView : public QWidget {
  Q_OBJECT

 public:
  EditorView(const EditorViewSource* editor, int screen);

  qreal ratio() const;
  // The part of the window that its screen shows, in whole logical pixels; what is placed in the
  // window stays within it. The window itself may reach a fraction of a logical pixel further
  // (DesktopLayout::coveringGeometry()), which the screen does not show.
  QRect screenArea() const;
  // A point of this window in the picture, and a picture rectangle in this window.
  QPointF toPicture(const QPointF& local) const;
  QRectF toLocal(const QRectF& picture) const;
  // The size label of the shown selection in this window; empty when there is none or when the
  // window of another screen draws it: the label shows once, on the screen that holds the
  // selection's top-left corner (the nearest one when no screen shows that pixel).
  QRect sizeLabelRect() const;
  // Repaints what changed since the last call: the decorations around the selection and the
  // magnifier, at their old and their new places, and the old and the new selection whole.
  // With `marksChanged` (picture pixels) only a pointer move happened: the selection's inside
  // is repainted only there and where the selection grew or shrank, so a drag over a large
  // selection does not repaint all of it on every move.
  void refresh(std::optional<QRect> marksChanged = std::nullopt);

 signals:
  void pressed(QMouseEvent* event, const QPointF& point);
  void moved(QMouseEvent* event, const QPointF& point);
  void released(const QPointF& point);
  // Qt reports the second press of a double-click only as this.
  void doubleClicked(QMouseEvent* event, const QPointF& point);
  void wheelTurned(QWheelEvent* event);
  void keyPressed(QKeyEvent* event);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The device pixel under the pointer of a mouse event, in the picture.
  QPointF pointerInPicture(const QMouseEvent* event) const;
  QRect localRect(const QRect& picture) const;
  // The part of the shown selection that the picture's view shows.
  QRect visibleSelection() const;
  // The screen holding a picture point, or the nearest one.
  int screenOf(const QPoint& picture) const;
  void paintPicture(QPainter& painter, const QRegion& exposed);
  void paintSelectionFrame(QPainter& painter, const QRectF& selection);
  void paintSizeLabel(QPainter& painter, const QRect& label);
  // The selection's size in device pixels, on its label.
  QString sizeText() const;
  QFont labelFont() const;
  // The magnifier's place while it shows in this window: on the screen of the pixel it enlarges,
  // clear of the size label there.
  std::optional<QRectF> magnifierRect() const;
  QRegion decorations() const;

  const EditorViewSource* editor_;
  int screen_;
  QRegion painted_;
  // The selection as last repainted, so the next refresh knows where the dimming changed.
  QRect paintedSelection_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_EDITORVIEW_H
