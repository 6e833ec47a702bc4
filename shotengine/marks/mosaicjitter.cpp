#include "marks/mosaicjitter.h"

#include <QRandomGenerator>

namespace shotengine {
namespace {

// SplitMix64's finaliser: every bit of the input affects every bit of the output.
quint64 scramble(quint64 value) {
  value += 0x9e3779b97f4a7c15ull;
  value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
  value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
  return value ^ (value >> 31);
}

int shifted(int value, int alpha, quint64 bits) {
  const int shift = 1 + int(bits % MosaicJitter::kMaxShift);
  const int sign = (bits >> 8) & 1 ? 1 : -1;
  const int up = value + sign * shift;
  if (up >= 0 && up <= alpha) {
    return up;
  }
  // The other way stays in range whenever the alpha leaves room for any shift.
  return qBound(0, value - sign * shift, alpha);
}

}  // namespace

MosaicJitter MosaicJitter::random() {
  return MosaicJitter(QRandomGenerator::system()->generate64());
}

quint64 MosaicJitter::mixed(quint64 a, quint64 b) const {
  return scramble(scramble(seed_ ^ scramble(a)) ^ b);
}

QPoint MosaicJitter::offset(int block) const {
  const quint64 bits = mixed(quint64(block), 0);
  return QPoint(int(bits % quint64(block)), int((bits >> 32) % quint64(block)));
}

QRgb MosaicJitter::colour(QRgb mean, int column, int row) const {
  const quint64 bits = mixed(quint64(quint32(column)) << 32 | quint32(row), 1);
  const int alpha = qAlpha(mean);
  return qRgba(shifted(qRed(mean), alpha, bits), shifted(qGreen(mean), alpha, bits >> 16),
               shifted(qBlue(mean), alpha, bits >> 32), alpha);
}

}  // namespace shotengine
