#ifndef SHOTENGINE_PINGUIDE_H
#define SHOTENGINE_PINGUIDE_H

#include <QPoint>
#include <QRect>
#include <QSize>

#include "core/desktoplayout.h"

namespace shotengine {

// The side of the editor's pin button on which the messenger's guide bubble fits: the direction
// that the engine's PinToScreenGuide signal carries.
enum class GuideSide : unsigned int { Below = 0, Above = 1, Right = 2, Left = 3 };

// The room a guide bubble needs beside the button (logical pixels), and half the button's extent.
inline constexpr QSize kGuideBubble{260, 90};
inline constexpr int kGuideButtonHalf = 16;

// The first side, in the order below, above, right, left, where a bubble of the given size fits
// between the button (centred at button) and the edge of the screen area; below when none does.
GuideSide guideSide(const QPoint& button, const QRect& area, const QSize& bubble = kGuideBubble);

// Where a capture of desktopRect (device pixels of the native virtual desktop) goes as a pinned
// window: its top-left corner in Qt's global, logical coordinates.
QPoint pinPlace(const DesktopLayout& layout, const QRect& desktopRect);

}  // namespace shotengine

#endif  // SHOTENGINE_PINGUIDE_H
