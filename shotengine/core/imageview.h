#ifndef SHOTENGINE_IMAGEVIEW_H
#define SHOTENGINE_IMAGEVIEW_H

#include <QImage>
#include <QRect>

namespace shotengine {

// The part `rect` of `image` without copying its pixels. The view holds on to `image`'s pixels,
// so it stays valid on its own; painting on it copies it first, so `image` never changes. Formats
// with a colour table or pixels smaller than a byte, and a `rect` reaching outside `image` (filled
// as QImage::copy() fills it), are copied.
QImage viewOf(const QImage& image, const QRect& rect);

}  // namespace shotengine

#endif  // SHOTENGINE_IMAGEVIEW_H
