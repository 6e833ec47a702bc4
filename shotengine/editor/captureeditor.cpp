#include "captureeditor.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTimer>
#include <QWheelEvent>
#include <QtMath>

#include <utility>

#include "devicepointer.h"
#include "editorplacement.h"
#include "editortexts.h"
#include "editorview.h"
#include "imageview.h"
#include "look.h"
#include "magnifier.h"
#include "texteditbox.h"
#include "tools/markhandles.h"
#include "tools/textmark.h"
#include "wheelguide.h"

namespace shotengine {
namespace {

struct ToolKey {
  int key;
  ToolKind tool;
  const char* track;
};

const ToolKey kToolKeys[] = {
    {Qt::Key_R, ToolKind::Rectangle, "screenshot_tool_rectangle"},
    {Qt::Key_O, ToolKind::Oval, "screenshot_tool_oval"},
    {Qt::Key_A, ToolKind::Arrow, "screenshot_tool_arrow"},
    {Qt::Key_P, ToolKind::Brush, "screenshot_tool_brush"},
    {Qt::Key_M, ToolKind::Mosaic, "screenshot_tool_mosaic"},
    {Qt::Key_T, ToolKind::Text, "screenshot_tool_text"},
    {Qt::Key_N, ToolKind::Step, "screenshot_tool_step"},
    {Qt::Key_H, ToolKind::Highlighter, "screenshot_tool_highlighter"},
};

// Sizes the wheel can reach, per tool, in device pixels.
int boundedSize(ToolKind tool, int size) {
  switch (tool) {
    case ToolKind::Mosaic:
    case ToolKind::Highlighter:
      return qBound(4, size, 64);
    case ToolKind::Text:
      return qBound(8, size, 144);
    default:
      return qBound(1, size, 40);
  }
}

Qt::CursorShape cursorFor(Selection::Part part) {
  switch (part) {
    case Selection::Inside:
      return Qt::SizeAllCursor;
    case Selection::Outside:
      return Qt::CrossCursor;
    default:
      // The region's handles come in the order of a box's.
      return markhandles::boxCursor(markhandles::BoxHandle(part - Selection::TopLeft));
  }
}

// The pointer over handle `index` of a mark: a line's ends, or a box's eight.
Qt::CursorShape markHandleCursor(const QList<QPointF>& handles, int index) {
  return handles.size() == 2 ? markhandles::lineCursor(QLineF(handles.at(0), handles.at(1)))
                             : markhandles::boxCursor(markhandles::BoxHandle(index));
}

QPoint pixelAt(const QPointF& point) {
  return QPoint(qFloor(point.x()), qFloor(point.y()));
}

QPoint cornerAt(const QPointF& point) {
  return point.toPoint();
}

// The width of a long capture's scroll bar, logical pixels.
constexpr int kTallBarWidth = 10;

}  // namespace

CaptureEditor::CaptureEditor(FrozenDesktop desktop, QString savePath)
    : desktop_(std::move(desktop)),
      savePath_(std::move(savePath)),
      selection_(desktop_.picture().rect(), desktop_.layout().shown()) {
  for (int i = 0; i < desktop_.layout().screenCount(); ++i) {
    auto view = std::make_unique<EditorView>(static_cast<const EditorViewSource*>(this), i);
    EditorView* at = view.get();
    connect(at, &EditorView::pressed, this, [this, at](QMouseEvent* event, const QPointF& point) {
      pointerPressed(at, event, point);
    });
    connect(at, &EditorView::moved, this, [this, at](QMouseEvent* event, const QPointF& point) {
      pointerMoved(at, event, point);
    });
    connect(at, &EditorView::released, this,
            [this, at](const QPointF& point) { pointerReleased(at, point); });
    connect(at, &EditorView::doubleClicked, this,
            [this, at](QMouseEvent* event, const QPointF& point) {
              pointerDoubleClicked(at, event, point);
            });
    connect(at, &EditorView::wheelTurned, this, &CaptureEditor::wheelTurned);
    connect(at, &EditorView::keyPressed, this, &CaptureEditor::keyPressed);
    views_.push_back(std::move(view));
  }
  for (ToolKind tool : kToolKinds) {
    styles_.insert(int(tool), defaultStyle(tool));
  }
  watchScreens();
}

CaptureEditor::~CaptureEditor() {
  delete dialog_;
  // The toolbar, the guide and the text box are children of a view and go with it.
  views_.clear();
}

void CaptureEditor::show() {
  for (const auto& view : views_) {
    view->show();
    view->raise();
  }
  // The keyboard goes to the window under the pointer, or the first one.
  EditorView* focus = views_.front().get();
  for (const auto& view : views_) {
    if (view->geometry().contains(QCursor::pos())) {
      focus = view.get();
    }
  }
  focus->activateWindow();
  focus->setFocus();
  emit userTrack(QStringLiteral("screenshot_editor_open"));
}

QRect CaptureEditor::shownSelection() const {
  return selection_.isEmpty() ? selection_.offered() : selection_.rect();
}

QList<QPoint> CaptureEditor::handleCentres() const {
  return modes_.showsHandles() && !selection_.isEmpty() ? selection_.handleCentres()
                                                        : QList<QPoint>();
}

std::optional<QPoint> CaptureEditor::magnifiedPixel() const {
  return pointerSeen_ && modes_.showsMagnifier() ? std::optional<QPoint>(pointer_) : std::nullopt;
}

void CaptureEditor::setPicker(std::function<QRect(const QPoint&)> picker) {
  selection_.setPicker(std::move(picker));
}

void CaptureEditor::addExtraSource(std::function<QJsonObject()> source) {
  extraSources_.push_back(std::move(source));
}

QRect CaptureEditor::selectionOnDesktop() const {
  return tall_ ? tallRegion_ : selection_.rect().translated(desktop_.layout().pictureOrigin());
}

EditorViewSource::PictureView CaptureEditor::pictureView() const {
  if (tall_) {
    return {tall_->shift(), tall_->shownPart()};
  }
  return {QPoint(), desktop_.picture().rect()};
}

QImage CaptureEditor::renderSelection() const {
  const QRect rect = selection_.rect();
  if (rect.isEmpty()) {
    return QImage();
  }
  // Without marks the frozen picture's pixels are written as they are, with no copy of them.
  QImage image = viewOf(desktop_.picture(), rect);
  if (marks_.count() == 0 && !drawing_) {
    return image;
  }
  QPainter painter(&image);
  painter.translate(-rect.topLeft());
  painter.setClipRect(rect);
  marks_.paint(painter, drawing_.get());
  painter.end();
  return image;
}

CaptureEditor::ContentKey CaptureEditor::contentKey() const {
  return {selection_.rect(), marks_.revision()};
}

QPoint CaptureEditor::pinButtonGlobalPos() const {
  if (!toolbar_ || !toolbar_->isVisible()) {
    return QPoint();
  }
  return toolbar_->mapToGlobal(toolbar_->commandCentre(EditorToolbar::Pin));
}

QList<QWidget*> CaptureEditor::windows() const {
  QList<QWidget*> windows;
  for (const auto& view : views_) {
    windows << view.get();
  }
  return windows;
}

void CaptureEditor::finish(const QJsonObject& extra) {
  // A long capture ends with its own picture (finishLongCapture()).
  if (!modes_.isOpen() || modes_.mode() == EditorModes::Scrolling || selection_.isEmpty()) {
    return;
  }
  commitText();
  QJsonObject merged = extra;
  for (const auto& source : extraSources_) {
    const QJsonObject added = source();
    for (auto it = added.begin(); it != added.end(); ++it) {
      merged.insert(it.key(), it.value());
    }
  }
  if (tall_) {
    merged.insert(QStringLiteral("long"), true);
  }
  accept(renderSelection(), merged);
}

void CaptureEditor::finishLongCapture(const QImage& image, const QJsonObject& extra) {
  if (modes_.mode() == EditorModes::Scrolling) {
    accept(image, extra);
  }
}

void CaptureEditor::editLongCapture(QImage picture) {
  if (modes_.mode() != EditorModes::Scrolling) {
    return;
  }
  if (picture.isNull() || !modes_.editPicture()) {
    // The picture's memory could not be had.
    cancel();
    return;
  }
  const DesktopLayout& layout = desktop_.layout();
  const int screen = layout.screenAt(selection_.rect().center());
  tallRegion_ = selectionOnDesktop();
  tall_ = TallView(picture.size(), layout.deviceRect(screen),
                   selection_.rect() & layout.deviceRect(screen), layout.screen(screen).ratio);
  // One pixel of the picture is one device pixel, as in a frozen desktop. The picture is not
  // copied: the stitcher has let go of it.
  picture.setDevicePixelRatio(1);
  desktop_ = FrozenDesktop(std::move(picture), layout);
  selection_ = Selection(desktop_.picture().rect());
  selection_.setRect(desktop_.picture().rect());
  // Marks undone on the frozen region are not redone on the picture.
  marks_.clear();

  EditorView* view = views_.at(screen).get();
  // The toolbar comes anew, without the commands that do not apply, and without the wheel guide.
  delete toolbar_;
  delete guide_;
  guideOpen_ = false;
  addTallScrollBar(view);
  view->show();
  view->raise();
  view->activateWindow();
  view->setFocus();
  refresh();
  view->update();
}

void CaptureEditor::addTallScrollBar(EditorView* view) {
  tallBar_ = new QScrollBar(Qt::Vertical, view);
  tallBar_->setObjectName(QStringLiteral("tallScrollBar"));
  tallBar_->setFocusPolicy(Qt::NoFocus);
  tallBar_->setCursor(Qt::ArrowCursor);
  tallBar_->setStyleSheet(
      QStringLiteral("QScrollBar { background: %1; border: none; width: %2px; }"
                     "QScrollBar::handle { background: %3; border-radius: %4px; min-height: 24px; }"
                     "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                     "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
          .arg(look::css(look::kPanel))
          .arg(kTallBarWidth)
          .arg(look::css(look::kAccent))
          .arg(kTallBarWidth / 2));
  tallBar_->setRange(0, tall_->maximumOffset());
  tallBar_->setPageStep(tall_->viewport().height());
  tallBar_->setSingleStep(qRound(TallView::kKeyStep * view->ratio()));
  connect(tallBar_, &QScrollBar::valueChanged, this, &CaptureEditor::scrollTall);
  const QRect bar = tall_->scrollBar(kTallBarWidth);
  tallBar_->setGeometry(view->toLocal(QRectF(bar.translated(tall_->shift()))).toAlignedRect());
  tallBar_->setVisible(!bar.isEmpty());
}

void CaptureEditor::scrollTall(int offset) {
  if (commitText()) {
    // The text box stays where it was typed: its text becomes a mark there.
    refresh();
  }
  if (!tall_->scrollTo(offset)) {
    return;
  }
  tallBar_->setValue(tall_->offset());
  refresh();
  for (const auto& view : views_) {
    view->update();
  }
}

bool CaptureEditor::tallKey(int key, Qt::KeyboardModifiers modifiers) {
  const bool arrow =
      key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
  if (arrow && chosenMark_ >= 0 && modifiers == Qt::NoModifier) {
    // The chosen mark moves.
    return false;
  }
  if (modifiers == Qt::NoModifier) {
    if (const std::optional<int> offset = tall_->offsetAfterKey(key)) {
      scrollTall(*offset);
      return true;
    }
  }
  // The region is the whole picture: arrows neither move nor resize it.
  return arrow;
}

Selection::Part CaptureEditor::partAt(EditorView* view, const QPointF& point) const {
  if (tall_) {
    // The region is fixed: it has no handles, and every pixel of it that shows is inside.
    return tall_->shownPart().contains(pixelAt(point)) ? Selection::Inside : Selection::Outside;
  }
  return selection_.partAt(cornerAt(point), handleTolerance(view));
}

void CaptureEditor::accept(const QImage& image, const QJsonObject& extra) {
  modes_.end();
  history_.add({selectionOnDesktop(), CaptureHistory::layoutKey(desktop_.layout())});
  for (const auto& view : views_) {
    view->hide();
  }
  emit accepted(image, selectionOnDesktop(), saveTarget_.isEmpty() ? savePath_ : saveTarget_,
                extra);
}

void CaptureEditor::cancel() {
  if (modes_.end()) {
    closeCancelled();
  }
}

void CaptureEditor::closeCancelled() {
  closeWindows();
  emit cancelled();
}

void CaptureEditor::closeWindows() {
  if (dialog_) {
    dialog_->reject();
  }
  for (const auto& view : views_) {
    view->hide();
  }
}

void CaptureEditor::watchScreens() {
  // The frozen picture and the windows were made for the screens as they were: a screen added,
  // removed, moved or resized ends the editor. Qt may update a screen's geometry while it handles
  // a change of its resolution and then not report the geometry as changed, so every change a
  // screen reports is checked against the layout.
  const auto check = [this] {
    if (!(DesktopLayout::current() == desktop_.layout()) && modes_.end()) {
      closeWindows();
      emit screensChanged();
    }
  };
  connect(qGuiApp, &QGuiApplication::screenAdded, this, check);
  connect(qGuiApp, &QGuiApplication::screenRemoved, this, check);
  for (const QScreen* screen : QGuiApplication::screens()) {
    connect(screen, &QScreen::geometryChanged, this, check);
    connect(screen, &QScreen::virtualGeometryChanged, this, check);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, check);
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, check);
  }
}

