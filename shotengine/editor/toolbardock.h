#ifndef SHOTENGINE_TOOLBARDOCK_H
#define SHOTENGINE_TOOLBARDOCK_H

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <optional>

#include "editor/editortoolbar.h"
#include "marks/mark.h"

namespace shotengine {

class ColourChooser;
class EditorView;
class WheelGuide;

// The editor's toolbar with the panels that go with it: the wheel guide beside it and the colour
// chooser under its second row, all in the window the toolbar shows in, made anew when it moves
// to another. The chooser's flow is kept here too: its pick makes the next press on the picture
// take that pixel's colour.
class ToolbarDock : public QObject {
  Q_OBJECT

 public:
  // What the toolbar shows.
  struct Shown {
    std::optional<ToolKind> tool;
    // The kind the second row styles, and the style it shows; no row without one.
    std::optional<ToolKind> styled;
    ToolStyle style;
    QList<QColor> recentColours;
    bool canUndo = false;
    bool canRedo = false;
    bool longCapture = false;
  };

  ToolbarDock() = default;
  ~ToolbarDock() override;

  // Null while there is none.
  EditorToolbar* toolbar() const { return toolbar_; }
  // Puts the toolbar into `view`, made anew with its guide and without the commands `withheld`
  // unless it is there already; true when it was made (to be connected).
  bool moveTo(EditorView* view, const QList<EditorToolbar::Command>& withheld);
  // Shows the toolbar placed for the region at `region` (the view's logical coordinates), with
  // the guide while it is open and the chooser while it shows; false when it showed already.
  bool show(const Shown& shown, const QRectF& region);
  // Hides the toolbar and its panels.
  void hide();
  // Removes the toolbar and its panels; the guide is closed.
  void drop();
  // The pin button's centre in global (logical) coordinates; null while no toolbar shows.
  QPoint pinButtonGlobalPos() const;
  // The toolbar's geometry in `view`; empty while it is hidden or in another window.
  QRect geometryIn(const EditorView* view) const;

  // Opens the guide with the toolbar, until its "Got it".
  void openGuide() { guideOpen_ = true; }

  // Opens the chooser beside the toolbar with `current`; the pick ends.
  void openChooser(const QColor& current);
  // Ends a pick without a colour.
  void stopPicking() { picking_ = false; }
  // A pick is on: the next press on the picture takes its colour.
  bool picking() const { return picking_; }
  // A press on the picture with `button` at `pixel` of `picture` while the chooser is open only
  // closes it; while a colour is picked a left press takes the pixel's colour (colourTaken()) and
  // another goes back to the chooser (chooserWanted()). False for any other press.
  bool takesPress(Qt::MouseButton button, const QImage& picture, const QPoint& pixel);

 signals:
  // A colour of the chooser, typed or picked.
  void colourTaken(const QColor& colour);
  // The chooser's pick button: the chooser has hidden, the pick is on.
  void pickStarted();
  // Back from a pick to the chooser.
  void chooserWanted();

 private:
  QPointer<EditorToolbar> toolbar_;
  QPointer<WheelGuide> guide_;
  QPointer<ColourChooser> chooser_;
  bool guideOpen_ = false;
  bool picking_ = false;
};

}  // namespace shotengine

#endif  // SHOTENGINE_TOOLBARDOCK_H
