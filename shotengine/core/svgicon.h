#ifndef SHOTENGINE_SVGICON_H
#define SHOTENGINE_SVGICON_H

#include <QPixmap>
#include <QSize>
#include <QString>

namespace shotengine {

// The SVG at `path` (the host's images, or the engine's own under ":/shotengine/") drawn for
// `logicalSize` at device pixel ratio `ratio`: rendered from the vector at the device size, so it
// stays sharp on every screen.
QPixmap svgIcon(const QString& path, const QSize& logicalSize, qreal ratio);

}  // namespace shotengine

#endif  // SHOTENGINE_SVGICON_H
