#include "longshot/longcapturesession.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtMath>

#include "core/look.h"
#include "editor/captureeditor.h"
#include "editor/editorplacement.h"
#include "longshot/longcapturepanel.h"

namespace shotengine {
namespace {

// How often the region is grabbed while it may scroll.
constexpr int kGrabIntervalMs = 60;
// The frame's width around the region and the panel's distance from it, logical pixels.
constexpr int kFrame = 2;
constexpr int kPanelGap = 8;

// A window that draws only the ring that marks the region (longCaptureFrameRing()): the rest of
// it is cut out, so the region shows the screen and input there reaches the window below.
class RegionFrame : public QWidget {
 public:
  RegionFrame(const FrameRing& ring, QScreen* screen)
      : QWidget(nullptr,
                Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                    Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus) {
    // The window's ratio is its screen's, even where it reaches past it.
    create();
    windowHandle()->setScreen(screen);
    const QRect outer = ring.ring.boundingRect();
    setGeometry(outer);
    setMask(ring.ring.translated(-outer.topLeft()));
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), look::kAccent); }
};

}  // namespace

LongCaptureSession::LongCaptureSession(CaptureEditor* editor) : QObject(editor), editor_(editor) {
  timer_.setInterval(kGrabIntervalMs);
  connect(&timer_, &QTimer::timeout, this, &LongCaptureSession::poll);
  editor->addFeature(this);
  // Ended from outside (the "exit" command, a screen that changed): the windows go.
  connect(editor, &CaptureEditor::cancelled, this, &LongCaptureSession::close);
  connect(editor, &CaptureEditor::screensChanged, this, &LongCaptureSession::close);
}

LongCaptureSession::~LongCaptureSession() = default;

LongCapturePanel* LongCaptureSession::panel() const {
  return panel_.get();
}

void LongCaptureSession::carryOut() {
  if (editor_->startLongCapture()) {
    start();
  }
}

void LongCaptureSession::start() {
  layout_ = editor_->desktop().layout();
  const QRect selection = editor_->selectionRect();
  const QList<QScreen*> screens = QGuiApplication::screens();
  parts_ = regionParts(layout_, selection);
  if (parts_.isEmpty() || screens.size() < layout_.screenCount()) {
    editor_->cancel();
    return;
  }
  for (QScreen* screen : screens) {
    screens_ << screen;
  }
  size_ = selection.size();
  selection_ = selection;
  centre_ = selection.center() + layout_.pictureOrigin();

  // The panel goes beside the frame on the screen of the region's centre (or the first screen
  // that shows a part of it).
  const int centreScreen = layout_.screenAt(selection.center());
  int panelScreen = parts_.first().screen;
  QRect panelFrame;
  bool ringInside = false;
  for (const RegionPart& part : parts_) {
    // Logical, on the virtual desktop: the smallest whole rectangle that holds the part.
    const QRect onScreen = part.onScreen.translated(layout_.deviceRect(part.screen).topLeft());
    const QRect hole = layout_.toLocal(part.screen, QRectF(onScreen))
                           .toAlignedRect()
                           .translated(layout_.coveringGeometry(part.screen).topLeft());
    const FrameRing ring = longCaptureFrameRing(hole, layout_.screen(part.screen).geometry, kFrame);
    ringInside = ringInside || ring.inside;
    frames_.push_back(std::make_unique<RegionFrame>(ring, screens.at(part.screen)));
    frames_.back()->show();
    regionOnDesktop_ += hole;
    if (part.screen == centreScreen || panelFrame.isNull()) {
      panelScreen = part.screen;
      panelFrame = frames_.back()->geometry();
    }
  }

  stitcher_ = std::make_unique<ScrollStitcher>();
  wheel_ = std::make_unique<native::WheelWatch>();
  panel_ = std::make_unique<LongCapturePanel>();
  connect(panel_.get(), &LongCapturePanel::commandChosen, this, &LongCaptureSession::run);
  connect(panel_.get(), &LongCapturePanel::autoScrollChosen, this,
          &LongCaptureSession::startAutoScroll);
  showState();
  panel_->adjustSize();
  panelRatio_ = layout_.screen(panelScreen).ratio;
  QList<QRect> areas;
  for (int i = 0; i < layout_.screenCount(); ++i) {
    areas << layout_.screen(i).geometry;
  }
  panel_->setGeometry(
      placement::longCapturePanel(panelFrame, areas, panelScreen, panel_->size(), kPanelGap));
  // Where the panel or the ring lies over the region, the grabs leave them out.
  if (ringInside || regionOnDesktop_.intersects(panel_->geometry())) {
    std::vector<QWidget*> own{panel_.get()};
    for (const auto& frame : frames_) {
      own.push_back(frame.get());
    }
    exclusion_ = std::make_unique<native::GrabExclusion>(own);
  }
  panel_->show();
  panel_->raise();
  panel_->activateWindow();
  panel_->setFocus();
  timer_.start();
}

