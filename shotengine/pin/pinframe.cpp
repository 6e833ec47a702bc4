#include "pin/pinframe.h"

#include <QPainter>
#include <QRegion>

#include "core/look.h"
#include "pin/pinlook.h"

namespace shotengine {

namespace {

constexpr int kBorder = 1;
constexpr int kShadow = 10;

}  // namespace

PinFrame::PinFrame(QWidget* owner)
    : QWidget(owner,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                  Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground, pinlook::translucentWindows());
}

int PinFrame::margin() const {
  return pinlook::translucentWindows() ? kBorder + kShadow : kBorder;
}

void PinFrame::surround(const QRect& picture) {
  const int m = margin();
  setGeometry(picture.adjusted(-m, -m, m, m));
  // The picture's own area is cut out, so the frame never hides a pixel of it. The mask depends
  // on the size only: a move (every step of a drag) keeps it.
  if (mask().boundingRect() != rect()) {
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(m, m, -m, -m))));
  }
}

void PinFrame::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect border = rect().adjusted(margin() - kBorder, margin() - kBorder, kBorder - margin(),
                                       kBorder - margin());
  if (pinlook::translucentWindows()) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Stacked rounded rectangles of falling strength make a soft edge without image filters.
    for (int ring = kShadow; ring > 0; --ring) {
      painter.setBrush(QColor(0, 0, 0, kShadow - ring + 1));
      painter.drawRoundedRect(QRectF(border.adjusted(-ring, -ring + 2, ring, ring + 2)), ring,
                              ring);
    }
  }
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(border, look::kAccent);
}

}  // namespace shotengine
