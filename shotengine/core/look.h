#ifndef SHOTENGINE_LOOK_H
#define SHOTENGINE_LOOK_H

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

// What the engine's widgets share in how they look: colours, corner radii and text sizes.
namespace shotengine::look {

// The accent of the capture icons: the selection's frame and handles, a chosen tool, the wheel
// guide and the border of a pinned picture.
inline const QColor kAccent{0x2b, 0x7b, 0xf6};
// Panels that hold controls: the toolbar's rows and the text panel.
inline const QColor kPanel{32, 34, 40};
// Small read-outs drawn over the picture: the size label and the magnifier.
inline const QColor kReadout{24, 26, 31};
// Text on a dark or accent face that is not its title.
inline const QColor kSoftText{255, 255, 255, 220};

constexpr int kPanelRadius = 8;
// A button's face, the magnifier, a hint bubble.
constexpr int kFaceRadius = 6;
// The size label, a colour chip, the text panel's text box.
constexpr int kChipRadius = 4;

// Pixel sizes of text: every label, tip and read-out, and a title above them.
constexpr int kTextPixels = 12;
constexpr int kTitlePixels = 14;

// The handles that resize the selection and a chosen mark, in logical pixels.
constexpr qreal kHandleRadius = 4;

QColor withAlpha(QColor colour, int alpha);
// A handle: an accent dot in a white ring, centred at `centre`; `scale` is the painter's units
// per logical pixel.
void paintHandle(QPainter& painter, const QPointF& centre, qreal scale);
// The application's font at a pixel size.
QFont font(int pixels, bool bold = false);
// A colour as style sheets write it: "rgba(r, g, b, a)".
QString css(const QColor& colour);

}  // namespace shotengine::look

#endif  // SHOTENGINE_LOOK_H