void LongCaptureSession::poll() {
  // The keyboard stays with the panel while the user clicks the window being scrolled, which a
  // window manager would give it: grabbed once the panel shows (a grab needs a mapped window).
  if (!keyboardGrabbed_) {
    keyboardGrabbed_ = panel_->windowHandle()->setKeyboardGrabEnabled(true);
  }
  const std::optional<int> steps = takeSteps();
  stepsKnown_ = stepsKnown_ && steps.has_value();
  pendingSteps_ += steps.value_or(0);
  QImage frame = grab();
  if (frame.isNull()) {
    lastGrab_ = QImage();
    return;
  }
  // The window below has finished drawing (after the editor's windows went, after a scroll)
  // when a grab equals the one before and no step came between them.
  const bool settled = frame == lastGrab_ && steps.value_or(0) == 0;
  lastGrab_ = frame;
  // Frames grabbed while the content glides go to the stitcher too, and the settled frame after
  // them, even when it shows what the last of them showed.
  const bool turned = stepsKnown_ && pendingSteps_ != 0;
  const bool scrolling = modes_.autoScrolling();
  // The first frame only once the editor's windows have gone from the screen.
  const bool first = stitcher_->isEmpty();
  const bool worth = frame != lastStitched_ || (settled && (!lastStitchedSettled_ || turned));
  if (worth && (settled || !first)) {
    movedSinceStep_ = stitch(frame, settled) || movedSinceStep_;
    lastStitched_ = frame;
    lastStitchedSettled_ = settled;
    showState();
  }
  if (scrolling && settled && modes_.autoScrollOn(movedSinceStep_)) {
    movedSinceStep_ = false;
    stepDown();
  }
  if (scrolling) {
    showState();
  }
}

std::optional<int> LongCaptureSession::takeSteps() {
  const int user = wheel_->takeSteps();
  if (modes_.autoScrolling() || sentSteps_ != 0) {
    // Automatic scrolling's own steps: the watch sees them too.
    const int sent = sentSteps_;
    sentSteps_ = 0;
    return sent;
  }
  if (!wheel_->watches()) {
    return std::nullopt;
  }
  return regionOnDesktop_.contains(QCursor::pos()) ? user : 0;
}

void LongCaptureSession::startAutoScroll() {
  if (modes_.startAutoScroll()) {
    movedSinceStep_ = false;
    stepDown();
    showState();
  }
}

void LongCaptureSession::stepDown() {
  if (native::wheelStepDown(centre_.x(), centre_.y())) {
    ++sentSteps_;
  } else {
    modes_.stopAutoScroll();
  }
}

bool LongCaptureSession::stitch(const QImage& frame, bool settled) {
  const StitchResult result = stitcher_->addFrame(
      frame, {stepsKnown_ ? std::optional<int>(pendingSteps_) : std::nullopt, settled});
  pendingSteps_ = 0;
  stepsKnown_ = true;
  modes_.stitched(result.status, settled);
  if (result.status == StitchStatus::Started || result.rowsAdded > 0) {
    panel_->showPicture(stitcher_->preview(LongCapturePanel::previewBound() * panelRatio_),
                        stitcher_->size());
  }
  if (!modes_.grabs()) {
    timer_.stop();
  }
  return result.status == StitchStatus::Appended ||
         result.status == StitchStatus::AlreadyCaptured || result.rowsAdded > 0;
}

void LongCaptureSession::showState() {
  panel_->showNotice(modes_.notice(), stitcher_->maximumHeight());
  panel_->setAutoScrollOffered(modes_.offersAutoScroll());
}

void LongCaptureSession::run(LongCaptureModes::Command command) {
  switch (modes_.run(command)) {
    case LongCaptureModes::Done: {
      const QImage picture = stitcher_->takePicture();
      close();
      editor_->finishLongCapture(picture);
      break;
    }
    case LongCaptureModes::Cancel:
      close();
      editor_->cancel();
      break;
    case LongCaptureModes::Edit: {
      QImage picture = stitcher_->takePicture();
      close();
      editor_->editLongCapture(std::move(picture));
      break;
    }
    case LongCaptureModes::NoCommand:
      break;
  }
}

void LongCaptureSession::close() {
  timer_.stop();
  if (keyboardGrabbed_) {
    panel_->windowHandle()->setKeyboardGrabEnabled(false);
    keyboardGrabbed_ = false;
  }
  wheel_.reset();
  exclusion_.reset();
  panel_.reset();
  frames_.clear();
  stitcher_.reset();
}

QImage LongCaptureSession::grab() const {
  if (exclusion_ && !exclusion_->bySystem()) {
    return exclusion_->grab(QRect(layout_.pictureOrigin() + selection_.topLeft(), size_));
  }
  const RegionPart& first = parts_.first();
  if (parts_.size() == 1 && first.onScreen.size() == size_) {
    return grab(first);
  }
  QImage frame(size_, QImage::Format_RGB32);
  frame.fill(Qt::black);
  QPainter painter(&frame);
  for (const RegionPart& part : parts_) {
    const QImage shot = grab(part);
    if (shot.isNull()) {
      return QImage();
    }
    painter.drawImage(part.inFrame, shot);
  }
  return frame;
}

QImage LongCaptureSession::grab(const RegionPart& part) const {
  QScreen* screen = screens_.at(part.screen);
  if (!screen) {
    return QImage();
  }
  // Qt grabs whole logical pixels: the logical rectangle that holds the part, then the part's
  // device pixels out of it.
  const qreal ratio = layout_.screen(part.screen).ratio;
  const QRect& region = part.onScreen;
  const QRect logical(
      QPoint(qFloor(region.left() / ratio), qFloor(region.top() / ratio)),
      QPoint(qCeil((region.right() + 1) / ratio) - 1, qCeil((region.bottom() + 1) / ratio) - 1));
  QImage shot =
      screen->grabWindow(0, logical.x(), logical.y(), logical.width(), logical.height()).toImage();
  shot.setDevicePixelRatio(1);
  const QPoint corner(qRound(logical.x() * ratio), qRound(logical.y() * ratio));
  return shot.copy(QRect(region.topLeft() - corner, region.size()))
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace shotengine
