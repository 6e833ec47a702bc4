/*
 * Shows a short hint beside an anchor rectangle, in a window that takes neither focus nor input
 * and hides itself when the hint's time is up. showHint() stores the hint, and relayout() measures
 * its texts, fills the rectangles for icon, value and tips, and sizes and places the window.
 * paintEvent() only draws into those rectangles, so a change of hint or language needs relayout()
 * before update().
 */
#include "pin/hintbubble.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "compkit/translationmanager.h"
#include "core/editortexts.h"
#include "core/look.h"
#include "core/svgicon.h"
#include "pin/pinlook.h"

namespace shotengine {

namespace {

constexpr int kPadding = 10;
constexpr int kGap = 8;
constexpr int kIconSize = 20;
constexpr int kTipWidth = 260;
const QColor kTipColor{0xc9, 0xcd, 0xd4};

QFont valueFont() {
  return look::font(16, true);
}

QFont tipFont() {
  return look::font(look::kTextPixels);
}

// Slightly see-through where the window system blends windows, solid elsewhere.
QColor background() {
  return QColor(0x1f, 0x23, 0x29, pinlook::translucentWindows() ? 235 : 255);
}

QPainterPath outline(const QRectF& rect) {
  QPainterPath path;
  path.addRoundedRect(rect, look::kFaceRadius, look::kFaceRadius);
  return path;
}

// Below the anchor when it fits on the anchor's screen, else above, else inside its bottom edge;
// never beyond the screen's sides.
QPoint placeBeside(const QRect& anchor, const QSize& size) {
  const QScreen* screen = QGuiApplication::screenAt(anchor.center());
  const QRect area = screen ? screen->availableGeometry() : anchor;
  int x = anchor.center().x() - size.width() / 2;
  // The inner qMax keeps the upper bound from falling below the lower one when the bubble is wider
  // than the screen; it then starts at the left edge. On a screen 1920 wide, a bubble of 280
  // centred at 1900 moves from 1760 to 1640.
  x = qBound(area.left(), x, qMax(area.left(), area.right() + 1 - size.width()));
  int y = anchor.bottom() + 1 + kGap;
  // With a screen of rows 0 to 1079, an anchor of rows 900 to 1049 and a height of 60, y is 1058
  // and would end at 1118, so it becomes 900 - 8 - 60 = 832. Were the anchor's top 0, that would
  // give -68, and the next step would choose 982, inside the anchor.
  if (y + size.height() > area.bottom() + 1) {
    y = anchor.top() - kGap - size.height();
  }
  if (y < area.top()) {
    y = anchor.bottom() + 1 - kGap - size.height();
  }
  return {x, y};
}

}  // namespace

HintBubble::HintBubble(QWidget* owner)
    : QWidget(owner,
              Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                  Qt::WindowDoesNotAcceptFocus) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground, pinlook::translucentWindows());
  hideTimer.setSingleShot(true);
  connect(&hideTimer, &QTimer::timeout, this, &QWidget::hide);
  connect(compkit::TranslationManager::GetInstance(), &compkit::TranslationManager::LanguageChanged,
          this, [this] {
            // A hidden bubble can skip this, since showHint() lays it out anew before showing it.
            if (isVisible()) {
              relayout();
              update();
            }
          });
}

void HintBubble::showHint(const Hint& hint, const QRect& anchorRect) {
  current = hint;
  anchor = anchorRect;
  if (hint.pinIcon && icon.isNull()) {
    icon = svgIcon(QStringLiteral(":/images/business/capture/pin_soild.svg"),
                   QSize(kIconSize, kIconSize), devicePixelRatioF());
  }
  relayout();
  show();
  raise();
  update();
  // Starting a running timer restarts it, so a hint that replaces another gets its full duration.
  hideTimer.start(hint.durationMs);
}

QString HintBubble::valueText() const {
  return current.value;
}

QString HintBubble::tipText() const {
  return tips().join(QLatin1Char('\n'));
}

QStringList HintBubble::tips() const {
  // The texts are looked up from their keys on each call, so they follow the current language.
  QStringList texts;
  for (const char* key : current.tipKeys) {
    texts << editorText(key);
  }
  return texts;
}

void HintBubble::relayout() {
  // Texts start at 10 without the icon and at 10 + 20 + 10 = 40 with it.
  const int left = kPadding + (current.pinIcon ? kIconSize + kPadding : 0);
  valueRect = current.value.isEmpty()
                  ? QRect()
                  : QRect(QPoint(left, kPadding),
                          QFontMetrics(valueFont()).size(Qt::TextSingleLine, current.value));
  int top = valueRect.isNull() ? kPadding : valueRect.bottom() + 1 + 2;
  QRect content = valueRect;
  tipRects.clear();
  const QFontMetrics tipMetrics(tipFont());
  for (const QString& tip : tips()) {
    QRect tipRect = tipMetrics.boundingRect(QRect(0, 0, kTipWidth, 1000), Qt::TextWordWrap, tip);
    tipRect.moveTopLeft(QPoint(left, top));
    top = tipRect.bottom() + 1 + 2;
    // Uniting with a null rectangle gives the other one, so without a value the content begins as
    // the first tip's rectangle.
    content = content.united(tipRect);
    tipRects << tipRect;
  }
  // The icon's height is the least content height, even for a hint without one, so the bubble is
  // at least 10 + 20 + 10 = 40 high.
  const int height = qMax(content.bottom() + 1, kPadding + kIconSize) + kPadding;
  iconRect =
      current.pinIcon ? QRect(kPadding, (height - kIconSize) / 2, kIconSize, kIconSize) : QRect();
  const QSize size(content.right() + 1 + kPadding, height);
  setGeometry(QRect(placeBeside(anchor, size), size));
  // Where windows are not blended, the mask cuts the corners round. It uses rect(), so it must
  // follow setGeometry().
  if (!pinlook::translucentWindows()) {
    setMask(QRegion(outline(rect()).toFillPolygon().toPolygon()));
  }
}

void HintBubble::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(outline(QRectF(rect())), background());
  if (!iconRect.isNull()) {
    painter.drawPixmap(iconRect, icon);
  }
  if (!valueRect.isNull()) {
    painter.setFont(valueFont());
    painter.setPen(Qt::white);
    painter.drawText(valueRect, Qt::AlignLeft | Qt::AlignVCenter, current.value);
  }
  painter.setFont(tipFont());
  const QStringList texts = tips();
  // tipRects dates from the last relayout() while the texts are fetched now, so the loop stops at
  // the shorter list.
  for (int i = 0; i < texts.size() && i < tipRects.size(); ++i) {
    // Without a value the first tip is the message itself and the others explain it.
    painter.setPen(i == 0 && valueRect.isNull() ? Qt::white : kTipColor);
    painter.drawText(tipRects[i], Qt::TextWordWrap, texts[i]);
  }
}

}  // namespace shotengine
