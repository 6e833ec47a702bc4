/*
 * Shows one picture in a top-level window and keeps its frame and hint beside it. Moves and
 * resizes made here go through placeAt(), which records the rectangle in place; drags, zooms and
 * hints start from that record. The wheel and the menu both end in zoomTo() or
 * setOpacityPercent(), which clamp the value, apply it and show it in the bubble. Copying and
 * saving take the stored pixmap, so zoom and opacity don't affect the result.
 */
#include "pin/pinwindow.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QWheelEvent>
#include <QWindow>

#include <utility>

#include "compkit/translationmanager.h"
#include "core/capturewriter.h"
#include "core/editortexts.h"
#include "pin/hintbubble.h"
#include "pin/pinframe.h"
#include "pin/pinmenu.h"

namespace shotengine {

namespace {

const char* const kZoomTip = "TRANS_PINFORM_ZOOM_TIP";
const char* const kOpacityTip = "TRANS_PINFORM_OPACITY_TIP";
const char* const kCloseTip = "TRANS_PINFORM_CLOSE_FORM_TIP";

// A position on no screen, such as a gap between monitors, falls back to the application's ratio.
qreal ratioAt(const QPoint& position) {
  const QScreen* screen = QGuiApplication::screenAt(position);
  return screen ? screen->devicePixelRatio() : qApp->devicePixelRatio();
}

}  // namespace

PinWindow::PinWindow(QImage picture, const QPoint& position)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      pixmap(QPixmap::fromImage(std::move(picture))),
      frame(new PinFrame(this)),
      hint(new HintBubble(this)),
      menu(new PinMenu(this)) {
  // Closing deletes the window, which is how PinBoard learns that it has gone; the frame and the
  // menu are its children and go with it.
  setAttribute(Qt::WA_DeleteOnClose);
  // Pinned windows aren't counted when Qt decides whether the last window has closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  setCursor(Qt::SizeAllCursor);
  // Must come before placeAt(), since sizeAt() divides by this ratio.
  pixmap.setDevicePixelRatio(ratioAt(position));
  placeAt(QRect(position, sizeAt(zoom)));

  // A menu choice has no pointer position to hold still, so the zoom keeps the window's top-left
  // corner in place.
  connect(menu, &PinMenu::zoomChosen, this, [this](int percent) { zoomTo(percent, QPointF()); });
  connect(menu, &PinMenu::opacityChosen, this, &PinWindow::setOpacityPercent);
  connect(menu->copyAction(), &QAction::triggered, this, &PinWindow::copyPicture);
  connect(menu->saveAsAction(), &QAction::triggered, this, &PinWindow::saveAs);
  connect(menu->closeAction(), &QAction::triggered, this, &QWidget::close);
  connect(menu->closeAllAction(), &QAction::triggered, this, &PinWindow::closeAllRequested);
  connect(compkit::TranslationManager::GetInstance(), &compkit::TranslationManager::LanguageChanged,
          this, &PinWindow::retranslate);
  retranslate();
}

int PinWindow::zoomPercent() const {
  return zoom;
}

int PinWindow::opacityPercent() const {
  return opacity;
}

PinMenu* PinWindow::contextMenu() const {
  return menu;
}

HintBubble* PinWindow::hintBubble() const {
  return hint;
}

// Converts device pixels to logical size. A picture 801 pixels wide at ratio 2 gives 400.5,
// rounded to 401, at 100 % and 40 at 10 %. The minimum of 1 keeps a tiny picture from ending up
// with an empty window.
QSize PinWindow::sizeAt(int percent) const {
  const qreal scale = percent / 100.0 / pixmap.devicePixelRatio();
  return QSize(qMax(1, qRound(pixmap.width() * scale)), qMax(1, qRound(pixmap.height() * scale)));
}

void PinWindow::zoomTo(int percent, const QPointF& anchor) {
  const int next = qBound(kMinZoom, percent, kMaxZoom);
  // Needs the old zoom, so it is worked out before zoom changes. With the corner at x 100 and the
  // anchor at 50, going from 100 % to 200 % gives 100 + 50 - 50 * 2 = 50: the anchored point is
  // now 100 into the window and still at 150 on the screen. At a zoom limit the factor is 1 and
  // the window stays put.
  const QPointF topLeft = QPointF(place.topLeft()) + anchor - anchor * (qreal(next) / zoom);
  zoom = next;
  placeAt(QRect(topLeft.toPoint(), sizeAt(zoom)));
  update();
  showValue(zoom, kZoomTip);
}

void PinWindow::setOpacityPercent(int percent) {
  opacity = qBound(kMinOpacity, percent, 100);
  setWindowOpacity(opacity / 100.0);
  // The frame is a window of its own, so it doesn't inherit the opacity.
  frame->setWindowOpacity(opacity / 100.0);
  showValue(opacity, kOpacityTip);
}

void PinWindow::showValue(int percent, const char* tipKey) {
  // zoomTo() calls this after placeAt(), so the bubble is placed against the new rectangle.
  hint->showHint({QStringLiteral("%1%").arg(percent), {tipKey}, false, 1500}, place);
}

void PinWindow::showGuide() {
  hint->showHint({QString(),
                  {"TRANS_PINFORM_GUIDE_TIP_CAPTURE_CONTENT", kZoomTip, kOpacityTip, kCloseTip},
                  true,
                  6000},
                 place);
}

void PinWindow::copyPicture() {
  QGuiApplication::clipboard()->setImage(pixmap.toImage());
}

void PinWindow::saveAs() {
  // open() returns at once, so the dialog lives on the heap and deletes itself on closing; as a
  // child it can't outlive this window.
  auto* dialog = new QFileDialog(this, editorText("TRANS_PINFORM_SAVE_AS"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setNameFilters({QStringLiteral("PNG (*.png)"), QStringLiteral("JPEG (*.jpg *.jpeg)"),
                          QStringLiteral("BMP (*.bmp)")});
  dialog->setDefaultSuffix(QStringLiteral("png"));
  dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
  dialog->selectFile(
      QDateTime::currentDateTime().toString(QStringLiteral("'pin_'yyyyMMdd_hhmmss'.png'")));
  // A cancelled dialog emits no fileSelected, so nothing is written then.
  connect(dialog, &QFileDialog::fileSelected, this, &PinWindow::writePicture);
  dialog->open();
}

void PinWindow::writePicture(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  // An empty format means the name's type isn't supported, and writeImage() is skipped. The reason
  // for a failure goes to the log only; the bubble shows the file name behind a cross.
  const QByteArray format = imageFormatFor(path);
  const QString error = format.isEmpty() ? QStringLiteral("not a PNG, JPEG or BMP file name")
                                         : writeImage(pixmap.toImage(), path, format);
  if (error.isEmpty()) {
    hint->showHint({name, {"TRANS_SAVED"}, false, 2000}, place);
    return;
  }
  qWarning() << "pinned picture not written to" << path << ":" << error;
  hint->showHint({QStringLiteral("\u2715 ") + name, {}, false, 4000}, place);
}

void PinWindow::retranslate() {
  setWindowTitle(editorText("ENGINE_PIN_TITLE"));
  setToolTip(QStringList{editorText(kZoomTip), editorText(kOpacityTip), editorText(kCloseTip)}.join(
      QLatin1Char('\n')));
}

// Runs when the window changes screens. The corner stays and the logical size is worked out again,
// so 100 % still means one picture pixel per device pixel: 800 pixels take 800 logical units at
// ratio 1 and 400 at ratio 2.
void PinWindow::useScreenRatio() {
  pixmap.setDevicePixelRatio(windowHandle()->screen()->devicePixelRatio());
  placeAt(QRect(place.topLeft(), sizeAt(zoom)));
  update();
}

void PinWindow::placeAt(const QRect& rect) {
  place = rect;
  setGeometry(rect);
  frame->surround(rect);
}

void PinWindow::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (zoom == 100) {
    // One picture pixel on one device pixel, whatever the rounding of the window's size.
    painter.drawPixmap(0, 0, pixmap);
    return;
  }
  // Whole multiples keep every pixel a sharp square; other factors are smoothed, since uneven
  // pixel repeats would distort text.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom % 100 != 0);
  painter.drawPixmap(rect(), pixmap);
}

void PinWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  dragging = true;
  // The press's position in the window, from the window system itself: the window's corner
  // follows the pointer by exactly its motion, wherever Qt believes the window to be.
  dragOffset = event->pos();
  // The frame is raised first, so that the picture ends up above it.
  frame->raise();
  raise();
}

void PinWindow::mouseMoveEvent(QMouseEvent* event) {
  // The button state is checked too, so a drag whose release never arrived doesn't go on moving
  // the window.
  if (dragging && (event->buttons() & Qt::LeftButton)) {
    placeAt(QRect(event->globalPos() - dragOffset, place.size()));
  }
}

void PinWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging = false;
  }
}

void PinWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    close();
  }
}

void PinWindow::wheelEvent(QWheelEvent* event) {
  event->accept();
  // Fine-grained wheels (touchpads) add up to whole steps.
  wheelRest += event->angleDelta().y();
  // The division truncates towards zero, so both directions behave alike: with 120 to a step, a
  // sum of 150 gives one step and leaves 30, and -150 gives -1 and leaves -30.
  const int steps = wheelRest / QWheelEvent::DefaultDeltasPerStep;
  wheelRest -= steps * QWheelEvent::DefaultDeltasPerStep;
  if (steps == 0) {
    return;
  }
  if (event->modifiers() & Qt::ControlModifier) {
    setOpacityPercent(opacity + steps * kStep);
  } else {
    // Out-of-range requests are left to the clamp in zoomTo(): three steps up from 480 ask for 510
    // and get 500.
    zoomTo(zoom + steps * kStep, event->position());
  }
}

void PinWindow::contextMenuEvent(QContextMenuEvent* event) {
  // Wheel changes don't reach the menu, so its ticks are brought up to date just before it opens.
  menu->showValues(zoom, opacity);
  menu->popup(event->globalPos());
}

void PinWindow::showEvent(QShowEvent* /*event*/) {
  // The native window handle doesn't exist yet in the constructor, so the connection is made here;
  // UniqueConnection keeps a repeated show from adding a second one.
  connect(windowHandle(), &QWindow::screenChanged, this, &PinWindow::useScreenRatio,
          Qt::UniqueConnection);
  frame->surround(place);
  frame->show();
}

void PinWindow::hideEvent(QHideEvent* /*event*/) {
  // Qt hides child widgets with their parent but not child windows, so the frame has to be hidden
  // explicitly.
  frame->hide();
  hint->hide();
}

}  // namespace shotengine
