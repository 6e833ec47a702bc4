/*
 * Tells the editor where its picture lies in two cases: a frozen desktop that stays put, and a
 * tall picture that scrolls in one screen's window. For the tall one, the wheel, the keys and the
 * scroll bar all end in scrollTo(), which moves the TallView, brings the bar level with it and
 * calls the editor back. pictureView() and partAt() read that same TallView, so painting and
 * hit-testing agree after a scroll.
 */
#include "editor/editorviewport.h"

#include <QScrollBar>
#include <QtMath>

#include <utility>

#include "core/desktoplayout.h"
#include "core/look.h"
#include "editor/doneresult.h"
#include "editor/editorfeatures.h"

namespace shotengine {
namespace {

// The width of a long capture's scroll bar, logical pixels.
constexpr int kBarWidth = 10;

}  // namespace

DesktopViewport::DesktopViewport(const QRect& picture, const QPoint& origin)
    : picture_(picture), origin_(origin) {}

EditorViewSource::PictureView DesktopViewport::pictureView() const {
  return {QPoint(), picture_};
}

// With the origin at (-1920, 0), a selection starting at x = 100 lands at x = -1820.
QRect DesktopViewport::onDesktop(const QRect& selection) const {
  return selection.translated(origin_);
}

Selection::Part DesktopViewport::partAt(const Selection& selection,
                                        const QPointF& point,
                                        int tolerance) const {
  // Corners lie between pixels: the nearest one.
  return selection.partAt(point.toPoint(), tolerance);
}

TallViewport::TallViewport(const QSize& picture,
                           const QRect& region,
                           const QRect& onDesktop,
                           const DesktopLayout& layout,
                           int screen,
                           QWidget* view,
                           Scrolling scrolling)
    : view_(picture,
            layout.deviceRect(screen),
            region & layout.deviceRect(screen),
            layout.screen(screen).ratio),
      onDesktop_(onDesktop),
      scrolling_(std::move(scrolling)),
      bar_(new QScrollBar(Qt::Vertical, view)) {
  bar_->setObjectName(QStringLiteral("tallScrollBar"));
  bar_->setFocusPolicy(Qt::NoFocus);
  bar_->setCursor(Qt::ArrowCursor);
  bar_->setStyleSheet(
      QStringLiteral("QScrollBar { background: %1; border: none; width: %2px; }"
                     "QScrollBar::handle { background: %3; border-radius: %4px; min-height: 24px; }"
                     "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                     "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
          .arg(look::css(look::kPanel))
          .arg(kBarWidth)
          .arg(look::css(look::kAccent))
          .arg(kBarWidth / 2));
  // Set before valueChanged is connected, so preparing the bar runs none of the editor's
  // callbacks. The bar's values are the view's offsets.
  bar_->setRange(0, view_.maximumOffset());
  bar_->setPageStep(view_.viewport().height());
  bar_->setSingleStep(qRound(TallView::kKeyStep * layout.screen(screen).ratio));
  QObject::connect(bar_, &QScrollBar::valueChanged, bar_, [this](int offset) { scrollTo(offset); });
  // The bar lies on the screen, beside the viewport, not in the picture.
  const QRect bar = view_.scrollBar(kBarWidth);
  bar_->setGeometry(layout.toLocal(screen, QRectF(bar)).toAlignedRect());
  bar_->setVisible(!bar.isEmpty());
}

// The QPointer is null when the window went first and took its child bar along; deleting null does
// nothing. Otherwise the bar goes here, and with it the connection that holds `this`.
TallViewport::~TallViewport() {
  delete bar_;
}

EditorViewSource::PictureView TallViewport::pictureView() const {
  return {view_.shift(), view_.shownPart()};
}

// Floored, not rounded as for the desktop: x = 10.7 lies in pixel 10, where rounding would test
// pixel 11.
Selection::Part TallViewport::partAt(const Selection& /*selection*/,
                                     const QPointF& point,
                                     int /*tolerance*/) const {
  // The region is fixed: it has no handles, and every pixel of it that shows is inside.
  const QPoint pixel(qFloor(point.x()), qFloor(point.y()));
  return view_.shownPart().contains(pixel) ? Selection::Inside : Selection::Outside;
}

void TallViewport::scrollByWheel(int angleDelta) {
  scrollTo(view_.offsetAfterWheel(angleDelta));
}

void TallViewport::scrollByKey(int key) {
  if (const std::optional<int> offset = view_.offsetAfterKey(key)) {
    scrollTo(*offset);
  }
}

QList<EditorToolbar::Command> TallViewport::withheld() const {
  return EditorFeatures::featureCommands();
}

void TallViewport::addTo(DoneResult& done) const {
  done.longPicture = true;
}

// before() runs even when the view then stays where it is; after() needs a move.
void TallViewport::scrollTo(int offset) {
  scrolling_.before();
  if (!view_.scrollTo(offset)) {
    return;
  }
  // Following a wheel or key scroll, this emits valueChanged and enters scrollTo() again, so
  // before() runs twice. It goes no deeper, as the bar already holds the value.
  bar_->setValue(view_.offset());
  scrolling_.after();
}

}  // namespace shotengine
