#ifndef SHOTENGINE_TOOLTABLE_H
#define SHOTENGINE_TOOLTABLE_H

#include <QImage>
#include <QRgb>

#include <array>
#include <memory>
#include <vector>

#include "marks/mark.h"

namespace shotengine {

class MosaicJitter;

// Everything the editor knows of one marking tool, in one row: the toolbar shows its icon and
// tip, the key table takes its key, the editor starts it in its first style and reports it, and
// createMark() makes its marks.
struct ToolRow {
  ToolKind kind;
  // The plain key (Qt::Key) that takes it, or puts it down when it is in hand.
  int key;
  // A file of the toolbar's icon folder, or the SVG itself.
  const char* icon;
  // The tooltip: a row of the translation table, or of the engine's own (core/editortexts.h).
  const char* tip;
  // The usage report when it is taken.
  const char* track;
  // The second row's size presets, small, medium and large, in device pixels (see ToolStyle);
  // the medium one is its first size.
  std::array<int, 3> sizes;
  // What the wheel can reach.
  int minimumSize;
  int maximumSize;
  // Its first colour, one of the second row's.
  QRgb colour;
  // A stroke is painted over whatever lies under the press: with the tool in hand a press always
  // paints. With any other tool a press on a mark of its kind chooses that mark.
  bool stroke;
  // A new mark of this kind (see createMark()).
  std::unique_ptr<Mark> (*make)(const ToolStyle& style,
                                const QImage& frozen,
                                const MosaicJitter& jitter);
};

// Every tool, in the toolbar's order.
const std::vector<ToolRow>& toolRows();
// The row of `kind`.
const ToolRow& toolRow(ToolKind kind);
// A tool's style until the user changes it: its first colour and its medium size.
ToolStyle defaultStyle(ToolKind kind);
// `size` brought within what the wheel can reach for `kind`.
int boundedSize(ToolKind kind, int size);

}  // namespace shotengine

#endif  // SHOTENGINE_TOOLTABLE_H