QRect CaptureEditor::toolbarIn(int screen) const {
  const bool there =
      toolbar_ && toolbar_->isVisible() && toolbar_->parentWidget() == views_.at(screen).get();
  return there ? toolbar_->geometry() : QRect();
}

void CaptureEditor::paintMarks(QPainter& painter) const {
  marks_.paint(painter, drawing_.get(), editedText_);
  if (chosenMark_ >= 0) {
    // The chosen mark's bounds, dashed, and its handles; only the windows show them, never the
    // capture.
    const Mark& chosen = marks_.at(chosenMark_);
    painter.save();
    QPen frame(look::kAccent, 1, Qt::DashLine);
    frame.setCosmetic(true);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(chosen.boundingRect());
    // The painter counts device pixels: the handles are as large as the region's on the screen.
    const qreal ratio = 1 / painter.worldTransform().m11();
    for (const QPointF& centre : chosen.handles()) {
      look::paintHandle(painter, centre, ratio);
    }
    painter.restore();
  }
}

void CaptureEditor::pointerPressed(EditorView* view, QMouseEvent* event, const QPointF& point) {
  pointer_ = pixelAt(point);
  pointerSeen_ = true;
  const MarkHit hit = markHitAt(view, point);
  // A handle of the chosen mark wins over the region's part there.
  const Selection::Part part = hit.handle >= 0 ? Selection::Inside : partAt(view, point);
  const EditorModes::Effect effect = modes_.press(event->button(), part, hit.mark >= 0);
  chosenMark_ = -1;
  switch (effect) {
    case EditorModes::ChooseMark:
      chooseMark(hit, point);
      break;
    case EditorModes::StartRegion:
    case EditorModes::AdjustRegion:
      selection_.press(part, cornerAt(point));
      break;
    case EditorModes::StartMark:
      drawing_ =
          createMark(*modes_.tool(), styleOf(*modes_.tool()), desktop_.picture(), mosaicJitter_);
      drawing_->press(point);
      break;
    case EditorModes::PlaceText:
      startText(view, point, styleOf(ToolKind::Text));
      return;
    case EditorModes::CommitText:
      keepText();
      break;
    case EditorModes::DropRegion:
      dropRegion();
      return;
    case EditorModes::Cancel:
      emit userTrack(QStringLiteral("screenshot_cancel_rightclick"));
      closeCancelled();
      return;
    case EditorModes::KeepMark:
    case EditorModes::NoEffect:
      break;
  }
  refresh();
}

