#ifndef SHOTENGINE_COLOURCHOICE_H
#define SHOTENGINE_COLOURCHOICE_H

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// What the colour chooser decides: the colour a typed text names, the colour a pick in the frozen
// picture takes, and the recent colours that the toolbar's second row keeps beside its own.
namespace shotengine::colourchoice {

// How many chosen colours the row keeps.
constexpr int kRecentLimit = 4;

// The colour of a text "#RRGGBB" (either case; the '#' may be left out, spaces around are
// ignored); nothing for any other text.
std::optional<QColor> parseHex(const QString& text);

// The colour a pick at `pixel` takes from the frozen picture, opaque; nothing where the picture
// has no pixel: outside it, or where no screen shows (transparent there).
std::optional<QColor> pickAt(const QImage& picture, const QPoint& pixel);

// The recent colours, newest first, after `chosen`: it comes first and once, the oldest goes
// beyond kRecentLimit. A colour of `fixed` (the row's own) leaves the list as it was.
QList<QColor> recentAfter(const QList<QColor>& recent,
                          const QColor& chosen,
                          const QList<QColor>& fixed);

// Where the chooser of `size` goes beside the toolbar at `toolbar` whose second row, where
// "more colours" ends, is `row` (all in a window whose screen shows `area`): below the toolbar,
// else above it, right-aligned with the row, within the area.
QRect chooserPlace(const QRect& toolbar, const QRect& row, const QRect& area, const QSize& size);

}  // namespace shotengine::colourchoice

#endif  // SHOTENGINE_COLOURCHOICE_H
