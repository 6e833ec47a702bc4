/*
 * Paints an enlarged patch of the picture around one pixel, with a crosshair, and below it the
 * pixel's position, a swatch and its colour as text. size() gives the box to reserve, 120 by 128
 * logical pixels; paint() takes the placed box and lays everything out from its corner, so the two
 * must share the same constants.
 */
#include "editor/magnifier.h"

#include <QPainter>
#include <QPainterPath>

#include "core/look.h"

namespace shotengine {
namespace magnifier {
namespace {

constexpr int kColumns = 15;  // odd, so one pixel is the centre
constexpr int kRows = 11;
constexpr qreal kZoom = 8;  // logical pixels per picture pixel
constexpr qreal kTextHeight = 40;

const QColor kPanel = look::withAlpha(look::kReadout, 230);
const QColor kCross = look::withAlpha(look::kAccent, 160);

QRectF zoomArea(const QRectF& box) {
  return QRectF(box.left(), box.top(), kColumns * kZoom, kRows * kZoom);
}

}  // namespace

QSizeF size() {
  return QSizeF(kColumns * kZoom, kRows * kZoom + kTextHeight);
}

// Black outside the picture, matching the ground that paint() lays under the enlarged patch.
QColor colourAt(const QImage& picture, const QPoint& pixel) {
  return picture.rect().contains(pixel) ? picture.pixelColor(pixel) : QColor(Qt::black);
}

void paint(QPainter& painter,
           const QRectF& box,
           const QImage& picture,
           const QPoint& pixel,
           const ColourReadout& readout) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath outline;
  outline.addRoundedRect(box, look::kFaceRadius, look::kFaceRadius);
  painter.fillPath(outline, kPanel);

  const QRectF zoom = zoomArea(box);
  painter.save();
  painter.setClipPath(outline);
  // Without smoothing each picture pixel stays a hard-edged block.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.fillRect(zoom, Qt::black);
  // Near an edge only the part inside the picture is drawn, moved so the pixel stays centred. For
  // pixel (3, 2) the source starts at (-4, -3), so the image is drawn (32, 24) into the zoom area.
  const QRect source(pixel.x() - kColumns / 2, pixel.y() - kRows / 2, kColumns, kRows);
  const QRect inside = source.intersected(picture.rect());
  const QPointF offset = QPointF(inside.topLeft() - source.topLeft()) * kZoom;
  painter.drawImage(QRectF(zoom.topLeft() + offset, QSizeF(inside.size()) * kZoom), picture,
                    inside);
  // The crosshair: a band through the centre pixel, and that pixel framed.
  const QRectF centre(zoom.left() + (kColumns / 2) * kZoom, zoom.top() + (kRows / 2) * kZoom, kZoom,
                      kZoom);
  // Both translucent bands cover the centre block, which is tinted twice.
  painter.fillRect(QRectF(zoom.left(), centre.top(), zoom.width(), kZoom), kCross);
  painter.fillRect(QRectF(centre.left(), zoom.top(), kZoom, zoom.height()), kCross);
  painter.setPen(QPen(Qt::white, 1));
  // Inset by half the pen's width, so the line stays within the block.
  painter.drawRect(centre.adjusted(0.5, 0.5, -0.5, -0.5));
  painter.restore();

  const QColor colour = colourAt(picture, pixel);
  // One rectangle serves both lines of text: the position sits at its top, the colour at its
  // bottom.
  const QRectF text(box.left() + 8, zoom.bottom() + 2, box.width() - 16, kTextHeight - 4);
  QFont font = painter.font();
  font.setPixelSize(look::kTextPixels);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("(%1, %2)").arg(pixel.x()).arg(pixel.y()));
  const QRectF swatch(text.right() - 12, text.top() + 2, 12, 12);
  painter.fillRect(swatch, colour);
  painter.setPen(QPen(QColor(255, 255, 255, 140), 1));
  painter.drawRect(swatch.adjusted(0.5, 0.5, -0.5, -0.5));
  painter.setPen(Qt::white);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom, readout.text(colour));
  painter.restore();
}

}  // namespace magnifier
}  // namespace shotengine
