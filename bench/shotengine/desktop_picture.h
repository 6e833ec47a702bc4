#ifndef BENCH_SHOTENGINE_DESKTOP_PICTURE_H
#define BENCH_SHOTENGINE_DESKTOP_PICTURE_H

#include <QImage>
#include <QSize>

namespace bench {

// A picture that compresses like a real desktop: a wallpaper gradient, windows with title bars,
// lines of text, toolbar icons and a photo-like area, always the same for the same size.
QImage desktopPicture(const QSize& size);

}  // namespace bench

#endif  // BENCH_SHOTENGINE_DESKTOP_PICTURE_H