void CaptureEditor::pointerMoved(EditorView* view, QMouseEvent* event, const QPointF& point) {
  pointer_ = pixelAt(point);
  pointerSeen_ = true;
  const EditorModes::Mode mode = modes_.mode();
  const bool gesture = mode == EditorModes::Selecting || mode == EditorModes::Adjusting ||
                       mode == EditorModes::Drawing || mode == EditorModes::MovingMark;
  if (gesture && !(event->buttons() & Qt::LeftButton)) {
    // The release went elsewhere (a window that appeared under the pointer): end the gesture.
    pointerReleased(view, point);
    return;
  }
  QRect marksChanged;
  if (mode == EditorModes::MovingMark) {
    marksChanged = dragChosenMark(point);
  } else if (mode == EditorModes::Drawing) {
    marksChanged = drawing_->boundingRect().toAlignedRect();
    drawing_->move(point, event->modifiers());
    marksChanged |= drawing_->boundingRect().toAlignedRect();
  } else if (gesture) {
    selection_.drag(cornerAt(point));
  } else {
    selection_.hover(pointer_);
    updateCursor(view, point);
  }
  // Only the views: the toolbar is hidden while dragging or drawing, and hovering changes
  // nothing it shows.
  for (const auto& window : views_) {
    window->refresh(marksChanged);
  }
}

