#ifndef SHOTENGINE_DEFLATEPNG_H
#define SHOTENGINE_DEFLATEPNG_H

#include <QByteArray>
#include <QImage>

#include <optional>

namespace shotengine {

// The engine's own PNG writer for the pictures it takes (32 bits a pixel, with or without
// alpha): each row filtered by the filter that leaves the smallest differences, the whole
// compressed with libdeflate at a level chosen by how busy the picture is, which writes files no
// larger than zlib's default level does, faster than zlib's fastest. A standard PNG (8 bits a
// channel, RGB, or RGBA when the picture has an alpha channel, its pixels not premultiplied; the
// picture's resolution in a pHYs chunk), decoded by any reader to the picture's pixels.
// Nothing when this build has no such writer (Windows, where libdeflate is not at hand) or the
// picture is in another format; the caller then writes with Qt's own PNG writer.
std::optional<QByteArray> deflatePng(const QImage& image);

}  // namespace shotengine

#endif  // SHOTENGINE_DEFLATEPNG_H
