#ifndef SHOTENGINE_MAGNIFIER_H
#define SHOTENGINE_MAGNIFIER_H

#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QSizeF>

#include "editor/colourreadout.h"

class QPainter;

namespace shotengine {

// The loupe that follows the pointer while a region is chosen: the pixels around the pointer
// enlarged, a crosshair on the pixel under it, its position, a swatch and the colour's text in the
// readout's format.
namespace magnifier {

// The loupe's size in logical pixels; placement::magnifier() says where it goes.
QSizeF size();

// The colour the loupe reads at `pixel`: black outside the picture.
QColor colourAt(const QImage& picture, const QPoint& pixel);

// Paints the loupe into `box` (logical coordinates of the painter) for the picture pixel `pixel`.
void paint(QPainter& painter,
           const QRectF& box,
           const QImage& picture,
           const QPoint& pixel,
           const ColourReadout& readout);

}  // namespace magnifier
}  // namespace shotengine

#endif  // SHOTENGINE_MAGNIFIER_H
