#ifndef SHOTENGINE_CAPTUREEDITOR_H
#define SHOTENGINE_CAPTUREEDITOR_H

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/frozendesktop.h"
#include "editor/capturehistory.h"
#include "editor/colourreadout.h"
#include "editor/doneresult.h"
#include "editor/editorfeatures.h"
#include "editor/editorkeys.h"
#include "editor/editormodes.h"
#include "editor/editortoolbar.h"
#include "editor/editorviewport.h"
#include "editor/editorviewsource.h"
#include "editor/markeditor.h"
#include "editor/saveflow.h"
#include "editor/selection.h"
#include "editor/texttyping.h"
#include "editor/toolbardock.h"
#include "marks/mark.h"

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace shotengine {

class EditorFeature;
class EditorView;

// The interactive capture: frameless top-most windows (one per screen) show the frozen desktop
// dimmed, the user picks a region and marks it up, and the editor ends once, either accepted
// (Done, Save) or cancelled. Every coordinate it keeps is a device pixel of the frozen picture.
// Its mode, and what input does in each, is EditorModes'; its marks and their edits are
// MarkEditor's; its keys are the table of editorkeys.h; how its picture lies on the windows is
// its EditorViewport's; Save's dialog is SaveFlow's. The windows paint what EditorViewSource
// gives them and hand their input back through their signals. Features (EditorFeature) carry
// out the commands it does not know itself.
class CaptureEditor : public QObject, private EditorViewSource {
  Q_OBJECT

 public:
  // `savePath`: where Save writes without asking; empty makes Save ask with a file dialog.
  CaptureEditor(FrozenDesktop desktop, QString savePath);
  ~CaptureEditor() override;

  // What renderSelection() shows: the region and the revision of its marks. While the key
  // stays the same, so does the picture.
  struct ContentKey {
    QRect region;
    quint64 marks = 0;
    bool operator==(const ContentKey& other) const {
      return region == other.region && marks == other.marks;
    }
    bool operator!=(const ContentKey& other) const { return !(*this == other); }
  };

  // Opens the windows and takes the keyboard.
  void show();
  bool isFinished() const { return !modes_.isOpen(); }

  const FrozenDesktop& desktop() const override { return desktop_; }
  PictureView pictureView() const override;
  // The selected region in the picture, and on the native virtual desktop.
  QRect selectionRect() const { return selection_.rect(); }
  QRect selectionOnDesktop() const;
  // The selected region with its marks, at device resolution; null without a selection.
  QImage renderSelection() const;
  ContentKey contentKey() const;
  // The pin button's centre in global (logical) coordinates; null while no toolbar shows.
  QPoint pinButtonGlobalPos() const;
  // The windows, one per screen, in the order of the layout's screens.
  QList<QWidget*> windows() const;

  // One-click picking: what a click without a drag selects at a picture pixel (see Selection).
  void setPicker(std::function<QRect(const QPoint&)> picker);
  // A feature for the command it carries out; asked what it adds to every Done of the selection.
  void addFeature(EditorFeature* feature);
  // The finished marks, and the capture's mosaic jitter that marks made elsewhere share.
  const MarkStack& marks() const { return marks_.marks(); }
  const MosaicJitter& jitter() const { return marks_.jitter(); }
  // Adds marks a feature made (redaction) as one step of the undo stack, whatever the user is
  // doing meanwhile; false when none was kept or there is no region to mark.
  bool addMarks(std::vector<std::unique_ptr<Mark>> marks);
  // The file of past regions that `,` and `.` step through; every Done adds its region.
  void useHistory(const QString& path) { history_ = CaptureHistory(path); }

 public slots:
  // Ends as Done: renders the selection and emits accepted() with what the viewport and the
  // features add (ignored without a selection). Typing in progress is committed first.
  void finish();
  // Ends as Done as finish() does, with the picture also on the clipboard (which the application
  // keeps after the editor has gone).
  void copy();
  // Ends without a result (an open save dialog is closed).
  void cancel();
  // Ends a long capture as Done with its stitched picture (ignored in any other mode). The
  // picture is not the selection, so the features are not asked.
  void finishLongCapture(const QImage& image);
  // Opens a long capture's stitched picture to be marked (ignored in any other mode; a null
  // picture cancels): one window, on the screen of the region's centre, shows it in a view that
  // scrolls, with the whole picture as the region. The plain wheel scrolls it (Ctrl+wheel sizes
  // the tool), as do its scroll bar and the keys Up, Down, Page Up, Page Down, Home and End. Done
  // and Save write it with "long": true; pinning, reading its text and another long capture are
  // not offered.
  void editLongCapture(QImage picture);
  // The long capture command: with a region without marks the windows step aside and true is
  // returned; the region (selectionOnDesktop()) is then grabbed while it scrolls until
  // finishLongCapture(), editLongCapture() or cancel() ends it.
  bool startLongCapture();

 signals:
  // The capture is over with a picture.
  void accepted(const shotengine::DoneResult& result);
  void cancelled();
  // A screen was added, removed, moved or resized while the editor was open: the frozen picture
  // no longer matches the screens, so the editor has ended without a result.
  void screensChanged();
  // What the user did, for usage reports.
  void userTrack(const QString& track);
  // The toolbar appeared: for the first time, or again after a drag had hidden it.
  void toolbarShown();

 private:
  // EditorViewSource.
  QRect shownSelection() const override;
  QList<QPoint> handleCentres() const override;
  std::optional<QPoint> magnifiedPixel() const override;
  QRect toolbarIn(int screen) const override;
  const ColourReadout& colourReadout() const override { return readout_; }
  void paintMarks(QPainter& painter, const QRegion& exposed) const override;

  // Input, from the view that received it; points are picture coordinates.
  void pointerPressed(EditorView* view, QMouseEvent* event, const QPointF& point);
  void pointerMoved(EditorView* view, QMouseEvent* event, const QPointF& point);
  void pointerReleased(EditorView* view, const QPointF& point);
  void pointerDoubleClicked(EditorView* view, QMouseEvent* event, const QPointF& point);
  void wheelTurned(QWheelEvent* event);
  void keyPressed(QKeyEvent* event);

  void chooseTool(ToolKind tool);
  void runCommand(EditorToolbar::Command command);
  void setSize(int size);
  void setColour(const QColor& colour);
  // "More colours": the chooser opens beside the toolbar with the colour shown.
  void openColourChooser();
  // A colour of the chooser, typed or picked: it styles as a chip would and joins the recent ones.
  void takeColour(const QColor& colour);
  // Changes the style of what the second row styles (see MarkEditor::setStyle()).
  void changeStyle(const std::function<void(ToolStyle&)>& change);
  void undo();
  void redo();
  // Enter before a region exists: takes what a click at the pointer would (the window or the
  // screen under it).
  void clickAtPointer();
  // Carries out the key table's row for `key`.
  void runKey(const editorkeys::Row& row, int key);
  // The finished mark a press at `point` would choose (see MarkEditor::hitAt()).
  MarkEditor::Hit markHitAt(EditorView* view, const QPointF& point) const;
  // Takes the region of an older (`direction` < 0) or newer capture on this layout.
  void stepHistory(int direction);
  // The colour picker's C: copies the magnified pixel's text.
  void copyColour();
  void save();
  // The toolbar's commands that do not apply: the viewport's, and those no feature carries out.
  QList<EditorToolbar::Command> withheld() const;
  // The part of the region under a picture point, as the viewport has it.
  Selection::Part partAt(EditorView* view, const QPointF& point) const;
  // What a Done of the selection hands out: its picture with what the viewport and the features
  // add; none while the editor cannot finish that way (typing in progress is committed first).
  std::optional<DoneResult> selectionDone();
  // Ends the capture as Done: the windows hide and accepted() goes out.
  void accept(DoneResult result);
  // After the modes dropped the region: the selection and its marks go.
  void dropRegion();
  // After the modes ended the capture: the windows close and cancelled() goes out.
  void closeCancelled();
  // The windows and a save dialog close.
  void closeWindows();

  // Repaints every view (see EditorView::refresh()) and places the toolbar.
  void refresh();
  void placeToolbar();
  void updateCursor(EditorView* view, const QPointF& point);
  int handleTolerance(EditorView* view) const;

  FrozenDesktop desktop_;
  Selection selection_;
  std::vector<std::unique_ptr<EditorView>> views_;
  ToolbarDock dock_;
  SaveFlow saving_;
  EditorModes modes_;
  // One mosaic jitter per capture: its mosaic strokes line up, and differ from another
  // capture's.
  MarkEditor marks_;
  TextTyping typing_;
  EditorFeatures features_;
  CaptureHistory history_;
  ColourReadout readout_;
  QPoint pointer_;
  bool pointerSeen_ = false;
  std::unique_ptr<EditorViewport> viewport_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_CAPTUREEDITOR_H
