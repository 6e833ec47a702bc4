/*
 * Declines every picture, so writeImage encodes its PNGs through QImageWriter instead.
 */
#include "core/deflatepng.h"

namespace shotengine {

std::optional<QByteArray> deflatePng(const QImage&) {
  return std::nullopt;
}

}  // namespace shotengine
