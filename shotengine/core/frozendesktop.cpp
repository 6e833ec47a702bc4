#include "core/frozendesktop.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <utility>

namespace shotengine {

FrozenDesktop::FrozenDesktop(QImage picture, DesktopLayout layout)
    : picture_(std::move(picture)), layout_(std::move(layout)) {}

FrozenDesktop FrozenDesktop::grab() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  const DesktopLayout layout = DesktopLayout::current();
  if (screens.isEmpty() || layout.pictureSize().isEmpty()) {
    return {};
  }
  // Every screen is grabbed before anything is drawn, so the picture shows one moment.
  QList<QImage> shots;
  for (QScreen* screen : screens) {
    QImage shot = screen->grabWindow(0).toImage();
    if (shot.isNull()) {
      return {};
    }
    // The grab carries the screen's ratio; without it, one grabbed pixel is one picture pixel.
    shot.setDevicePixelRatio(1);
    shots << shot;
  }
  if (shots.size() == 1 && shots.first().size() == layout.pictureSize()) {
    // One screen's grab is the picture as it stands: no second picture of the screen's size.
    return FrozenDesktop(shots.takeFirst().convertToFormat(QImage::Format_RGB32), layout);
  }
  // What no screen shows is transparent; without such parts the picture needs no alpha.
  const bool covered = layout.coversPicture();
  QImage picture(layout.pictureSize(),
                 covered ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (int i = 0; i < shots.size(); ++i) {
    const QRect place = layout.deviceRect(i);
    // A grab is the screen's device rectangle; should it differ, the screen's place still holds.
    painter.setClipRect(place);
    painter.drawImage(place.topLeft(), shots.at(i));
  }
  painter.end();
  return FrozenDesktop(std::move(picture), layout);
}

}  // namespace shotengine
