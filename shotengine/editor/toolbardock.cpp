/*
 * Keeps the toolbar, wheel guide and colour chooser together in one view and decides which of them
 * show. moveTo() must have made the toolbar before show() or openChooser() is called, since both
 * use it without a check. show() is also the refresh: it passes the current state to the toolbar,
 * places it, then arranges the other panels around it. guideOpen_ and picking_ live here and not
 * in the widgets, which are deleted on a move.
 */
#include "editor/toolbardock.h"

#include "editor/colourchoice.h"
#include "editor/colourchooser.h"
#include "editor/editorplacement.h"
#include "editor/editorview.h"
#include "editor/wheelguide.h"

namespace shotengine {

ToolbarDock::~ToolbarDock() = default;

bool ToolbarDock::moveTo(EditorView* view, const QList<EditorToolbar::Command>& withheld) {
  if (toolbar_ && toolbar_->parentWidget() == view) {
    return false;
  }
  // Deleting resets the QPointers to null, so openChooser() makes a chooser in the new view when
  // it is next needed. guideOpen_ is left alone: an open guide reappears there at the next show().
  delete toolbar_;
  delete guide_;
  delete chooser_;
  picking_ = false;
  toolbar_ = new EditorToolbar(view);
  guide_ = new WheelGuide(view);
  connect(guide_, &WheelGuide::closed, this, [this] { guideOpen_ = false; });
  toolbar_->hideCommands(withheld);
  return true;
}

bool ToolbarDock::show(const Shown& shown, const QRectF& region) {
  auto* view = static_cast<EditorView*>(toolbar_->parentWidget());
  // Read before show() below makes the toolbar visible; the return value depends on it.
  const bool wasVisible = toolbar_->isVisible();
  toolbar_->showTool(shown.tool, shown.styled, shown.style);
  toolbar_->setRecentColours(shown.recentColours);
  toolbar_->setUndoRedo(shown.canUndo, shown.canRedo);
  toolbar_->setCommandEnabled(EditorToolbar::LongCapture, shown.longCapture);
  const placement::ToolbarPanels panels = toolbar_->panels();
  const placement::ToolbarPlace place = placement::toolbar(region, view->screenArea(), panels);
  toolbar_->place(place);
  toolbar_->show();
  toolbar_->raise();
  if (guideOpen_) {
    // present() fits the guide to its text, so it has to come before size() is used to place it.
    guide_->present();
    // In line with the panels, clear of their shadow above and below.
    const QRect bar = place.bounds(QMargins(0, panels.shadow.top(), 0, panels.shadow.bottom()));
    guide_->move(placement::wheelGuide(region, bar, view->sizeLabelRect(), view->screenArea(),
                                       guide_->size())
                     .topLeft());
    guide_->raise();
  }
  if (chooser_ && !shown.styled) {
    // The row it belongs to has gone (a toolbar button put the tool down).
    chooser_->hide();
    // The chooser is hidden during a pick but still exists, so this branch also ends a pick under
    // way.
    picking_ = false;
  } else if (chooser_ && chooser_->isVisible()) {
    chooser_->setGeometry(colourchoice::chooserPlace(toolbar_->geometry(), place.second,
                                                     view->screenArea(), chooser_->sizeHint()));
    chooser_->raise();
  }
  return !wasVisible;
}

// Leaves guideOpen_ and picking_ as they are: the next show() brings an open guide back, while the
// chooser stays hidden until openChooser().
void ToolbarDock::hide() {
  if (toolbar_) {
    toolbar_->hide();
  }
  if (guide_) {
    guide_->hide();
  }
  if (chooser_) {
    chooser_->hide();
  }
}

void ToolbarDock::drop() {
  delete toolbar_;
  delete guide_;
  delete chooser_;
  picking_ = false;
  guideOpen_ = false;
}

QPoint ToolbarDock::pinButtonGlobalPos() const {
  if (!toolbar_ || !toolbar_->isVisible()) {
    return QPoint();
  }
  return toolbar_->mapToGlobal(toolbar_->commandCentre(EditorToolbar::Pin));
}

QRect ToolbarDock::geometryIn(const EditorView* view) const {
  const bool there = toolbar_ && toolbar_->isVisible() && toolbar_->parentWidget() == view;
  return there ? toolbar_->geometry() : QRect();
}

void ToolbarDock::openChooser(const QColor& current) {
  picking_ = false;
  if (!chooser_) {
    chooser_ = new ColourChooser(toolbar_->parentWidget());
    connect(chooser_, &ColourChooser::chosen, this, [this](const QColor& colour) {
      picking_ = false;
      emit colourTaken(colour);
    });
    connect(chooser_, &ColourChooser::pickRequested, this, [this] {
      picking_ = true;
      // The view gets the keyboard back for the time of the pick.
      chooser_->parentWidget()->setFocus();
      emit pickStarted();
    });
  }
  chooser_->open(current);
}

bool ToolbarDock::takesPress(Qt::MouseButton button, const QImage& picture, const QPoint& pixel) {
  // Checked before the pick, and for every button: the press that closes the chooser does nothing
  // else.
  if (chooser_ && chooser_->isVisible()) {
    chooser_->hide();
    chooser_->parentWidget()->setFocus();
    return true;
  }
  if (!picking_) {
    return false;
  }
  if (button != Qt::LeftButton) {
    // picking_ stays on here; it is openChooser() that ends the pick.
    emit chooserWanted();
  } else if (const std::optional<QColor> colour = colourchoice::pickAt(picture, pixel)) {
    picking_ = false;
    emit colourTaken(*colour);
  }
  // The press is used up even when pickAt() found no colour. The pick then stays on, and the next
  // press tries again.
  return true;
}

}  // namespace shotengine
