#ifndef SHOTENGINE_EDITORVIEWSOURCE_H
#define SHOTENGINE_EDITORVIEWSOURCE_H

#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <optional>

class QPainter;

namespace shotengine {

class ColourReadout;
class FrozenDesktop;

// What an editor's window reads to paint, all in device pixels of the frozen picture.
class EditorViewSource {
 public:
  // How the picture lies on the screens: the picture's pixel at pixel p of the layout is
  // p + shift, and only `shown` (picture pixels) shows; the rest of the screens show a plain
  // backdrop. A frozen desktop shows whole and unshifted; a taller picture scrolls.
  struct PictureView {
    QPoint shift;
    QRect shown;
  };

  virtual const FrozenDesktop& desktop() const = 0;
  virtual PictureView pictureView() const = 0;
  // The region shown undimmed with its frame and size: the selection, or before there is one the
  // rectangle a click would pick under the pointer.
  virtual QRect shownSelection() const = 0;
  // The centres of the handles to draw; empty while none show.
  virtual QList<QPoint> handleCentres() const = 0;
  // The pixel the magnifier enlarges, while it shows.
  virtual std::optional<QPoint> magnifiedPixel() const = 0;
  // The toolbar (its panels with their shadow) in the window of `screen`, logical; empty while it
  // is hidden or in another window.
  virtual QRect toolbarIn(int screen) const = 0;
  // How the magnifier writes the pixel's colour.
  virtual const ColourReadout& colourReadout() const = 0;
  // The marks, including the one being drawn, where they touch `exposed` (picture pixels).
  virtual void paintMarks(QPainter& painter, const QRegion& exposed) const = 0;

 protected:
  ~EditorViewSource() = default;
};

}  // namespace shotengine

#endif  // SHOTENGINE_EDITORVIEWSOURCE_H
