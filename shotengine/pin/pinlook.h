#ifndef SHOTENGINE_PINLOOK_H
#define SHOTENGINE_PINLOOK_H

#include <QColor>

// What the pinned windows share: their colours and what the window system offers.
namespace shotengine::pinlook {

// The accent of the capture icons (pin_soild.svg), used for the border of a pinned picture.
inline const QColor kAccent{0x2b, 0x7b, 0xf6};

// True where top-level windows can have translucent pixels: platforms that always composite.
// Elsewhere (X11, which may run without a compositing manager) decorations stay opaque and take
// their shape from a window mask.
bool translucentWindows();

}  // namespace shotengine::pinlook

#endif  // SHOTENGINE_PINLOOK_H
