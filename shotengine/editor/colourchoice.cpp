/*
 * Stateless helpers that work from their arguments alone; text, pixels or colours they do not take
 * yield nullopt or the list unchanged.
 */
#include "editor/colourchoice.h"

#include <QRegularExpression>

namespace shotengine::colourchoice {

std::optional<QColor> parseHex(const QString& text) {
  static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
  const QRegularExpressionMatch match = hex.match(text.trimmed());
  if (!match.hasMatch()) {
    return std::nullopt;
  }
  // The six digits set no alpha bits, but this QColor constructor ignores alpha and gives an
  // opaque colour: "F5222D" becomes 245, 34, 45.
  return QColor(QRgb(match.captured(1).toUInt(nullptr, 16)));
}

std::optional<QColor> pickAt(const QImage& picture, const QPoint& pixel) {
  if (!picture.rect().contains(pixel)) {
    return std::nullopt;
  }
  const QRgb rgb = picture.pixel(pixel);
  if (qAlpha(rgb) == 0) {
    return std::nullopt;
  }
  return QColor(qRgb(qRed(rgb), qGreen(rgb), qBlue(rgb)));
}

QList<QColor> recentAfter(const QList<QColor>& recent,
                          const QColor& chosen,
                          const QList<QColor>& fixed) {
  if (!chosen.isValid() || fixed.contains(chosen)) {
    return recent;
  }
  QList<QColor> after{chosen};
  for (const QColor& colour : recent) {
    // Skipping `chosen` keeps it single: from A, B, C, D, choosing C gives C, A, B, D, and
    // choosing E gives E, A, B, C.
    if (colour != chosen && after.size() < kRecentLimit) {
      after << colour;
    }
  }
  return after;
}

QRect chooserPlace(const QRect& toolbar, const QRect& row, const QRect& area, const QSize& size) {
  const int below = toolbar.bottom() + 1;
  // When the panel fits neither below nor above, it starts below and the qBound at the end lifts
  // it into the area, over the toolbar if need be.
  const int top =
      below + size.height() <= area.bottom() + 1 || toolbar.top() - size.height() < area.top()
          ? below
          : toolbar.top() - size.height();
  const int left =
      qBound(area.left(), row.right() + 1 - size.width(), area.right() + 1 - size.width());
  return QRect(QPoint(left, qBound(area.top(), top, area.bottom() + 1 - size.height())), size);
}

}  // namespace shotengine::colourchoice
