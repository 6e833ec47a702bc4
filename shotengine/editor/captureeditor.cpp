#include "captureeditor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWheelEvent>
#include <QtMath>

#include <utility>

#include "editortexts.h"
#include "editorview.h"
#include "imageview.h"
#include "texteditbox.h"
#include "tools/textmark.h"
#include "wheelguide.h"

namespace shotengine {
namespace {

constexpr int kHandleTolerance = 6;  // logical pixels around a handle that grab it
constexpr int kToolbarGap = 8;       // logical pixels between the selection and the toolbar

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
};

// Sizes the wheel can reach, per tool, in device pixels.
int boundedSize(ToolKind tool, int size) {
  switch (tool) {
    case ToolKind::Mosaic:
      return qBound(4, size, 64);
    case ToolKind::Text:
      return qBound(8, size, 144);
    default:
      return qBound(1, size, 40);
  }
}

Qt::CursorShape cursorFor(Selection::Part part) {
  switch (part) {
    case Selection::TopLeft:
    case Selection::BottomRight:
      return Qt::SizeFDiagCursor;
    case Selection::TopRight:
    case Selection::BottomLeft:
      return Qt::SizeBDiagCursor;
    case Selection::Top:
    case Selection::Bottom:
      return Qt::SizeVerCursor;
    case Selection::Left:
    case Selection::Right:
      return Qt::SizeHorCursor;
    case Selection::Inside:
      return Qt::SizeAllCursor;
    case Selection::Outside:
      break;
  }
  return Qt::CrossCursor;
}

QPoint pixelAt(const QPointF& point) {
  return QPoint(qFloor(point.x()), qFloor(point.y()));
}

QPoint cornerAt(const QPointF& point) {
  return point.toPoint();
}

}  // namespace

