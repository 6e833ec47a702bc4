#ifndef SHOTENGINE_REDACTIONMARK_H
#define SHOTENGINE_REDACTIONMARK_H

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include "marks/dragmark.h"
#include "marks/mosaicjitter.h"

namespace shotengine {

// A rectangle that hides what it covers: every pixel under it is replaced, opaque, by a flat
// fill of the colour around it (so it reads as hidden text, not as a hole), or by mosaic blocks
// as large as the rectangle is high, so that no glyph of a line of text keeps a shape. Never a
// blur: nothing of a glyph's outline is left to sharpen again. Afterwards it is a filled
// rectangle of the rectangle tool: chosen, moved, resized, recoloured and deleted as one. It
// keeps the name of the kind of item it hides ("email"), so that what a capture hides can be
// counted, never the item's text.
class RedactionMark : public DragMark {
 public:
  enum class Fill { Flat, Mosaic };

  // Covers `area` of `frozen` (device pixels) over an item of kind `label`. A mosaic shifts its
  // grid and colours by the capture's jitter, as the mosaic tool does.
  RedactionMark(const QRect& area,
                const QImage& frozen,
                const MosaicJitter& jitter,
                Fill fill,
                QString label = QString());

  void paint(QPainter& painter) const override;
  std::unique_ptr<Mark> clone() const override { return std::make_unique<RedactionMark>(*this); }
  ToolKind kind() const override { return ToolKind::Rectangle; }

  Fill fill() const { return fill_; }
  const QString& label() const { return label_; }
  // The whole pixels covered.
  QRect area() const;
  // The mosaic's block: the area's height, at least two pixels.
  int blockSize() const;

  // The most common colour of the pixels just outside area in picture (opaque; white when none
  // of them lies in the picture): the background of a text, not its ink.
  static QColor backgroundAround(const QImage& picture, const QRect& area);

 private:
  void paintMosaic(QPainter& painter, const QRect& area) const;

  QImage frozen_;
  MosaicJitter jitter_;
  Fill fill_;
  QString label_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_REDACTIONMARK_H
