#ifndef SHOTENGINE_CAPTUREEDITOR_H
#define SHOTENGINE_CAPTUREEDITOR_H

#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "editortoolbar.h"
#include "frozendesktop.h"
#include "selection.h"
#include "tools/mark.h"
#include "tools/markstack.h"

class QFileDialog;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

namespace shotengine {

class EditorView;
class TextEditBox;
class WheelGuide;

// The interactive capture: frameless top-most windows (one per screen) show the frozen desktop
// dimmed, the user picks a region and marks it up, and the editor ends once, either accepted
// (Done, Save) or cancelled. Every coordinate it keeps is a device pixel of the frozen picture.
class CaptureEditor : public QObject {
  Q_OBJECT

 public:
  // `savePath`: where Save writes without asking; empty makes Save ask with a file dialog.
  CaptureEditor(FrozenDesktop desktop, QString savePath);
  ~CaptureEditor() override;

  // Opens the windows and takes the keyboard.
  void show();
  bool isFinished() const { return finished_; }

  const FrozenDesktop& desktop() const { return desktop_; }
  // The selected region in the picture, and on the native virtual desktop.
  QRect selectionRect() const { return selection_.rect(); }
  // What the windows show as selected: the region, or before there is one the rectangle a
  // click would pick under the pointer.
  QRect shownSelection() const;
  QRect selectionOnDesktop() const;
  // The selected region with its marks, at device resolution; null without a selection.
  QImage renderSelection() const;
  // The pin button's centre in global (logical) coordinates; null while no toolbar shows.
  QPoint pinButtonGlobalPos() const;
  // The windows, one per screen, in the order of the layout's screens.
  QList<QWidget*> windows() const;

  // One-click picking: what a click without a drag selects at a picture pixel (see Selection).
  void setPicker(std::function<QRect(const QPoint&)> picker);
  // Members another part of the engine adds to the extra object of a Done (the text read from
  // the selection, for instance), asked for when the capture finishes.
  void addExtraSource(std::function<QJsonObject()> source);

 public slots:
  // Ends as Done: renders the selection and emits accepted() with `extra` (ignored without a
  // selection). Typing in progress is committed first.
  void finish(const QJsonObject& extra = QJsonObject());
  // Ends without a result (an open save dialog is closed).
  void cancel();

 signals:
  // The capture is over with a picture. `saveTarget` is where the user asked to save it (the
  // save path or the file chosen in the dialog), empty when not asked.
  void accepted(const QImage& image,
                const QRect& desktopRect,
                const QString& saveTarget,
                const QJsonObject& extra);
  void cancelled();
  // A screen was added, removed, moved or resized while the editor was open: the frozen picture
  // no longer matches the screens, so the editor has ended without a result.
  void screensChanged();
  // What the user did, for usage reports.
  void userTrack(const QString& track);
  // The toolbar appeared: for the first time, or again after a drag had hidden it.
  void toolbarShown();
  // The pin and the to-text commands (icon or key); the pinning and text recognition parts of
  // the engine decide what they do.
  void pinRequested();
  void toTextRequested();

 private:
  friend class EditorView;

  // What the views ask while painting.
  bool showsHandles() const;
  bool showsMagnifier() const;
  QPoint pointer() const { return pointer_; }
  void paintMarks(QPainter& painter) const;

  // Input, from the view that received it; points are picture coordinates.
  void pointerPressed(EditorView* view, QMouseEvent* event, const QPointF& point);
  void pointerMoved(EditorView* view, QMouseEvent* event, const QPointF& point);
  void pointerReleased(EditorView* view, QMouseEvent* event, const QPointF& point);
  void pointerDoubleClicked(const QPointF& point);
  void wheelTurned(QWheelEvent* event);
  void keyPressed(QKeyEvent* event);

  void chooseTool(ToolKind tool);
  void runCommand(EditorToolbar::Command command);
  void setSize(int size);
  void setColour(const QColor& colour);
  void undo();
  void redo();
  void save();
  void clearSelection();
  // Ends the editor for cancelled() or screensChanged(): closes the windows and a save dialog.
  // False when it had ended already.
  bool end();
  void watchScreens();
  void startText(EditorView* view, const QPointF& point);
  bool commitText();
  bool isTyping() const;

  // Repaints every view (see EditorView::refresh()) and places the toolbar.
  void refresh();
  void placeToolbar();
  // `selection` in the view's coordinates; `bar` the toolbar's panels there.
  void placeGuide(EditorView* view, const QRectF& selection, const QRect& bar);
  void updateCursor(EditorView* view, const QPointF& point);
  int handleTolerance(EditorView* view) const;
  ToolStyle& styleOf(ToolKind tool);

  FrozenDesktop desktop_;
  QString savePath_;
  Selection selection_;
  std::vector<std::unique_ptr<EditorView>> views_;
  QPointer<EditorToolbar> toolbar_;
  QPointer<WheelGuide> guide_;
  QPointer<TextEditBox> textBox_;
  QPointer<QFileDialog> dialog_;
  QString saveTarget_;
  MarkStack marks_;
  std::unique_ptr<Mark> drawing_;
  std::optional<ToolKind> tool_;
  QHash<int, ToolStyle> styles_;
  std::vector<std::function<QJsonObject()>> extraSources_;
  QPoint pointer_;
  bool pointerSeen_ = false;
  bool guideOpen_ = false;
  bool finished_ = false;
};

}  // namespace shotengine

#endif  // SHOTENGINE_CAPTUREEDITOR_H
