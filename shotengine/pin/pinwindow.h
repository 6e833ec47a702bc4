#ifndef SHOTENGINE_PINWINDOW_H
#define SHOTENGINE_PINWINDOW_H

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

namespace shotengine {

class HintBubble;
class PinFrame;
class PinMenu;

// A picture kept on top of the screen. Frameless and always on top; the window is exactly the
// picture, shown at its device resolution at 100 %. Dragging moves it, the wheel zooms around the
// pointer, Ctrl+wheel fades it, a double-click closes it; its context menu offers the same and
// Copy, Save as, Close and Close all. It deletes itself when closed.
class PinWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMinZoom = 10;
  static constexpr int kMaxZoom = 500;
  static constexpr int kMinOpacity = 20;
  static constexpr int kStep = 10;

  // picture holds device pixels; position is where its top-left corner goes (global, logical).
  // Only the window's pixmap keeps the pixels.
  PinWindow(QImage picture, const QPoint& position);

  int zoomPercent() const;
  int opacityPercent() const;

  // Zooms so that the picture's point under anchor (window coordinates) stays where it is.
  void zoomTo(int percent, const QPointF& anchor);
  void setOpacityPercent(int percent);
  // Puts the picture (device pixels) on the clipboard, which the application keeps after the
  // window has gone.
  void copyPicture();
  // Asks for a file name and writes the picture (device pixels) there.
  void saveAs();
  // Shows a hint that pictures can be pinned, for a few seconds.
  void showGuide();

  PinMenu* contextMenu() const;
  HintBubble* hintBubble() const;

 signals:
  void closeAllRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QSize sizeAt(int percent) const;
  void useScreenRatio();
  // Moves and sizes the window and its frame to rect (global, logical) and keeps it as the place.
  void placeAt(const QRect& rect);
  void showValue(int percent, const char* tipKey);
  void writePicture(const QString& path);
  void retranslate();

  QPixmap pixmap;
  // Where the window is: the place it was given, then where its drags and zooms put it (global,
  // logical). Qt's own geometry() is not used for it: under a reparenting window manager Qt reads
  // the window's position back from the server while the manager may still be placing its frame
  // (at the screen's corner), and keeps that reading until the window moves again.
  QRect place;
  int zoom = 100;
  int opacity = 100;
  int wheelRest = 0;
  QPoint dragOffset;
  bool dragging = false;
  PinFrame* frame;
  HintBubble* hint;
  PinMenu* menu;
};

}  // namespace shotengine

#endif  // SHOTENGINE_PINWINDOW_H
