/*
 * Runs a capture session over a frozen picture, with one window per screen. The views report
 * pointer, wheel and key events in picture coordinates; the editor asks modes_ what an event
 * means, lets selection_, marks_ or typing_ carry it out, and then refreshes toolbar and views. A
 * session ends in accept(), in a cancel or in a change of screens, and modes_ records that end.
 * For a long capture the windows are hidden, and editLongCapture() may later swap picture,
 * viewport and selection for the tall picture while the rest of the editor carries on.
 */
#include "editor/captureeditor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QtMath>

#include <utility>

#include "core/devicepointer.h"
#include "core/look.h"
#include "editor/colourchoice.h"
#include "editor/editorfeature.h"
#include "editor/editorplacement.h"
#include "editor/editorview.h"
#include "editor/magnifier.h"
#include "editor/markpicture.h"
#include "editor/pointershape.h"
#include "editor/screenwatch.h"
#include "editor/wheelguide.h"
#include "marks/tooltable.h"

namespace shotengine {
namespace {

// The pixel that contains a position: (10.7, 3.2) is in pixel (10, 3). Rounding down instead of
// cutting off keeps -0.5 in pixel -1 rather than in pixel 0.
QPoint pixelAt(const QPointF& point) {
  return QPoint(qFloor(point.x()), qFloor(point.y()));
}

// The pixel boundary nearest to a position, for the edges of a region: 10.7 gives 11, where
// pixelAt() gives 10.
QPoint cornerAt(const QPointF& point) {
  return point.toPoint();
}

// How far a chosen mark's handles and their ring reach past its bounds, in device pixels, on
// the screen of the largest ratio.
int chosenFrameMargin(const DesktopLayout& layout) {
  qreal ratio = 1;
  for (int i = 0; i < layout.screenCount(); ++i) {
    ratio = qMax(ratio, layout.screen(i).ratio);
  }
  // At a largest ratio of 1.5 this is (4 + 2) * 1.5 = 9, plus 1, so 10 pixels. The margin is fixed
  // when the editor is built and has to do for every screen.
  return qCeil((look::kHandleRadius + 2) * ratio) + 1;
}

}  // namespace

// The selection, the marks and the viewport are all built from desktop_, so desktop_ has to stay
// declared ahead of them in the class; members are initialised in the order of their declaration.
CaptureEditor::CaptureEditor(FrozenDesktop desktop, QString savePath)
    : desktop_(std::move(desktop)),
      selection_(desktop_.picture().rect(), desktop_.layout().shown()),
      saving_(std::move(savePath)),
      marks_(chosenFrameMargin(desktop_.layout()), MosaicJitter::random()),
      typing_(modes_,
              marks_,
              [this] {
                // Gives the keyboard back to the view whose window is active.
                for (const auto& view : views_) {
                  if (view->isActiveWindow()) {
                    view->setFocus();
                  }
                }
              }),
      viewport_(std::make_unique<DesktopViewport>(desktop_.picture().rect(),
                                                  desktop_.layout().pictureOrigin())) {
  // Views are created in the order of the layout's screens, so an index from screenAt() also picks
  // the view in views_.
  for (int i = 0; i < desktop_.layout().screenCount(); ++i) {
    auto view = std::make_unique<EditorView>(static_cast<const EditorViewSource*>(this), i);
    // The handlers keep this plain pointer. It stays valid when the unique_ptr moves into views_,
    // because the view itself does not move.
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
  connect(&typing_, &TextTyping::escaped, this, &CaptureEditor::refresh);
  connect(&dock_, &ToolbarDock::colourTaken, this, &CaptureEditor::takeColour);
  connect(&dock_, &ToolbarDock::chooserWanted, this, &CaptureEditor::openColourChooser);
  // The crosshair is set on all views at once; otherwise it would appear only at the next pointer
  // move, when updateCursor() runs.
  connect(&dock_, &ToolbarDock::pickStarted, this, [this] {
    for (const auto& view : views_) {
      view->setCursor(Qt::CrossCursor);
    }
    refresh();
  });
  // The frozen picture and the windows were made for the screens as they were: a screen added,
  // removed, moved or resized ends the editor.
  watchScreens(this, [this] {
    // The layout is compared first, so a notice that changes nothing leaves the session running.
    // Only when end() agrees are the windows closed and the signal sent, and then it is
    // screensChanged(), not cancelled().
    if (!(DesktopLayout::current() == desktop_.layout()) && modes_.end()) {
      closeWindows();
      emit screensChanged();
    }
  });
}

CaptureEditor::~CaptureEditor() {
  // The toolbar, the guide and the text box are children of a view and go with it.
  views_.clear();
}

// Needs at least one screen in the layout, since the first view is taken without a check.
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

// While no region is taken, the views show the one on offer. Finishing and copying go by the taken
// region alone, so an offered one is never delivered by itself.
QRect CaptureEditor::shownSelection() const {
  return selection_.isEmpty() ? selection_.offered() : selection_.rect();
}

QList<QPoint> CaptureEditor::handleCentres() const {
  return modes_.showsHandles() && !selection_.isEmpty() ? selection_.handleCentres()
                                                        : QList<QPoint>();
}

// Empty until the first pointer event has arrived, because pointer_ means nothing before that.
// Picking a colour shows the magnifier in modes that otherwise would not.
std::optional<QPoint> CaptureEditor::magnifiedPixel() const {
  return pointerSeen_ && (dock_.picking() || modes_.showsMagnifier())
             ? std::optional<QPoint>(pointer_)
             : std::nullopt;
}

void CaptureEditor::setPicker(std::function<QRect(const QPoint&)> picker) {
  selection_.setPicker(std::move(picker));
}

void CaptureEditor::addFeature(EditorFeature* feature) {
  features_.add(feature);
}

QRect CaptureEditor::selectionOnDesktop() const {
  return viewport_->onDesktop(selection_.rect());
}

EditorViewSource::PictureView CaptureEditor::pictureView() const {
  return viewport_->pictureView();
}

QImage CaptureEditor::renderSelection() const {
  return renderRegion(desktop_.picture(), selection_.rect(), marks_);
}

// Region and mark revision are what renderSelection() depends on besides the picture itself, so
// comparing two keys tells whether either has changed without rendering.
CaptureEditor::ContentKey CaptureEditor::contentKey() const {
  return {selection_.rect(), marks_.marks().revision()};
}

QPoint CaptureEditor::pinButtonGlobalPos() const {
  return dock_.pinButtonGlobalPos();
}

QList<QWidget*> CaptureEditor::windows() const {
  QList<QWidget*> windows;
  for (const auto& view : views_) {
    windows << view.get();
  }
  return windows;
}

// Gathers the result without ending the session; accept() does that. It gives nothing when the
// editor has ended, during a long capture or without a region, and then finish() and copy() do
// nothing either.
std::optional<DoneResult> CaptureEditor::selectionDone() {
  // A long capture ends with its own picture (finishLongCapture()).
  if (!modes_.isOpen() || modes_.mode() == EditorModes::Scrolling || selection_.isEmpty()) {
    return std::nullopt;
  }
  // Text still in its box has to become a mark before rendering, or the image would lack it.
  typing_.commit();
  DoneResult result;
  result.image = renderSelection();
  viewport_->addTo(result);
  features_.addTo(result);
  return result;
}

void CaptureEditor::finish() {
  if (std::optional<DoneResult> result = selectionDone()) {
    accept(std::move(*result));
  }
}

void CaptureEditor::copy() {
  std::optional<DoneResult> result = selectionDone();
  if (!result) {
    return;
  }
  emit userTrack(QStringLiteral("screenshot_copy"));
  // Only the region's pixels: the picture may be a view of the whole frozen desktop.
  QGuiApplication::clipboard()->setImage(result->image.copy());
  // Set before accept(), which hands the result on.
  result->copied = true;
  accept(std::move(*result));
}

// Takes the finished long picture as it is, past selectionDone(), so no marks are drawn on it and
// neither the viewport nor the features add to the result. Outside a long capture the call is
// ignored.
void CaptureEditor::finishLongCapture(const QImage& image) {
  if (modes_.mode() == EditorModes::Scrolling) {
    DoneResult result;
    result.image = image;
    result.longPicture = true;
    accept(std::move(result));
  }
}

// Turns the session from the frozen desktop to the long picture. The order of steps matters,
// because the new viewport is worked out from the old selection, layout and viewport.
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
  // Asked while selection_ still lies in the old picture; once it covers the tall picture, its
  // centre no longer says where on the desktop the capture was made.
  const int screen = layout.screenAt(selection_.rect().center());
  EditorView* view = views_.at(screen).get();
  const auto keepText = [this] {
    if (typing_.commit()) {
      // The text box stays where it was typed: its text becomes a mark there.
      refresh();
    }
  };
  const auto repaint = [this] {
    refresh();
    for (const auto& window : views_) {
      window->update();
    }
  };
  // The arguments are evaluated before the old viewport is replaced, so selectionOnDesktop() still
  // answers through the old one. The picture's size is read here too, before the picture is moved
  // away below.
  viewport_ = std::make_unique<TallViewport>(picture.size(), selection_.rect(),
                                             selectionOnDesktop(), layout, screen, view,
                                             TallViewport::Scrolling{keepText, repaint});
  // One pixel of the picture is one device pixel, as in a frozen desktop. The picture is not
  // copied: the stitcher has let go of it.
  picture.setDevicePixelRatio(1);
  // `layout` refers into desktop_ itself. The constructor takes it by value, so it is copied
  // before the assignment overwrites its source.
  desktop_ = FrozenDesktop(std::move(picture), layout);
  selection_ = Selection(desktop_.picture().rect());
  // The region is the whole long picture, so finishing without further changes delivers all of it.
  selection_.setRect(desktop_.picture().rect());
  marks_.clearMarks();

  // The toolbar comes anew, without the commands that do not apply, and without the wheel guide.
  dock_.drop();
  // startLongCapture() hid all the views; only the one on the region's screen comes back, and the
  // others stay hidden.
  view->show();
  view->raise();
  view->activateWindow();
  view->setFocus();
  refresh();
  view->update();
}

Selection::Part CaptureEditor::partAt(EditorView* view, const QPointF& point) const {
  return viewport_->partAt(selection_, point, handleTolerance(view));
}

// The common end of every successful session. The mode ends first, so anything that asks isOpen()
// from here on is turned away.
void CaptureEditor::accept(DoneResult result) {
  modes_.end();
  result.onDesktop = selectionOnDesktop();
  result.saveTarget = saving_.target();
  // Stored in desktop coordinates under the layout's key, the same form in which stepHistory()
  // asks for it.
  history_.add({result.onDesktop, CaptureHistory::layoutKey(desktop_.layout())});
  for (const auto& view : views_) {
    view->hide();
  }
  // Sent last, when the result is complete and the windows are hidden.
  emit accepted(result);
}

void CaptureEditor::cancel() {
  if (modes_.end()) {
    closeCancelled();
  }
}

// Does not ask modes_ whether to end: cancel() has done so already, and pointerPressed() comes
// here when modes_.press() itself answered Cancel.
void CaptureEditor::closeCancelled() {
  closeWindows();
  emit cancelled();
}

// Hides the windows without ending the session. startLongCapture() relies on that, as its capture
// goes on with the windows gone.
void CaptureEditor::closeWindows() {
  saving_.close();
  for (const auto& view : views_) {
    view->hide();
  }
}

QRect CaptureEditor::toolbarIn(int screen) const {
  return dock_.geometryIn(views_.at(screen).get());
}

void CaptureEditor::paintMarks(QPainter& painter, const QRegion& exposed) const {
  paintEditedMarks(painter, marks_, exposed);
}

// Finds what lies under the pointer, lets modes_ turn that into one effect, and carries the effect
// out. Both hit tests come before modes_.press(), because markHitAt() depends on the mode, which
// the press may change.
void CaptureEditor::pointerPressed(EditorView* view, QMouseEvent* event, const QPointF& point) {
  pointer_ = pixelAt(point);
  pointerSeen_ = true;
  // A press that the dock takes, such as one that picks a colour, must not also start a region or
  // a mark.
  if (dock_.takesPress(event->button(), desktop_.picture(), pixelAt(point))) {
    return;
  }
  const MarkEditor::Hit hit = markHitAt(view, point);
  // A handle of the chosen mark wins over the region's part there.
  const Selection::Part part = hit.handle >= 0 ? Selection::Inside : partAt(view, point);
  const EditorModes::Effect effect =
      modes_.press(event->button(), part, hit.mark >= 0, marks_.chosen().has_value());
  marks_.press();
  switch (effect) {
    case EditorModes::ChooseMark:
      marks_.choose(hit, point);
      break;
    case EditorModes::StartRegion:
    case EditorModes::AdjustRegion:
      // The part says what is being dragged, so a new region and an adjusted one start the same
      // way. Corners lie on pixel boundaries, hence cornerAt().
      selection_.press(part, cornerAt(point));
      break;
    case EditorModes::StartMark:
      // Reached only with a tool in hand; the optional is read without a check.
      marks_.startDrawing(*modes_.tool(), desktop_.picture(), point);
      break;
    case EditorModes::PlaceText:
      marks_.startText();
      typing_.open(view, point);
      return;
    case EditorModes::CommitText:
      typing_.keep();
      break;
    case EditorModes::DropRegion:
      dropRegion();
      // dropRegion() has refreshed already.
      return;
    case EditorModes::Cancel:
      emit userTrack(QStringLiteral("screenshot_cancel_rightclick"));
      closeCancelled();
      return;
    case EditorModes::PutToolDown:
      // The shape depends on the tool, and a press without a move would otherwise leave the old
      // shape standing.
      updateCursor(view, point);
      break;
    case EditorModes::LetGoOfMark:
    case EditorModes::KeepMark:
    case EditorModes::NoEffect:
      break;
  }
  refresh();
}

// Feeds the running gesture, or follows the pointer when there is none. The four gesture modes are
// the ones that a button release ends.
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
  // Stays empty unless a mark is moved or drawn; it tells the views which part of the marks has
  // changed.
  QRect marksChanged;
  if (mode == EditorModes::MovingMark) {
    marksChanged = marks_.drag(point);
  } else if (mode == EditorModes::Drawing) {
    marksChanged = marks_.draw(point, event->modifiers());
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
  // The selection settles first, because modes_ is then told whether the region came out empty. An
  // empty one may lead to DropRegion, which takes the marks with it.
  selection_.release();
  const EditorModes::Effect effect = modes_.release(selection_.isEmpty());
  marks_.release(point, effect == EditorModes::KeepMark);
  if (effect == EditorModes::DropRegion) {
    dropRegion();
  }
  // The gesture is over, so the pointer may now rest on a handle or a part that was not there
  // before.
  updateCursor(view, point);
  refresh();
}

void CaptureEditor::pointerDoubleClicked(EditorView* view,
                                         QMouseEvent* event,
                                         const QPointF& point) {
  if (dock_.takesPress(event->button(), desktop_.picture(), pixelAt(point))) {
    return;
  }
  // Comes before the test for finishing, so a double-click on a text inside the region opens that
  // text instead of ending the session.
  if (event->button() == Qt::LeftButton && typing_.editAt(view, point)) {
    refresh();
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
  // Over a tall picture the plain wheel scrolls, and Ctrl with the wheel changes the size.
  // Elsewhere the wheel changes the size with or without Ctrl.
  if (viewport_->scrolls() && !(event->modifiers() & Qt::ControlModifier)) {
    viewport_->scrollByWheel(event->angleDelta().y());
    return;
  }
  // Each step of the wheel on a chosen mark is one step of the undo stack.
  if (!marks_.styledKind(modes_) || event->angleDelta().y() == 0) {
    return;
  }
  // One event is one step whatever its delta: 120 and 240 both add 1. setSize() keeps the result
  // within the bounds of the tool.
  setSize(marks_.shownStyle(modes_).size + (event->angleDelta().y() > 0 ? 1 : -1));
}

void CaptureEditor::keyPressed(QKeyEvent* event) {
  // Escape during picking leads back to the colour chooser. It is handled ahead of the key table,
  // where it could end a good deal more than the picking.
  if (dock_.picking() && event->key() == Qt::Key_Escape) {
    openColourChooser();
    return;
  }
  // A snapshot of everything the key table's conditions may ask about, so that one key can mean
  // different things in different states. A key without a matching row does nothing.
  editorkeys::State state;
  state.panelOpen = features_.panelOpen();
  state.typing = modes_.mode() == EditorModes::EditingText;
  state.markChosen = marks_.chosen().has_value();
  state.toolInHand = modes_.tool().has_value();
  state.selected = modes_.mode() == EditorModes::Selected;
  state.tall = viewport_->scrolls();
  state.magnifier = magnifiedPixel().has_value();
  state.atPointer = modes_.keysActAtPointer();
  if (const std::optional<editorkeys::Row> row =
          editorkeys::match(editorkeys::rows(), event->key(), event->modifiers(), state)) {
    runKey(*row, event->key());
  }
}

void CaptureEditor::runKey(const editorkeys::Row& row, int key) {
  using editorkeys::Action;
  // Worked out for every key, but read only by the actions that move or resize something.
  const QPoint step = editorkeys::arrowStep(key);
  switch (row.action) {
    case Action::ClosePanel:
      features_.closePanels();
      break;
    case Action::EndText:
      typing_.commit();
      refresh();
      break;
    case Action::LetGoOfMark:
      marks_.letGo();
      refresh();
      break;
    case Action::PutToolDown:
      // Choosing the tool already in hand puts it down, so this action needs one.
      chooseTool(*modes_.tool());
      break;
    case Action::RemoveMark:
      marks_.removeChosen();
      refresh();
      break;
    case Action::MoveMark:
      marks_.moveChosen(step);
      refresh();
      break;
    case Action::ScrollTall:
      viewport_->scrollByKey(key);
      break;
    case Action::Ignore:
      break;
    case Action::Cancel:
      emit userTrack(QStringLiteral("screenshot_cancel_esc"));
      cancel();
      break;
    case Action::Copy:
      copy();
      break;
    case Action::CopyColour:
      copyColour();
      break;
    case Action::SwitchColourFormat:
      readout_.toggle();
      refresh();
      break;
    case Action::ClickAtPointer:
      clickAtPointer();
      break;
    case Action::Finish:
      emit userTrack(QStringLiteral("screenshot_done_enter"));
      finish();
      break;
    case Action::Undo:
      undo();
      break;
    case Action::Redo:
      redo();
      break;
    case Action::Save:
      // Keys for commands take the same way as the toolbar's buttons, so runCommand() refuses them
      // without a region or when the command is withheld.
      runCommand(EditorToolbar::Save);
      break;
    case Action::Pin:
      runCommand(EditorToolbar::Pin);
      break;
    case Action::MovePointer:
      // The windows get the move and the magnifier follows.
      moveDevicePointerBy(step);
      break;
    case Action::MoveRegion:
      selection_.moveBy(step.x(), step.y());
      refresh();
      break;
    case Action::ResizeRegion:
      selection_.resizeBy(step.x(), step.y());
      refresh();
      break;
    case Action::ToText:
      runCommand(EditorToolbar::ToText);
      break;
    case Action::Redact:
      runCommand(EditorToolbar::Redact);
      break;
    case Action::LongCapture:
      runCommand(EditorToolbar::LongCapture);
      break;
    case Action::OlderRegion:
      stepHistory(-1);
      break;
    case Action::NewerRegion:
      stepHistory(1);
      break;
    case Action::ChooseTool:
      chooseTool(row.tool);
      break;
  }
}

void CaptureEditor::chooseTool(ToolKind tool) {
  // Open text and a chosen mark belong to the tool before, so both are settled ahead of the
  // change.
  typing_.commit();
  marks_.letGo();
  if (!modes_.chooseTool(tool)) {
    return;
  }
  // No tool is in hand here when the choice has just put it down; then nothing is tracked and no
  // guide opens.
  if (modes_.tool()) {
    emit userTrack(QLatin1String(toolRow(tool).track));
  }
  // The first drawing tool of the process brings the wheel guide; it stays until "Got it". Over
  // a long capture's picture the plain wheel scrolls, so the guide would mislead there.
  if (modes_.tool() && !WheelGuide::wasShown() && !viewport_->scrolls()) {
    dock_.openGuide();
  }
  refresh();
}

void CaptureEditor::runCommand(EditorToolbar::Command command) {
  // Cancel is the one command that makes sense without a region.
  if (selection_.isEmpty() && command != EditorToolbar::Cancel) {
    return;
  }
  if (withheld().contains(command)) {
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
    case EditorToolbar::ToText:
    case EditorToolbar::Redact:
    case EditorToolbar::LongCapture:
      // Text being typed is part of what the feature takes.
      if (typing_.commit()) {
        refresh();
      }
      if (const char* track = EditorFeatures::track(command)) {
        emit userTrack(QLatin1String(track));
      }
      // withheld() includes the commands that features_ reports as missing, so those never get
      // here; the feature is used without a further check.
      features_.of(command)->carryOut();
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
  if (const std::optional<ToolKind> kind = marks_.styledKind(modes_)) {
    // The bounds depend on the kind of tool, so a size is fitted only once that kind is known.
    // Without a kind to style, the request is dropped.
    changeStyle([&](ToolStyle& style) { style.size = boundedSize(*kind, size); });
  }
}

void CaptureEditor::setColour(const QColor& colour) {
  changeStyle([&](ToolStyle& style) { style.color = colour; });
}

void CaptureEditor::openColourChooser() {
  dock_.stopPicking();
  if (typing_.commit()) {
    refresh();
  }
  // Asked after the text has been committed, since that can change what there is to style.
  if (!dock_.toolbar() || !marks_.styledKind(modes_)) {
    return;
  }
  dock_.openChooser(marks_.shownStyle(modes_).color);
  refresh();
}

void CaptureEditor::takeColour(const QColor& colour) {
  history_.setColours(
      colourchoice::recentAfter(history_.colours(), colour, EditorToolbar::palette()));
  setColour(colour);
  // The recent colours show in the row even where no style changed.
  refresh();
}

// Every change of size, colour, fill, arrow head or area ends up here. When setStyle() reports no
// change, nothing is redrawn.
void CaptureEditor::changeStyle(const std::function<void(ToolStyle&)>& change) {
  if (!marks_.setStyle(modes_, change)) {
    return;
  }
  if (modes_.mode() == EditorModes::EditingText) {
    // The text being typed sits in its own box, which has to follow the new style as well.
    typing_.restyle();
  }
  refresh();
}

void CaptureEditor::undo() {
  // Text being typed is committed first, so that the undo stack includes it before a step is taken
  // back.
  typing_.commit();
  if (marks_.undo()) {
    emit userTrack(QStringLiteral("screenshot_undo"));
  }
  refresh();
}

void CaptureEditor::redo() {
  typing_.commit();
  if (marks_.redo()) {
    emit userTrack(QStringLiteral("screenshot_redo"));
  }
  refresh();
}

MarkEditor::Hit CaptureEditor::markHitAt(EditorView* view, const QPointF& point) const {
  return marks_.hitAt(modes_, point, handleTolerance(view));
}

// Lets a key stand for a click: a press outside any region, released without a drag. The region
// counts only if that left one and modes_ accepts it.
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
    // The history keeps desktop coordinates, the selection picture coordinates. With the picture's
    // origin at (-1920, 0), a region starting at desktop x = -1900 starts at 20 in the picture.
    selection_.setRect(region->translated(-desktop_.layout().pictureOrigin()));
    refresh();
  }
}

// Needs a magnified pixel, which is read without a check; the key table is told of it through
// state.magnifier.
void CaptureEditor::copyColour() {
  // The application keeps the clipboard's text after the editor has gone.
  QGuiApplication::clipboard()->setText(
      readout_.text(magnifier::colourAt(desktop_.picture(), *magnifiedPixel())));
}

void CaptureEditor::save() {
  emit userTrack(QStringLiteral("screenshot_save"));
  // Without a question to ask, saving is just finishing: accept() puts the save target into the
  // result.
  if (!saving_.asks()) {
    finish();
    return;
  }
  typing_.commit();
  if (!modes_.openDialog()) {
    return;
  }
  // The dialog runs its own event loop, in which a cancel from outside (the "exit" command) may
  // end the editor.
  QPointer<CaptureEditor> self(this);
  const bool chosen =
      saving_.ask(dock_.toolbar() ? dock_.toolbar()->window() : views_.front().get());
  // The pointer is tested first, because modes_ is gone with the editor. An editor that still
  // exists may have ended meanwhile, and then its dialog's answer no longer counts.
  if (!self || !modes_.isOpen()) {
    return;
  }
  modes_.closeDialog();
  if (chosen) {
    finish();
    return;
  }
  // The dialog was dismissed, so the keyboard goes back to the editor. Over a long picture just
  // one view is visible, and hidden ones are left alone.
  for (const auto& view : views_) {
    if (view->isVisible()) {
      view->activateWindow();
    }
  }
}

// The toolbar is built with this list and runCommand() checks against it, so a key cannot start a
// command that the toolbar leaves out.
QList<EditorToolbar::Command> CaptureEditor::withheld() const {
  return viewport_->withheld() + features_.missing();
}

bool CaptureEditor::startLongCapture() {
  // Committed first, so that unfinished text counts as a mark in the test below instead of being
  // lost.
  typing_.commit();
  // Marks stay on the frozen picture: the long picture places its rows anew (a fixed footer
  // goes to its end, rows scrolled above the first view push it down), so they would not stay
  // where they were drawn.
  if (marks_.marks().count() > 0 || !modes_.startLongCapture()) {
    return false;
  }
  emit userTrack(QStringLiteral("screenshot_long"));
  // The region's pixels are the live screen's from now on: the dimmed cover goes.
  closeWindows();
  return true;
}

// Takes ownership of the marks, and drops them when the editor has ended or has no region to put
// them in.
bool CaptureEditor::addMarks(std::vector<std::unique_ptr<Mark>> marks) {
  if (!modes_.isOpen() || selection_.isEmpty()) {
    return false;
  }
  const bool added = marks_.addAll(std::move(marks)).has_value();
  refresh();
  return added;
}

// Marks go along with the region they were drawn in. The mode is left alone: callers come here
// after modes_ has answered DropRegion.
void CaptureEditor::dropRegion() {
  marks_.clear();
  selection_.clear();
  refresh();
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
    dock_.hide();
    return;
  }
  const PictureView shown = pictureView();
  // Only the part of the region now in sight counts, since a tall picture reaches past what its
  // viewport shows.
  const QRect rect = selection_.rect() & shown.shown;
  // The screen is the one at the middle of the region's lower edge. A region across two screens
  // therefore has its toolbar on one of them, and dragging it can change which.
  EditorView* view =
      views_.at(desktop_.layout().screenAt(QPoint(rect.center().x(), rect.bottom()) - shown.shift))
          .get();
  // The signals are connected only when moveTo() reports true; connecting at every refresh would
  // make one click act several times.
  if (dock_.moveTo(view, withheld())) {
    EditorToolbar* toolbar = dock_.toolbar();
    connect(toolbar, &EditorToolbar::toolClicked, this, &CaptureEditor::chooseTool);
    connect(toolbar, &EditorToolbar::commandClicked, this, &CaptureEditor::runCommand);
    connect(toolbar, &EditorToolbar::colourChosen, this, &CaptureEditor::setColour);
    connect(toolbar, &EditorToolbar::moreColoursClicked, this, &CaptureEditor::openColourChooser);
    connect(toolbar, &EditorToolbar::sizeChosen, this, &CaptureEditor::setSize);
    connect(toolbar, &EditorToolbar::filledChosen, this,
            [this](bool filled) { changeStyle([&](ToolStyle& style) { style.filled = filled; }); });
    connect(toolbar, &EditorToolbar::headChosen, this, [this](bool outlined) {
      changeStyle([&](ToolStyle& style) { style.outlinedHead = outlined; });
    });
    connect(toolbar, &EditorToolbar::areaChosen, this,
            [this](bool area) { changeStyle([&](ToolStyle& style) { style.area = area; }); });
    connect(toolbar, &EditorToolbar::panelsResized, this, &CaptureEditor::refresh);
  }
  const MarkStack& marks = marks_.marks();
  // The last value, no marks at all, is also what startLongCapture() asks for.
  const ToolbarDock::Shown toolbar{
      modes_.tool(),   marks_.styledKind(modes_), marks_.shownStyle(modes_), history_.colours(),
      marks.canUndo(), marks.canRedo(),           marks.count() == 0};
  if (dock_.show(toolbar, view->toLocal(rect))) {
    emit toolbarShown();
  }
}

void CaptureEditor::updateCursor(EditorView* view, const QPointF& point) {
  // During picking the crosshair stays, whatever lies under the pointer.
  if (dock_.picking()) {
    view->setCursor(Qt::CrossCursor);
    return;
  }
  const MarkEditor::Hit hit = markHitAt(view, point);
  PointerPlace place;
  place.handle = hit.handle;
  // Only a hit on a handle comes with a mark whose handles matter here; without one, the index may
  // be negative and must not be used.
  if (hit.handle >= 0) {
    place.handles = marks_.marks().at(hit.mark).handles();
  }
  place.onMark = hit.mark >= 0;
  place.tool = modes_.tool();
  place.part = partAt(view, point);
  place.noRegion = selection_.isEmpty();
  place.regionFixed = modes_.regionFixed();
  view->setCursor(pointerShape(place));
}

// The reach is in logical pixels and hit tests are in picture pixels, so at a ratio of 2 it
// doubles and feels the same on every screen.
int CaptureEditor::handleTolerance(EditorView* view) const {
  return qRound(placement::kHandleReach * view->ratio());
}

}  // namespace shotengine
