#include "frozendesktop.h"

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
    const QImage shot = screen->grabWindow(0).toImage();
    if (shot.isNull()) {
      return {};
    }
    shots << shot;
  }
  if (shots.size() == 1 && shots.first().size() == layout.pictureSize()) {
    // One screen's grab is the picture as it stands: no second picture of the screen's size.
    QImage picture = shots.takeFirst().convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(1);
    return FrozenDesktop(std::move(picture), layout);
  }
  QImage picture(layout.pictureSize(), QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  for (int i = 0; i < shots.size(); ++i) {
    // The grab carries the screen's ratio; drawn without it, one grabbed pixel is one pixel here.
    QImage shot = shots.at(i);
    shot.setDevicePixelRatio(1);
    painter.drawImage(layout.deviceRect(i).topLeft(), shot);
  }
  painter.end();
  return FrozenDesktop(std::move(picture), layout);
}

}  // namespace shotengine