void CaptureEditor::pointerReleased(EditorView* view, const QPointF& point) {
  selection_.release();
  movingMark_ = nullptr;
  chosenHandle_ = -1;
  reshapeFrom_.reset();
  switch (modes_.release(selection_.isEmpty())) {
    case EditorModes::KeepMark:
      drawing_->release(point);
      marks_.push(std::move(drawing_));
      break;
    case EditorModes::DropRegion:
      dropRegion();
      break;
    default:
      break;
  }
  updateCursor(view, point);
  refresh();
}

void CaptureEditor::pointerDoubleClicked(EditorView* view,
                                         QMouseEvent* event,
                                         const QPointF& point) {
  if (event->button() == Qt::LeftButton && editTextMarkAt(view, point)) {
    return;
  }
  if (event->button() == Qt::LeftButton && modes_.doubleClickFinishes() &&
      selection_.rect().contains(pixelAt(point))) {
    emit userTrack(QStringLiteral("screenshot_done_doubleclick"));
    finish();
    return;
  }
  // Otherwise it is a press like any other: Qt also reports a press soon after one in the last
  // editor, at the same place, as a double-click, and its release follows.
  pointerPressed(view, event, point);
}

void CaptureEditor::wheelTurned(QWheelEvent* event) {
  if (tall_ && !(event->modifiers() & Qt::ControlModifier)) {
    scrollTall(tall_->offsetAfterWheel(event->angleDelta().y()));
    return;
  }
  // Each step of the wheel on a chosen mark is one step of the undo stack.
  if (!styledKind() || event->angleDelta().y() == 0) {
    return;
  }
  setSize(shownStyle().size + (event->angleDelta().y() > 0 ? 1 : -1));
}

