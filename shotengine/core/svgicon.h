#ifndef SHOTENGINE_SVGICON_H
#define SHOTENGINE_SVGICON_H

#include <QByteArray>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace shotengine {

// The SVG at `path` drawn for `logicalSize` at device pixel ratio `ratio`: rendered from the
// vector at the device size, so it stays sharp on every screen.
QPixmap svgIcon(const QString& path, const QSize& logicalSize, qreal ratio);
// The same for an SVG given as its contents.
QPixmap svgIcon(const QByteArray& svg, const QSize& logicalSize, qreal ratio);

}  // namespace shotengine

#endif  // SHOTENGINE_SVGICON_H
