/*
 * Paints a synthetic screen in layers, back to front: gradient, photo blobs, three windows, task
 * bar. One random generator passes through the blobs and then each window, so an extra draw
 * anywhere changes everything painted after it. The windows also inherit the painter's font and
 * clip state, which must be set before them.
 */
#include "shotengine/desktop_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

namespace bench {

namespace {

// Takes one random number per icon, then one per text line, so the frame's height decides how far
// the shared sequence advances.
void paintWindow(QPainter& painter, const QRect& frame, QRandomGenerator& random) {
  painter.fillRect(frame, QColor(0xfa, 0xfa, 0xfa));
  painter.fillRect(QRect(frame.topLeft(), QSize(frame.width(), 32)), QColor(0x2b, 0x57, 0x9a));
  painter.setPen(Qt::white);
  painter.drawText(frame.topLeft() + QPoint(12, 22), QStringLiteral("Messenger - chat window"));
  // A column of icons, then lines of text of varying length.
  for (int y = frame.top() + 48; y + 40 < frame.bottom(); y += 56) {
    const QColor icon = QColor::fromHsv(int(random.bounded(360)), 160, 220);
    painter.setBrush(icon);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRect(frame.left() + 12, y, 40, 40), 8, 8);
  }
  painter.setPen(QColor(0x20, 0x20, 0x20));
  const QString words = QStringLiteral(
      "The quick brown fox jumps over the lazy dog while the screenshot editor freezes the "
      "desktop, selects a region and marks it up with arrows and text 0123456789");
  for (int y = frame.top() + 60; y + 8 < frame.bottom(); y += 22) {
    // Gives 20 to words.size() - 1 characters, so the full text is never drawn.
    const int length = 20 + int(random.bounded(words.size() - 20));
    painter.drawText(QPoint(frame.left() + 66, y), words.left(length));
  }
}

}  // namespace

QImage desktopPicture(const QSize& size) {
  QImage picture(size, QImage::Format_RGB32);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient wallpaper(0, 0, size.width(), size.height());
  wallpaper.setColorAt(0, QColor(0x1d, 0x3b, 0x5c));
  wallpaper.setColorAt(1, QColor(0x6a, 0x9f, 0xb5));
  // Covers every pixel, which a newly made QImage leaves uninitialized.
  painter.fillRect(picture.rect(), wallpaper);

  QRandomGenerator random(2024);
  // A "photo": overlapping soft colour blobs.
  const QRect photo(size.width() / 2, size.height() / 8, size.width() * 2 / 5, size.height() / 3);
  for (int i = 0; i < 40; ++i) {
    const QPointF centre(photo.left() + random.bounded(photo.width()),
                         photo.top() + random.bounded(photo.height()));
    QRadialGradient blob(centre, 30 + random.bounded(120));
    blob.setColorAt(0, QColor::fromHsv(int(random.bounded(360)), 200, 240, 200));
    // Beyond its radius the gradient stays transparent, so filling the whole photo area adds just
    // this blob.
    blob.setColorAt(1, Qt::transparent);
    painter.setClipRect(photo);
    painter.fillRect(photo, blob);
  }
  // Without this the windows would be clipped to the photo.
  painter.setClipping(false);

  QFont font = painter.font();
  font.setPixelSize(15);
  painter.setFont(font);
  const int columns = 3;
  const int width = size.width() / columns;
  for (int i = 0; i < columns; ++i) {
    // At 1920x1080 the frames are 600 wide at x 20, 660 and 1300, with tops at 540, 500 and 460;
    // the intersection below cuts the first from 540 to 492 high, above the task bar.
    const QRect frame(i * width + 20, size.height() / 2 - 40 * i, width - 40, size.height() / 2);
    paintWindow(painter, frame.intersected(picture.rect().adjusted(0, 0, 0, -48)), random);
  }
  // A task bar.
  painter.fillRect(QRect(0, size.height() - 48, size.width(), 48), QColor(0x20, 0x22, 0x28));
  return picture;
}

}  // namespace bench