void CaptureEditor::keyPressed(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  if (editChosenMark(key, QPoint())) {
    return;
  }
  if (tall_ && tallKey(key, modifiers)) {
    return;
  }
  if (key == Qt::Key_Escape) {
    emit userTrack(QStringLiteral("screenshot_cancel_esc"));
    cancel();
    return;
  }
  if (pickColour(key)) {
    return;
  }
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modes_.keysActAtPointer()) {
    clickAtPointer();
    return;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    emit userTrack(QStringLiteral("screenshot_done_enter"));
    finish();
    return;
  }
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
    const bool shift = modifiers & Qt::ShiftModifier;
    if (key == Qt::Key_Z) {
      shift ? redo() : undo();
    } else if (key == Qt::Key_S && !shift) {
      runCommand(EditorToolbar::Save);
    } else if (key == Qt::Key_T && !shift) {
      runCommand(EditorToolbar::Pin);
    }
    return;
  }
  const int step = 1;
  const bool shift = modifiers == Qt::ShiftModifier;
  if (modifiers == Qt::NoModifier || shift) {
    const QPoint delta = key == Qt::Key_Left    ? QPoint(-step, 0)
                         : key == Qt::Key_Right ? QPoint(step, 0)
                         : key == Qt::Key_Up    ? QPoint(0, -step)
                         : key == Qt::Key_Down  ? QPoint(0, step)
                                                : QPoint();
    if (!delta.isNull() && !shift && editChosenMark(key, delta)) {
      return;
    }
    if (!delta.isNull() && modes_.keysActAtPointer()) {
      // The windows get the move and the magnifier follows.
      moveDevicePointerBy(delta);
      return;
    }
    if (!delta.isNull()) {
      shift ? selection_.resizeBy(delta.x(), delta.y()) : selection_.moveBy(delta.x(), delta.y());
      refresh();
      return;
    }
  }
  if (modifiers != Qt::NoModifier) {
    return;
  }
  if (key == Qt::Key_X) {
    runCommand(EditorToolbar::ToText);
    return;
  }
  if (key == Qt::Key_L) {
    runCommand(EditorToolbar::LongCapture);
    return;
  }
  if (key == Qt::Key_Comma || key == Qt::Key_Period) {
    stepHistory(key == Qt::Key_Comma ? -1 : 1);
    return;
  }
  for (const ToolKey& entry : kToolKeys) {
    if (entry.key == key) {
      chooseTool(entry.tool);
      return;
    }
  }
}

void CaptureEditor::chooseTool(ToolKind tool) {
  commitText();
  chosenMark_ = -1;
  if (!modes_.chooseTool(tool)) {
    return;
  }
  if (modes_.tool()) {
    for (const ToolKey& entry : kToolKeys) {
      if (entry.tool == tool) {
        emit userTrack(QLatin1String(entry.track));
      }
    }
  }
  // The first drawing tool of the process brings the wheel guide; it stays until "Got it". Over
  // a long capture's picture the plain wheel scrolls, so the guide would mislead there.
  guideOpen_ = guideOpen_ || (modes_.tool() && !WheelGuide::wasShown() && !tall_);
  refresh();
}

void CaptureEditor::runCommand(EditorToolbar::Command command) {
  if (selection_.isEmpty() && command != EditorToolbar::Cancel) {
    return;
  }
  // A long capture's picture is marked and written, not pinned or read.
  if (tall_ && (command == EditorToolbar::Pin || command == EditorToolbar::ToText)) {
    return;
  }
  switch (command) {
    case EditorToolbar::Undo:
      undo();
      break;
    case EditorToolbar::Redo:
      redo();
      break;
    case EditorToolbar::Pin:
      emit userTrack(QStringLiteral("screenshot_pin"));
      emit pinRequested();
      break;
    case EditorToolbar::ToText:
      // Text being typed is part of what is read.
      if (commitText()) {
        refresh();
      }
      emit userTrack(QStringLiteral("screenshot_to_text"));
      emit toTextRequested();
      break;
    case EditorToolbar::LongCapture:
      startLongCapture();
      break;
    case EditorToolbar::Save:
      save();
      break;
    case EditorToolbar::Cancel:
      emit userTrack(QStringLiteral("screenshot_cancel_button"));
      cancel();
      break;
    case EditorToolbar::Done:
      emit userTrack(QStringLiteral("screenshot_done_button"));
      finish();
      break;
  }
}

void CaptureEditor::setSize(int size) {
  if (const std::optional<ToolKind> kind = styledKind()) {
    changeStyle([&](ToolStyle& style) { style.size = boundedSize(*kind, size); });
  }
}

void CaptureEditor::setColour(const QColor& colour) {
  changeStyle([&](ToolStyle& style) { style.color = colour; });
}

void CaptureEditor::setFilled(bool filled) {
  changeStyle([&](ToolStyle& style) { style.filled = filled; });
}

void CaptureEditor::setOutlinedHead(bool outlined) {
  changeStyle([&](ToolStyle& style) { style.outlinedHead = outlined; });
}