CaptureEditor::CaptureEditor(FrozenDesktop desktop, QString savePath)
    : desktop_(std::move(desktop)),
      savePath_(std::move(savePath)),
      selection_(desktop_.picture().rect()) {
  // The editor paints with QPainter only. Without this, the first widget window of the process
  // asks for a surface that can also hold OpenGL, and Qt's X11 plugin loads a software GL stack
  // (tens of megabytes) that nothing here uses.
  QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
  for (int i = 0; i < desktop_.layout().screenCount(); ++i) {
    views_.push_back(std::make_unique<EditorView>(this, i));
  }
  for (ToolKind tool : {ToolKind::Rectangle, ToolKind::Oval, ToolKind::Arrow, ToolKind::Brush,
                        ToolKind::Mosaic, ToolKind::Text}) {
    styles_.insert(int(tool), ToolStyle{ToolStyle().color, sizePresets(tool).at(1)});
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

void CaptureEditor::setPicker(std::function<QRect(const QPoint&)> picker) {
  selection_.setPicker(std::move(picker));
}

void CaptureEditor::addExtraSource(std::function<QJsonObject()> source) {
  extraSources_.push_back(std::move(source));
}

QRect CaptureEditor::selectionOnDesktop() const {
  return selection_.rect().translated(desktop_.layout().pictureOrigin());
}

QImage CaptureEditor::renderSelection() const {
  const QRect rect = selection_.rect();
  if (rect.isEmpty()) {
    return QImage();
  }
  // Without marks the frozen picture's pixels are written as they are, with no copy of them.
  QImage image = viewOf(desktop_.picture(), rect);
  if (!marks_.canUndo() && !drawing_) {
    return image;
  }
  QPainter painter(&image);
  painter.translate(-rect.topLeft());
  painter.setClipRect(rect);
  paintMarks(painter);
  painter.end();
  return image;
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
  if (finished_ || selection_.isEmpty()) {
    return;
  }
  commitText();
  const QImage image = renderSelection();
  finished_ = true;
  for (const auto& view : views_) {
    view->hide();
  }
  QJsonObject merged = extra;
  for (const auto& source : extraSources_) {
    const QJsonObject added = source();
    for (auto it = added.begin(); it != added.end(); ++it) {
      merged.insert(it.key(), it.value());
    }
  }
  emit accepted(image, selectionOnDesktop(), saveTarget_.isEmpty() ? savePath_ : saveTarget_,
                merged);
}

void CaptureEditor::cancel() {
  if (end()) {
    emit cancelled();
  }
}

void CaptureEditor::watchScreens() {
  // The frozen picture and the windows were made for the screens as they were: a screen added,
  // removed, moved or resized ends the editor. Qt may update a screen's geometry while it handles
  // a change of its resolution and then not report the geometry as changed, so every change a
  // screen reports is checked against the layout.
  const auto check = [this] {
    if (!(DesktopLayout::current() == desktop_.layout()) && end()) {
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

bool CaptureEditor::end() {
  if (finished_) {
    return false;
  }
  finished_ = true;
  if (dialog_) {
    dialog_->reject();
  }
  for (const auto& view : views_) {
    view->hide();
  }
  return true;
}

bool CaptureEditor::showsHandles() const {
  return !drawing_ && !tool_ && !selection_.isEmpty();
}

bool CaptureEditor::showsMagnifier() const {
  if (!pointerSeen_ || finished_) {
    return false;
  }
  return selection_.isEmpty() || (selection_.isDragging() && !tool_);
}

void CaptureEditor::paintMarks(QPainter& painter) const {
  marks_.paint(painter);
  if (drawing_) {
    drawing_->paint(painter);
  }
}

void CaptureEditor::pointerPressed(EditorView* view, QMouseEvent* event, const QPointF& point) {
  pointer_ = pixelAt(point);
  pointerSeen_ = true;
  if (isTyping()) {
    // A click outside the text box commits the text; the next click places a new one.
    commitText();
    refresh();
    return;
  }
  if (event->button() == Qt::RightButton) {
    if (selection_.isEmpty()) {
      emit userTrack(QStringLiteral("screenshot_cancel_rightclick"));
      cancel();
    } else {
      clearSelection();
    }
    return;
  }
  if (event->button() != Qt::LeftButton) {
    return;
  }
  const Selection::Part part = selection_.partAt(cornerAt(point), handleTolerance(view));
  if (tool_ && part == Selection::Inside) {
    if (*tool_ == ToolKind::Text) {
      startText(view, point);
      return;
    }
    drawing_ = createMark(*tool_, styleOf(*tool_), desktop_.picture());
    drawing_->press(point);
  } else if (part != Selection::Outside || selection_.isEmpty()) {
    selection_.press(part, cornerAt(point));
  }
  refresh();
}

void CaptureEditor::pointerMoved(EditorView* view, QMouseEvent* event, const QPointF& point) {
  pointer_ = pixelAt(point);
  pointerSeen_ = true;
  if ((drawing_ || selection_.isDragging()) && !(event->buttons() & Qt::LeftButton)) {
    // The release went elsewhere (a window that appeared under the pointer): end the gesture.
    pointerReleased(view, event, point);
    return;
  }
  QRect marksChanged;
  if (drawing_) {
    marksChanged = drawing_->boundingRect().toAlignedRect();
    drawing_->move(point, event->modifiers());
    marksChanged |= drawing_->boundingRect().toAlignedRect();
  } else if (selection_.isDragging()) {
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

void CaptureEditor::pointerReleased(EditorView* view, QMouseEvent*, const QPointF& point) {
  if (drawing_) {
    drawing_->release(point);
    marks_.push(std::move(drawing_));
  } else if (selection_.isDragging()) {
    selection_.release();
  }
  updateCursor(view, point);
  refresh();
}

void CaptureEditor::pointerDoubleClicked(const QPointF& point) {
  if (selection_.rect().contains(pixelAt(point))) {
    emit userTrack(QStringLiteral("screenshot_done_doubleclick"));
    finish();
  }
}

void CaptureEditor::wheelTurned(QWheelEvent* event) {
  if (!tool_ || event->angleDelta().y() == 0) {
    return;
  }
  ToolStyle& style = styleOf(*tool_);
  setSize(style.size + (event->angleDelta().y() > 0 ? 1 : -1));
}

void CaptureEditor::keyPressed(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  if (key == Qt::Key_Escape) {
    emit userTrack(QStringLiteral("screenshot_cancel_esc"));
    cancel();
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
  for (const ToolKey& entry : kToolKeys) {
    if (entry.key == key) {
      chooseTool(entry.tool);
      return;
    }
  }
}

void CaptureEditor::chooseTool(ToolKind tool) {
  if (selection_.isEmpty()) {
    return;
  }
  commitText();
  tool_ = tool_ == tool ? std::nullopt : std::optional<ToolKind>(tool);
  if (tool_) {
    for (const ToolKey& entry : kToolKeys) {
      if (entry.tool == tool) {
        emit userTrack(QLatin1String(entry.track));
      }
    }
  }
  // The first drawing tool of the process brings the wheel guide; it stays until "Got it".
  guideOpen_ = guideOpen_ || (tool_ && !WheelGuide::wasShown());
  refresh();
}

void CaptureEditor::runCommand(EditorToolbar::Command command) {
  if (selection_.isEmpty() && command != EditorToolbar::Cancel) {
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
      emit userTrack(QStringLiteral("screenshot_to_text"));
      emit toTextRequested();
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
  if (!tool_) {
    return;
  }
  ToolStyle& style = styleOf(*tool_);
  style.size = boundedSize(*tool_, size);
  if (isTyping()) {
    textBox_->setStyle(style);
  }
  refresh();
}

void CaptureEditor::setColour(const QColor& colour) {
  if (!tool_) {
    return;
  }
  ToolStyle& style = styleOf(*tool_);
  style.color = colour;
  if (isTyping()) {
    textBox_->setStyle(style);
  }
  refresh();
}

void CaptureEditor::undo() {
  commitText();
  if (marks_.undo()) {
    emit userTrack(QStringLiteral("screenshot_undo"));
  }
  refresh();
}

void CaptureEditor::redo() {
  commitText();
  if (marks_.redo()) {
    emit userTrack(QStringLiteral("screenshot_redo"));
  }
  refresh();
}

void CaptureEditor::save() {
  emit userTrack(QStringLiteral("screenshot_save"));
  if (!savePath_.isEmpty()) {
    finish();
    return;
  }
  commitText();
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
  if (!self || finished_) {
    return;
  }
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

void CaptureEditor::clearSelection() {
  commitText();
  drawing_.reset();
  marks_.clear();
  tool_.reset();
  selection_.clear();
  refresh();
}

void CaptureEditor::startText(EditorView* view, const QPointF& point) {
  if (!textBox_ || textBox_->parentWidget() != view) {
    delete textBox_;
    textBox_ = new TextEditBox(view);
    connect(textBox_, &TextEditBox::escapePressed, this, [this] {
      commitText();
      refresh();
    });
  }
  const QPoint local = view->toLocal(QRectF(point, QSizeF(0, 0))).topLeft().toPoint();
  textBox_->open(local, point, styleOf(ToolKind::Text), view->ratio());
}

bool CaptureEditor::commitText() {
  if (!isTyping()) {
    return false;
  }
  std::unique_ptr<TextMark> text = textBox_->commit();
  const bool kept = text && marks_.push(std::move(text));
  for (const auto& view : views_) {
    if (view->isActiveWindow()) {
      view->setFocus();
    }
  }
  return kept;
}

bool CaptureEditor::isTyping() const {
  return textBox_ && textBox_->isOpen();
}

void CaptureEditor::refresh() {
  for (const auto& view : views_) {
    view->refresh();
  }
  placeToolbar();
}

void CaptureEditor::placeToolbar() {
  const bool wanted = !finished_ && !selection_.isEmpty() && !selection_.isDragging() && !drawing_;
  if (!wanted) {
    if (toolbar_) {
      toolbar_->hide();
    }
    if (guide_) {
      guide_->hide();
    }
    return;
  }
  const QRect rect = selection_.rect();
  EditorView* view =
      views_.at(desktop_.layout().screenAt(QPoint(rect.center().x(), rect.bottom()))).get();
  if (!toolbar_ || toolbar_->parentWidget() != view) {
    delete toolbar_;
    delete guide_;
    toolbar_ = new EditorToolbar(view);
    connect(toolbar_, &EditorToolbar::toolClicked, this, &CaptureEditor::chooseTool);
    connect(toolbar_, &EditorToolbar::commandClicked, this, &CaptureEditor::runCommand);
    connect(toolbar_, &EditorToolbar::colourChosen, this, &CaptureEditor::setColour);
    connect(toolbar_, &EditorToolbar::sizeChosen, this, &CaptureEditor::setSize);
    guide_ = new WheelGuide(view);
    connect(guide_, &WheelGuide::closed, this, [this] { guideOpen_ = false; });
  }
  const bool wasVisible = toolbar_->isVisible();
  toolbar_->showTool(tool_, tool_ ? styleOf(*tool_) : ToolStyle());
  toolbar_->setUndoRedo(marks_.canUndo(), marks_.canRedo());
  toolbar_->adjustSize();

  // Below the selection, right-aligned with it; above when there is no room; inside otherwise.
  // Outside, the whole widget (its shadow too) keeps clear of the handles, or a press on a
  // handle would go to the toolbar.
  const QRectF local = view->toLocal(rect);
  const QRect panel = toolbar_->firstRowRect();
  const QSize size = toolbar_->size();
  const int shadowRight = size.width() - panel.right() - 1;
  int x = qRound(local.right()) + shadowRight - size.width();
  const QRect area = view->screenArea();
  x = qBound(0, x, area.width() - size.width());
  const int clearance = kHandleTolerance + 2;
  int y = qCeil(local.bottom()) + clearance;
  if (y + size.height() > area.height()) {
    y = qFloor(local.top()) - clearance - size.height();
    if (y < 0) {
      y = qRound(local.bottom()) - kToolbarGap - size.height() + panel.top();
    }
  }
  toolbar_->move(x, y);
  toolbar_->show();
  toolbar_->raise();
  if (guideOpen_) {
    placeGuide(view, local,
               QRect(QPoint(x, y), size)
                   .marginsRemoved(QMargins(panel.left(), panel.top(), panel.left(), panel.top())));
  }
  if (!wasVisible) {
    emit toolbarShown();
  }
}

void CaptureEditor::placeGuide(EditorView* view, const QRectF& selection, const QRect& bar) {
  guide_->present();
  // Never over the selection, where the user draws, nor over the toolbar: the first place that
  // fits of below the toolbar, above or below the selection, left or right of it.
  const QSize size = guide_->size();
  const QRect area = view->screenArea();
  const QRect keepOut = selection.toAlignedRect().united(bar);
  const int gap = kToolbarGap;
  const QPoint candidates[] = {
      {bar.right() + 1 - size.width(), bar.bottom() + 1 + gap},
      {qRound(selection.right()) - size.width(), qFloor(selection.top()) - gap - size.height()},
      {qRound(selection.right()) - size.width(), keepOut.bottom() + 1 + gap},
      {qFloor(selection.left()) - gap - size.width(), qRound(selection.bottom()) - size.height()},
      {qCeil(selection.right()) + gap, qRound(selection.bottom()) - size.height()},
  };
  QRect place(area.bottomRight() - QPoint(size.width(), size.height()), size);
  for (const QPoint& candidate : candidates) {
    QRect inside(candidate, size);
    inside.moveLeft(qBound(0, inside.left(), area.width() - size.width()));
    if (area.contains(inside) && !inside.intersects(keepOut)) {
      place = inside;
      break;
    }
  }
  guide_->move(place.topLeft());
  guide_->raise();
}

void CaptureEditor::updateCursor(EditorView* view, const QPointF& point) {
  const Selection::Part part = selection_.partAt(cornerAt(point), handleTolerance(view));
  if (tool_ && part == Selection::Inside) {
    view->setCursor(*tool_ == ToolKind::Text ? Qt::IBeamCursor : Qt::CrossCursor);
  } else if (selection_.isEmpty() || part != Selection::Outside) {
    view->setCursor(cursorFor(part));
  } else {
    view->setCursor(Qt::ArrowCursor);
  }
}

int CaptureEditor::handleTolerance(EditorView* view) const {
  return qRound(kHandleTolerance * view->ratio());
}

ToolStyle& CaptureEditor::styleOf(ToolKind tool) {
  return styles_[int(tool)];
}

}  // namespace shotengine
