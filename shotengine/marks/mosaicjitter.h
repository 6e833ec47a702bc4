#ifndef SHOTENGINE_MOSAICJITTER_H
#define SHOTENGINE_MOSAICJITTER_H

#include <QPoint>
#include <QRgb>
#include <QtGlobal>

namespace shotengine {

// The randomness that keeps a mosaic from being undone by search. A plain mosaic is a function of
// the text beneath it: an attacker mosaics candidate texts the same way (the grid anchored at the
// picture's origin, each block the mean of its pixels) and keeps the one that matches. With a
// grid offset and block colours shifted by a secret amount per capture, the same text gives other
// blocks in every capture, so a candidate's mosaic no longer matches. One capture draws all its
// mosaic strokes with one jitter, so neighbouring strokes and repaints line up.
class MosaicJitter {
 public:
  // Shifts of a block's colour channel lie in [-kMaxShift, -1] or [1, kMaxShift].
  static constexpr int kMaxShift = 6;

  explicit MosaicJitter(quint64 seed) : seed_(seed) {}
  // A fresh jitter from the system's random source, for one capture.
  static MosaicJitter random();

  // Where the grid of `block`-pixel squares is anchored: each coordinate in [0, block).
  QPoint offset(int block) const;
  // The colour of the block at grid column `column` and row `row` whose pixels' mean is `mean`
  // (premultiplied): every colour channel moved by a non-zero amount, staying within the alpha.
  QRgb colour(QRgb mean, int column, int row) const;

 private:
  quint64 mixed(quint64 a, quint64 b) const;

  quint64 seed_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_MOSAICJITTER_H