std::optional<ToolKind> CaptureEditor::styledKind() const {
  if (modes_.mode() == EditorModes::EditingText) {
    return ToolKind::Text;
  }
  return chosenMark_ >= 0 ? std::optional<ToolKind>(marks_.at(chosenMark_).kind()) : modes_.tool();
}

ToolStyle CaptureEditor::shownStyle() const {
  if (modes_.mode() == EditorModes::EditingText) {
    return textBox_->style();
  }
  if (chosenMark_ >= 0) {
    return marks_.at(chosenMark_).style();
  }
  return modes_.tool() ? styles_.value(int(*modes_.tool())) : ToolStyle();
}

void CaptureEditor::changeStyle(const std::function<void(ToolStyle&)>& change) {
  ToolStyle style = shownStyle();
  change(style);
  if (modes_.mode() == EditorModes::EditingText) {
    textBox_->setStyle(style);
    if (modes_.tool()) {
      styleOf(*modes_.tool()) = style;
    }
  } else if (chosenMark_ >= 0) {
    // Not while it is being dragged: the drag changes the step it began.
    if (modes_.mode() != EditorModes::Selected || style == marks_.at(chosenMark_).style()) {
      return;
    }
    marks_.edit(chosenMark_)->setStyle(style);
  } else if (modes_.tool()) {
    styleOf(*modes_.tool()) = style;
  } else {
    return;
  }
  refresh();
}

void CaptureEditor::undo() {
  commitText();
  chosenMark_ = -1;
  if (marks_.undo()) {
    emit userTrack(QStringLiteral("screenshot_undo"));
  }
  refresh();
}

void CaptureEditor::redo() {
  commitText();
  chosenMark_ = -1;
  if (marks_.redo()) {
    emit userTrack(QStringLiteral("screenshot_redo"));
  }
  refresh();
}

bool CaptureEditor::editChosenMark(int key, const QPoint& delta) {
  if (chosenMark_ < 0 || modes_.mode() != EditorModes::Selected) {
    return false;
  }
  if (key == Qt::Key_Escape) {
    // Esc first lets go of the mark; the next one cancels.
    chosenMark_ = -1;
  } else if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
    marks_.remove(std::exchange(chosenMark_, -1));
  } else if (!delta.isNull()) {
    marks_.edit(chosenMark_)->translate(delta);
  } else {
    return false;
  }
  refresh();
  return true;
}

CaptureEditor::MarkHit CaptureEditor::markHitAt(EditorView* view, const QPointF& point) const {
  if (modes_.mode() != EditorModes::Selected) {
    return MarkHit();
  }
  if (chosenMark_ >= 0) {
    const int handle =
        markhandles::at(marks_.at(chosenMark_).handles(), point, handleTolerance(view));
    if (handle >= 0) {
      return {chosenMark_, handle};
    }
  }
  // With a tool in hand only a press on the mark itself chooses it, so a new mark may still begin
  // inside or across one of the same kind.
  const int mark =
      modes_.tool() ? marks_.markAt(point, handleTolerance(view)) : marks_.markAt(point);
  return mark >= 0 && modes_.canChoose(marks_.at(mark).kind()) ? MarkHit{mark, -1} : MarkHit();
}

void CaptureEditor::chooseMark(const MarkHit& hit, const QPointF& point) {
  chosenMark_ = hit.mark;
  chosenHandle_ = hit.handle;
  movingMark_ = nullptr;
  markAnchor_ = point;
  reshapeFrom_ = hit.handle >= 0 ? marks_.at(hit.mark).clone() : nullptr;
}

QRect CaptureEditor::dragChosenMark(const QPointF& point) {
  // The first move makes the mark's copy: a click that chooses a mark changes nothing.
  movingMark_ = movingMark_ ? movingMark_ : marks_.edit(chosenMark_);
  const QRect before = chosenMarkArea(*movingMark_);
  if (reshapeFrom_) {
    movingMark_ =
        marks_.replace(chosenMark_, reshapeFrom_->reshaped(chosenHandle_, point - markAnchor_));
  } else {
    movingMark_->translate(point - markAnchor_);
    markAnchor_ = point;
    marks_.touch();
  }
  return before | chosenMarkArea(*movingMark_);
}

QRect CaptureEditor::chosenMarkArea(const Mark& mark) const {
  qreal ratio = 1;
  for (const auto& view : views_) {
    ratio = qMax(ratio, view->ratio());
  }
  // The handles and their ring reach past the mark's bounds.
  const int margin = qCeil((look::kHandleRadius + 2) * ratio) + 1;
  QRectF area = mark.boundingRect();
  for (const QPointF& centre : mark.handles()) {
    area |= QRectF(centre, QSizeF(0, 0));
  }
  return area.toAlignedRect().adjusted(-margin, -margin, margin, margin);
}

