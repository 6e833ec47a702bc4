/*
 * Formats a colour as upper-case hex or as three decimal channels, leaving alpha out of both.
 */
#include "editor/colourreadout.h"

namespace shotengine {

QString ColourReadout::text(const QColor& colour, Format format) {
  if (format == Hex) {
    return colour.name(QColor::HexRgb).toUpper();
  }
  return QStringLiteral("%1, %2, %3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

}  // namespace shotengine
