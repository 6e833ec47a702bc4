#ifndef SHOTENGINE_LONGCAPTURESESSION_H
#define SHOTENGINE_LONGCAPTURESESSION_H

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

#include "editor/editorfeature.h"
#include "longshot/longcapturemodes.h"
#include "longshot/screengrab.h"
#include "longshot/scrollstitcher.h"
#include "longshot/wheelstep.h"

class QScreen;
class QWidget;

namespace shotengine {

class CaptureEditor;
class LongCapturePanel;

// The long capture as the editor offers it. Once the editor's windows have stepped aside, a
// frame marks the region (its inside lets input through to the window below, which the user
// scrolls) and a panel beside it holds the keyboard. The region is grabbed from the live screen
// every few milliseconds; a grab that differs from the last one stitched goes to the stitcher
// with what is known of the scroll: the wheel steps since (sent by automatic scrolling, or the
// user's own over the region) and whether it equals the grab before with no step between (the
// content has settled). The panel shows the picture and what became of the frame. Automatic
// scrolling turns the wheel one step down over the region's centre each time the content has
// moved and held still, until it moves no more. Done ends the
// editor with the stitched picture; Edit opens the picture
// in the editor to be marked; Cancel ends it as cancelled. A region across screens is grabbed from
// each of them and framed on each; the panel goes on the screen of its centre.
class LongCaptureSession : public QObject, public EditorFeature {
  Q_OBJECT

 public:
  explicit LongCaptureSession(CaptureEditor* editor);
  ~LongCaptureSession() override;

  // The panel while the long capture runs, or null.
  LongCapturePanel* panel() const;

  // EditorFeature: the long capture command (icon or L) starts it once the editor's windows
  // have stepped aside.
  EditorToolbar::Command command() const override { return EditorToolbar::LongCapture; }
  void carryOut() override;

 private:
  void start();
  void poll();
  // The wheel steps since the last poll, when they are known.
  std::optional<int> takeSteps();
  // Returns whether the frame was placed at another place than the last.
  bool stitch(const QImage& frame, bool settled);
  // The panel's notice and whether it offers automatic scrolling, as the modes say.
  void showState();
  void run(LongCaptureModes::Command command);
  void startAutoScroll();
  void stepDown();
  void close();
  // The region as the screens show it now, device pixels (black where none does); null when a
  // grab failed.
  QImage grab() const;
  QImage grab(const RegionPart& part) const;

  CaptureEditor* editor_;
  LongCaptureModes modes_;
  std::unique_ptr<ScrollStitcher> stitcher_;
  std::unique_ptr<LongCapturePanel> panel_;
  // One frame per screen that shows a part of the region.
  std::vector<std::unique_ptr<QWidget>> frames_;
  QTimer timer_;
  DesktopLayout layout_;
  QList<QPointer<QScreen>> screens_;
  QList<RegionPart> parts_;
  // The region in the layout's picture, its size in device pixels, and its centre on the
  // virtual desktop.
  QRect selection_;
  QSize size_;
  QPoint centre_;
  // The device pixel ratio of the panel's screen.
  qreal panelRatio_ = 1;
  QImage lastGrab_;
  QImage lastStitched_;
  bool lastStitchedSettled_ = false;
  bool keyboardGrabbed_ = false;
  // The user's wheel steps; the steps automatic scrolling sent since the last poll.
  std::unique_ptr<native::WheelWatch> wheel_;
  int sentSteps_ = 0;
  // The steps since the last frame stitched, and whether every poll since knew them.
  int pendingSteps_ = 0;
  bool stepsKnown_ = true;
  // The content moved since automatic scrolling's last step.
  bool movedSinceStep_ = false;
  // Where the region lies on the virtual desktop, logical pixels: the user's steps count there.
  QRegion regionOnDesktop_;
  // Keeps the panel and the ring out of the grabs where they lie over the region.
  std::unique_ptr<native::GrabExclusion> exclusion_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_LONGCAPTURESESSION_H