bool CaptureEditor::editTextMarkAt(EditorView* view, const QPointF& point) {
  const int index = marks_.markAt(point);
  const auto* text = index >= 0 ? dynamic_cast<const TextMark*>(&marks_.at(index)) : nullptr;
  if (!text || !modes_.editText()) {
    return false;
  }
  chosenMark_ = -1;
  editedText_ = index;
  startText(view, text->topLeft(), text->style());
  textBox_->setPlainText(text->text());
  textBox_->moveCursor(QTextCursor::End);
  refresh();
  return true;
}

bool CaptureEditor::replaceText(int index, std::unique_ptr<TextMark> text) {
  const auto& old = static_cast<const TextMark&>(marks_.at(index));
  if (!text) {
    return marks_.remove(index);
  }
  if (text->text() == old.text() && text->topLeft() == old.topLeft() &&
      text->style() == old.style()) {
    return false;
  }
  marks_.edit(index);
  marks_.replace(index, std::move(text));
  return true;
}

void CaptureEditor::clickAtPointer() {
  if (!pointerSeen_) {
    return;
  }
  selection_.press(Selection::Outside, pointer_);
  selection_.release();
  if (!selection_.isEmpty() && modes_.takeRegion()) {
    refresh();
  }
}

void CaptureEditor::stepHistory(int direction) {
  const std::optional<QRect> region =
      history_.step(direction, CaptureHistory::layoutKey(desktop_.layout()));
  if (region && modes_.takeRegion()) {
    selection_.setRect(region->translated(-desktop_.layout().pictureOrigin()));
    refresh();
  }
}

bool CaptureEditor::pickColour(int key) {
  const std::optional<QPoint> pixel = magnifiedPixel();
  if (!pixel || (key != Qt::Key_C && key != Qt::Key_Shift)) {
    return false;
  }
  if (key == Qt::Key_Shift) {
    readout_.toggle();
    refresh();
    return true;
  }
  // The application keeps the clipboard's text after the editor has gone.
  QGuiApplication::clipboard()->setText(
      readout_.text(magnifier::colourAt(desktop_.picture(), *pixel)));
  return true;
}

void CaptureEditor::save() {
  emit userTrack(QStringLiteral("screenshot_save"));
  if (!savePath_.isEmpty()) {
    finish();
    return;
  }
  commitText();
  if (!modes_.openDialog()) {
    return;
  }
  const QString folder =
      QStandardPaths::writableLocation(QStandardPaths::PicturesLocation).isEmpty()
          ? QDir::homePath()
          : QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  const QString name =
      QStringLiteral("Screenshot_%1.png")
          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
  // On the heap and guarded: a cancel from outside (the "exit" command) may arrive while the
  // dialog runs its own event loop and end the editor.
  QPointer<CaptureEditor> self(this);
  dialog_ = new QFileDialog(toolbar_ ? toolbar_->window() : views_.front().get(),
                            editorText("TRANS_SCREENSHOT_SAVE"), QDir(folder).filePath(name),
                            QStringLiteral("PNG (*.png)"));
  dialog_->setAcceptMode(QFileDialog::AcceptSave);
  dialog_->setDefaultSuffix(QStringLiteral("png"));
  dialog_->setOption(QFileDialog::DontUseNativeDialog);
  dialog_->setWindowFlag(Qt::WindowStaysOnTopHint);
  // The editor holds the keyboard; the dialog takes it once it shows.
  QTimer::singleShot(0, dialog_, [dialog = dialog_.data()] { dialog->activateWindow(); });
  const bool chosen = dialog_->exec() == QDialog::Accepted;
  if (!self || !modes_.isOpen()) {
    return;
  }
  modes_.closeDialog();
  const QStringList files = dialog_->selectedFiles();
  delete dialog_;
  if (chosen && !files.isEmpty()) {
    saveTarget_ = files.first();
    finish();
    return;
  }
  for (const auto& view : views_) {
    if (view->isVisible()) {
      view->activateWindow();
    }
  }
}

void CaptureEditor::startLongCapture() {
  commitText();
  // Marks stay on the frozen picture: the long picture places its rows anew (a fixed footer
  // goes to its end, rows scrolled above the first view push it down), so they would not stay
  // where they were drawn.
  if (marks_.count() > 0 || !modes_.startLongCapture()) {
    return;
  }
  emit userTrack(QStringLiteral("screenshot_long"));
  // The region's pixels are the live screen's from now on: the dimmed cover goes.
  closeWindows();
  emit longCaptureRequested();
}

void CaptureEditor::dropRegion() {
  drawing_.reset();
  chosenMark_ = -1;
  marks_.clear();
  selection_.clear();
  refresh();
}

void CaptureEditor::startText(EditorView* view, const QPointF& point, const ToolStyle& style) {
  if (!textBox_ || textBox_->parentWidget() != view) {
    delete textBox_;
    textBox_ = new TextEditBox(view);
    connect(textBox_, &TextEditBox::escapePressed, this, [this] {
      commitText();
      refresh();
    });
  }
  const QPoint local = view->toLocal(QRectF(point, QSizeF(0, 0))).topLeft().toPoint();
  textBox_->open(local, point, style, view->ratio());
}

