#include "editor/editorview.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>
#include <QtMath>

#include "core/devicewindow.h"
#include "core/frozendesktop.h"
#include "core/look.h"
#include "editor/editorplacement.h"
#include "editor/editorviewsource.h"
#include "editor/magnifier.h"

namespace shotengine {
namespace {

const QColor kDim(0, 0, 0, 110);
// Where the screen shows no part of the picture.
const QColor kBackdrop(18, 19, 22);
// Room for the frame, the handles and antialiasing around the selection when repainting.
constexpr int kDecorationMargin = 8;

}  // namespace

EditorView::EditorView(const EditorViewSource* editor, int screen)
    : QWidget(nullptr,
              Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                  Qt::X11BypassWindowManagerHint),
      editor_(editor),
      screen_(screen) {
  // Qt no longer clears the window before painting, so paintPicture() has to fill what is exposed
  // on the screen, with picture or backdrop.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::CrossCursor);
  const DesktopLayout& layout = editor->desktop().layout();
  const QList<QScreen*> screens = QGuiApplication::screens();
  // The layout's screen numbers serve as indexes into Qt's list; a number past its end skips
  // create(), so there is no window handle to clip below either.
  if (screen < screens.size()) {
    // The window's ratio is its screen's from its first frame on.
    create();
    windowHandle()->setScreen(screens.at(screen));
  }
  setGeometry(layout.coveringGeometry(screen));
  if (windowHandle()) {
    clipWindowToDevice(windowHandle(), layout.screen(screen).native.size());
  }
}

qreal EditorView::ratio() const {
  return editor_->desktop().layout().screen(screen_).ratio;
}

QRect EditorView::screenArea() const {
  return editor_->desktop().layout().shownArea(screen_);
}

QPointF EditorView::toPicture(const QPointF& local) const {
  // With a shift of (0, 500), the spot over layout pixel (100, 40) is picture pixel (100, 540).
  return editor_->desktop().layout().toPicture(screen_, local) + editor_->pictureView().shift;
}

QRectF EditorView::toLocal(const QRectF& picture) const {
  return editor_->desktop().layout().toLocal(screen_,
                                             picture.translated(-editor_->pictureView().shift));
}

QRect EditorView::visibleSelection() const {
  return editor_->shownSelection() & editor_->pictureView().shown;
}

int EditorView::screenOf(const QPoint& picture) const {
  return editor_->desktop().layout().screenAt(picture - editor_->pictureView().shift);
}

QRect EditorView::localRect(const QRect& picture) const {
  // Rounds outwards, so a logical pixel covered only in part is repainted too: a left edge at 6.67
  // becomes 6, a right edge at 9.33 becomes 10.
  return toLocal(QRectF(picture)).toAlignedRect();
}

void EditorView::refresh(std::optional<QRect> marksChanged) {
  const QRect selection = visibleSelection();
  QRegion changed;
  if (marksChanged) {
    // Dimming changed only where exactly one of the two selections lies: growing from columns
    // 0..99 to 0..119 leaves the strip 100..119.
    changed = QRegion(localRect(selection)).xored(QRegion(localRect(paintedSelection_)));
    // Antialiased edges may reach a pixel past a mark's bounds once scaled to the window.
    changed += localRect(*marksChanged).adjusted(-2, -2, 2, 2);
  } else {
    changed = QRegion(localRect(selection)).united(QRegion(localRect(paintedSelection_)));
  }
  const QRegion now = decorations();
  // The old decorations are included to erase them, so painted_ may be replaced only after this.
  update(now.united(painted_).united(changed));
  painted_ = now;
  paintedSelection_ = selection;
}

QRegion EditorView::decorations() const {
  QRegion region;
  const QRect selection = visibleSelection();
  if (!selection.isEmpty()) {
    const QRectF local = toLocal(selection);
    // The frame and its handles lie within a band of the margin on both sides of the edge.
    const QRect edge = local.toAlignedRect();
    // For a selection up to 16 logical pixels wide or high the inner rectangle is empty, so
    // nothing is subtracted and the band covers the selection whole.
    region += QRegion(edge.adjusted(-kDecorationMargin, -kDecorationMargin, kDecorationMargin,
                                    kDecorationMargin))
                  .subtracted(QRegion(edge.adjusted(kDecorationMargin, kDecorationMargin,
                                                    -kDecorationMargin, -kDecorationMargin)));
    region += sizeLabelRect().adjusted(-1, -1, 1, 1);
  }
  if (const std::optional<QRectF> magnifier = magnifierRect()) {
    region += magnifier->toAlignedRect().adjusted(-1, -1, 1, 1);
  }
  return region;
}

std::optional<QRectF> EditorView::magnifierRect() const {
  const std::optional<QPoint> pixel = editor_->magnifiedPixel();
  if (!pixel || screenOf(*pixel) != screen_) {
    return std::nullopt;
  }
  return placement::magnifier(toLocal(QRectF(*pixel, QSizeF(0, 0))).topLeft(), sizeLabelRect(),
                              QRectF(screenArea()), magnifier::size());
}

QString EditorView::sizeText() const {
  const QRect selection = editor_->shownSelection();
  // Counts the whole selection, not the visible part: rows scrolled out of view stay in the size.
  return QStringLiteral("%1 × %2").arg(selection.width()).arg(selection.height());
}

QFont EditorView::labelFont() const {
  QFont label = font();
  label.setPixelSize(look::kTextPixels);
  return label;
}

QRect EditorView::sizeLabelRect() const {
  const QRect selection = visibleSelection();
  if (selection.isEmpty() || screenOf(selection.topLeft()) != screen_) {
    return QRect();
  }
  // Eight pixels of room on either side of the text: an advance of 61.3 gives 62 + 16 = 78.
  const QSize size(qCeil(QFontMetricsF(labelFont()).horizontalAdvance(sizeText())) + 16, 22);
  return placement::sizeLabel(toLocal(selection), editor_->toolbarIn(screen_), screenArea(), size);
}

void EditorView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect device =
      editor_->desktop().layout().deviceRect(screen_).translated(editor_->pictureView().shift);
  // The exposed area as device pixels of the picture, rect by rect: marks clear of all of them
  // are not painted (a moved mark exposes only its old and new place).
  QRegion picture;
  for (const QRect& local : event->region()) {
    const QRectF exposed(local);
    picture += QRectF(toPicture(exposed.topLeft()), exposed.size() * ratio())
                   .toAlignedRect()
                   .intersected(device);
  }
  paintPicture(painter, picture);

