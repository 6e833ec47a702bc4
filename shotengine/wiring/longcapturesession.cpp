#include "longcapturesession.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QtMath>

#include "captureeditor.h"
#include "longcapturepanel.h"
#include "look.h"
#include "scrollstitcher.h"
#include "wheelstep.h"

namespace shotengine {
namespace {

// How often the region is grabbed while it may scroll.
constexpr int kGrabIntervalMs = 60;
// The frame's width around the region and the panel's distance from it, logical pixels.
constexpr int kFrame = 2;
constexpr int kPanelGap = 8;

// A window that draws only a frame around a hole: the hole is cut out of the window, so the
// region inside shows the screen and input there reaches the window below.
class RegionFrame : public QWidget {
 public:
  explicit RegionFrame(const QRect& hole)
      : QWidget(nullptr,
                Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                    Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus) {
    const QRect outer = hole.adjusted(-kFrame, -kFrame, kFrame, kFrame);
    setGeometry(outer);
    setMask(QRegion(rect()) - QRegion(hole.translated(-outer.topLeft())));
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), look::kAccent); }
};

}  // namespace

LongCaptureSession::LongCaptureSession(CaptureEditor* editor) : QObject(editor), editor_(editor) {
  timer_.setInterval(kGrabIntervalMs);
  connect(&timer_, &QTimer::timeout, this, &LongCaptureSession::poll);
  connect(editor, &CaptureEditor::longCaptureRequested, this, &LongCaptureSession::start);
  // Ended from outside (the "exit" command, a screen that changed): the windows go.
  connect(editor, &CaptureEditor::cancelled, this, &LongCaptureSession::close);
  connect(editor, &CaptureEditor::screensChanged, this, &LongCaptureSession::close);
}

LongCaptureSession::~LongCaptureSession() = default;

LongCapturePanel* LongCaptureSession::panel() const {
  return panel_.get();
}

void LongCaptureSession::start() {
  const DesktopLayout& layout = editor_->desktop().layout();
  const QRect selection = editor_->selectionRect();
  const int index = layout.screenAt(selection.center());
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (index >= screens.size()) {
    editor_->cancel();
    return;
  }
  screen_ = screens.at(index);
  ratio_ = layout.screen(index).ratio;
  const QRect onScreen = selection & layout.deviceRect(index);
  region_ = onScreen.translated(-layout.deviceRect(index).topLeft());
  centre_ = onScreen.center() + layout.pictureOrigin();

  // Logical, on the virtual desktop: the smallest whole rectangle that holds the region.
  const QRect hole = layout.toLocal(index, QRectF(onScreen))
                         .toAlignedRect()
                         .translated(layout.coveringGeometry(index).topLeft());
  frame_ = std::make_unique<RegionFrame>(hole);
  frame_->show();

  stitcher_ = std::make_unique<ScrollStitcher>();
  panel_ = std::make_unique<LongCapturePanel>();
  connect(panel_.get(), &LongCapturePanel::commandChosen, this, &LongCaptureSession::run);
  connect(panel_.get(), &LongCapturePanel::autoScrollChosen, this,
          &LongCaptureSession::startAutoScroll);
  showState();
  panel_->adjustSize();
  panel_->setGeometry(longCapturePanelPlace(frame_->geometry(), layout.screen(index).geometry,
                                            panel_->size(), kPanelGap));
  panel_->show();
  panel_->raise();
  panel_->activateWindow();
  panel_->setFocus();
  timer_.start();
}

void LongCaptureSession::poll() {
  QImage frame = grab();
  // Only a picture that held still between two grabs: the window below has finished drawing
  // (after the editor's windows went, after a scroll).
  if (frame.isNull() || frame != lastGrab_) {
    lastGrab_ = std::move(frame);
    return;
  }
  const bool moved = frame != lastStitched_;
  const bool scrolling = modes_.autoScrolling();
  if (moved) {
    lastStitched_ = frame;
    stitch(frame);
  }
  if (scrolling && modes_.autoScrollOn(moved)) {
    stepDown();
  }
  if (moved || scrolling) {
    showState();
  }
}

void LongCaptureSession::startAutoScroll() {
  if (modes_.startAutoScroll()) {
    stepDown();
    showState();
  }
}

void LongCaptureSession::stepDown() {
  if (!native::wheelStepDown(centre_.x(), centre_.y())) {
    modes_.stopAutoScroll();
  }
}

void LongCaptureSession::stitch(const QImage& frame) {
  const StitchResult result = stitcher_->addFrame(frame);
  modes_.stitched(result.status);
  if (result.status == StitchStatus::Started || result.rowsAdded > 0) {
    panel_->showPicture(stitcher_->preview(LongCapturePanel::previewBound() * ratio_),
                        stitcher_->size());
  }
  if (!modes_.grabs()) {
    timer_.stop();
  }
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
      editor_->finishLongCapture(picture, QJsonObject{{QStringLiteral("long"), true}});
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
  panel_.reset();
  frame_.reset();
  stitcher_.reset();
}

QImage LongCaptureSession::grab() const {
  if (!screen_) {
    return QImage();
  }
  // Qt grabs whole logical pixels: the logical rectangle that holds the region, then the
  // region's device pixels out of it.
  const QRect logical(QPoint(qFloor(region_.left() / ratio_), qFloor(region_.top() / ratio_)),
                      QPoint(qCeil((region_.right() + 1) / ratio_) - 1,
                             qCeil((region_.bottom() + 1) / ratio_) - 1));
  QImage shot =
      screen_->grabWindow(0, logical.x(), logical.y(), logical.width(), logical.height()).toImage();
  shot.setDevicePixelRatio(1);
  const QPoint corner(qRound(logical.x() * ratio_), qRound(logical.y() * ratio_));
  return shot.copy(QRect(region_.topLeft() - corner, region_.size()))
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace shotengine