bool CaptureEditor::commitText() {
  return modes_.commitText() && keepText();
}

bool CaptureEditor::keepText() {
  std::unique_ptr<TextMark> text = textBox_->commit();
  const bool kept = editedText_ >= 0 ? replaceText(std::exchange(editedText_, -1), std::move(text))
                                     : text && marks_.push(std::move(text));
  for (const auto& view : views_) {
    if (view->isActiveWindow()) {
      view->setFocus();
    }
  }
  return kept;
}

void CaptureEditor::refresh() {
  // The toolbar first: the size label keeps clear of it.
  placeToolbar();
  for (const auto& view : views_) {
    view->refresh();
  }
}

void CaptureEditor::placeToolbar() {
  if (!modes_.showsToolbar()) {
    if (toolbar_) {
      toolbar_->hide();
    }
    if (guide_) {
      guide_->hide();
    }
    return;
  }
  const PictureView shown = pictureView();
  const QRect rect = selection_.rect() & shown.shown;
  EditorView* view =
      views_.at(desktop_.layout().screenAt(QPoint(rect.center().x(), rect.bottom()) - shown.shift))
          .get();
  if (!toolbar_ || toolbar_->parentWidget() != view) {
    delete toolbar_;
    delete guide_;
    toolbar_ = new EditorToolbar(view);
    connect(toolbar_, &EditorToolbar::toolClicked, this, &CaptureEditor::chooseTool);
    connect(toolbar_, &EditorToolbar::commandClicked, this, &CaptureEditor::runCommand);
    connect(toolbar_, &EditorToolbar::colourChosen, this, &CaptureEditor::setColour);
    connect(toolbar_, &EditorToolbar::sizeChosen, this, &CaptureEditor::setSize);
    connect(toolbar_, &EditorToolbar::filledChosen, this, &CaptureEditor::setFilled);
    connect(toolbar_, &EditorToolbar::headChosen, this, &CaptureEditor::setOutlinedHead);
    connect(toolbar_, &EditorToolbar::panelsResized, this, &CaptureEditor::refresh);
    guide_ = new WheelGuide(view);
    connect(guide_, &WheelGuide::closed, this, [this] { guideOpen_ = false; });
    if (tall_) {
      toolbar_->hideCommands(
          {EditorToolbar::Pin, EditorToolbar::ToText, EditorToolbar::LongCapture});
    }
  }
  const bool wasVisible = toolbar_->isVisible();
  toolbar_->showTool(modes_.tool(), styledKind(), shownStyle());
  toolbar_->setUndoRedo(marks_.canUndo(), marks_.canRedo());
  toolbar_->setCommandEnabled(EditorToolbar::LongCapture, marks_.count() == 0);
  const QRectF local = view->toLocal(rect);
  const placement::ToolbarPanels panels = toolbar_->panels();
  const placement::ToolbarPlace place = placement::toolbar(local, view->screenArea(), panels);
  toolbar_->place(place);
  toolbar_->show();
  toolbar_->raise();
  if (guideOpen_) {
    guide_->present();
    // In line with the panels, clear of their shadow above and below.
    const QRect bar = place.bounds(QMargins(0, panels.shadow.top(), 0, panels.shadow.bottom()));
    guide_->move(
        placement::wheelGuide(local, bar, view->sizeLabelRect(), view->screenArea(), guide_->size())
            .topLeft());
    guide_->raise();
  }
  if (!wasVisible) {
    emit toolbarShown();
  }
}

void CaptureEditor::updateCursor(EditorView* view, const QPointF& point) {
  const MarkHit hit = markHitAt(view, point);
  if (hit.handle >= 0) {
    view->setCursor(markHandleCursor(marks_.at(hit.mark).handles(), hit.handle));
    return;
  }
  if (hit.mark >= 0 && modes_.tool()) {
    // A mark of the tool's kind is chosen and moved rather than drawn over.
    view->setCursor(Qt::SizeAllCursor);
    return;
  }
  const Selection::Part part = partAt(view, point);
  const std::optional<ToolKind> tool = modes_.tool();
  if (tool && part == Selection::Inside) {
    view->setCursor(*tool == ToolKind::Text ? Qt::IBeamCursor : Qt::CrossCursor);
  } else if (selection_.isEmpty() || (part != Selection::Outside && !modes_.regionFixed())) {
    view->setCursor(cursorFor(part));
  } else {
    view->setCursor(Qt::ArrowCursor);
  }
}

int CaptureEditor::handleTolerance(EditorView* view) const {
  return qRound(placement::kHandleReach * view->ratio());
}

ToolStyle& CaptureEditor::styleOf(ToolKind tool) {
  return styles_[int(tool)];
}

}  // namespace shotengine