  const QRect selection = visibleSelection();
  if (!selection.isEmpty()) {
    paintSelectionFrame(painter, toLocal(selection));
  }
  const QRect label = sizeLabelRect();
  if (!label.isEmpty()) {
    paintSizeLabel(painter, label);
  }
  if (const std::optional<QRectF> magnifier = magnifierRect()) {
    const QPoint pixel = *editor_->magnifiedPixel();
    magnifier::paint(painter, *magnifier, editor_->desktop().picture(), pixel,
                     editor_->colourReadout());
  }
}

void EditorView::paintPicture(QPainter& painter, const QRegion& exposed) {
  painter.save();
  // From here one unit is one device pixel of the picture, so it is copied without scaling.
  const EditorViewSource::PictureView view = editor_->pictureView();
  const QRect device = editor_->desktop().layout().deviceRect(screen_).translated(view.shift);
  painter.scale(1 / ratio(), 1 / ratio());
  painter.translate(-device.topLeft());
  // Rect by rect: the exposed area of a frame is its changed places and the thin band of the
  // selection's frame, whose bounds would be most of the screen.
  const QRegion shown = exposed & view.shown;
  for (const QRect& part : shown) {
    painter.drawImage(part.topLeft(), editor_->desktop().picture(), part);
  }
  for (const QRect& beside : exposed.subtracted(shown)) {
    painter.fillRect(beside, kBackdrop);
  }
  const QRect selection = visibleSelection();
  for (const QRect& dimmed : shown.subtracted(QRegion(selection))) {
    painter.fillRect(dimmed, kDim);
  }
  if (!selection.isEmpty()) {
    painter.setClipRect(selection);
    editor_->paintMarks(painter, exposed);
  }
  painter.restore();
}

void EditorView::paintSelectionFrame(QPainter& painter, const QRectF& selection) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(look::kAccent, 1));
  painter.setBrush(Qt::NoBrush);
  // Half a pixel out, the one-pixel line lies just outside the selection: for a left edge at 10 it
  // covers 9 to 10.
  painter.drawRect(selection.adjusted(-0.5, -0.5, 0.5, 0.5));
  for (const QPoint& centre : editor_->handleCentres()) {
    look::paintHandle(painter, toLocal(QRectF(centre, QSizeF(0, 0))).topLeft(), 1);
  }
  painter.restore();
}

void EditorView::paintSizeLabel(QPainter& painter, const QRect& label) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath face;
  face.addRoundedRect(label, look::kChipRadius, look::kChipRadius);
  painter.fillPath(face, look::withAlpha(look::kReadout, 220));
  painter.setFont(labelFont());
  painter.setPen(Qt::white);
  painter.drawText(label, Qt::AlignCenter, sizeText());
  painter.restore();
}

QPointF EditorView::pointerInPicture(const QMouseEvent* event) const {
  // The windowing system reports the pointer in device pixels; windowPos() is that position over
  // the ratio, unrounded, where localPos() is rounded to a logical pixel (at a ratio of 1.75 most
  // device pixels have none of their own). The window is top-level, so both count from its
  // corner.
  const QPointF at = toPicture(event->windowPos());
  // Removes the floating-point error of dividing by the ratio and multiplying back: device pixel 3
  // at a ratio of 1.75 arrives as about 1.714 and has to come out as exactly 3.
  return QPointF(qRound(at.x()), qRound(at.y()));
}

void EditorView::mousePressEvent(QMouseEvent* event) {
  // The event belongs to Qt and lives only during this call, so slots need a direct connection and
  // must not keep the pointer.
  emit pressed(event, pointerInPicture(event));
}

void EditorView::mouseMoveEvent(QMouseEvent* event) {
  emit moved(event, pointerInPicture(event));
}

void EditorView::mouseReleaseEvent(QMouseEvent* event) {
  emit released(pointerInPicture(event));
}

void EditorView::mouseDoubleClickEvent(QMouseEvent* event) {
  emit doubleClicked(event, pointerInPicture(event));
}

void EditorView::wheelEvent(QWheelEvent* event) {
  emit wheelTurned(event);
}

void EditorView::keyPressEvent(QKeyEvent* event) {
  emit keyPressed(event);
}

}  // namespace shotengine
