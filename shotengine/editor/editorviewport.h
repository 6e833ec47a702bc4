#ifndef SHOTENGINE_EDITORVIEWPORT_H
#define SHOTENGINE_EDITORVIEWPORT_H

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRect>

#include <functional>

#include "editor/editortoolbar.h"
#include "editor/editorviewsource.h"
#include "editor/selection.h"
#include "editor/tallview.h"

class QScrollBar;
class QWidget;

namespace shotengine {

class DesktopLayout;
struct DoneResult;

// How the editor's picture lies on its windows, and what follows from that for the region, the
// wheel, the keys, the toolbar and a Done. Picture points are device pixels of the picture.
class EditorViewport {
 public:
  virtual ~EditorViewport() = default;

  virtual EditorViewSource::PictureView pictureView() const = 0;
  // `selection` (in the picture) on the native virtual desktop.
  virtual QRect onDesktop(const QRect& selection) const = 0;
  // The part of `selection` under `point`; its handles reach `tolerance` device pixels.
  virtual Selection::Part partAt(const Selection& selection,
                                 const QPointF& point,
                                 int tolerance) const = 0;
  // Whether the picture scrolls: the plain wheel and the key table's scrolling rows move it.
  virtual bool scrolls() const = 0;
  // The plain wheel turned by `angleDelta` (eighths of a degree) over the picture.
  virtual void scrollByWheel(int angleDelta) = 0;
  // A key of the key table's scrolling rows.
  virtual void scrollByKey(int key) = 0;
  // The toolbar's commands that do not apply to this picture.
  virtual QList<EditorToolbar::Command> withheld() const = 0;
  // What a Done of this picture says of it.
  virtual void addTo(DoneResult& done) const = 0;
};

// The frozen desktop, whole and unshifted under the windows of its screens.
class DesktopViewport final : public EditorViewport {
 public:
  // `picture`: the frozen picture's rectangle; `origin`: its top-left on the virtual desktop.
  DesktopViewport(const QRect& picture, const QPoint& origin);

  EditorViewSource::PictureView pictureView() const override;
  QRect onDesktop(const QRect& selection) const override;
  Selection::Part partAt(const Selection& selection,
                         const QPointF& point,
                         int tolerance) const override;
  bool scrolls() const override { return false; }
  void scrollByWheel(int /*angleDelta*/) override {}
  void scrollByKey(int /*key*/) override {}
  QList<EditorToolbar::Command> withheld() const override { return {}; }
  void addTo(DoneResult& /*done*/) const override {}

 private:
  QRect picture_;
  QPoint origin_;
};

// A long capture's stitched picture in the window of one screen (TallView), with its scroll
// bar beside it; the whole picture is the region, fixed, and shows where the view shows it. It
// is marked and written, not pinned, read or captured long again.
class TallViewport final : public EditorViewport {
 public:
  // What the editor does around a scroll: before it (the text being typed is kept), and once the
  // view has moved (everything is repainted).
  struct Scrolling {
    std::function<void()> before;
    std::function<void()> after;
  };

  // `picture`: the stitched picture's size. `region`: where it was captured, in the frozen
  // desktop's picture of `layout`, and `onDesktop` on the virtual desktop. `view`: the window of
  // `screen`, which gets the scroll bar.
  TallViewport(const QSize& picture,
               const QRect& region,
               const QRect& onDesktop,
               const DesktopLayout& layout,
               int screen,
               QWidget* view,
               Scrolling scrolling);
  ~TallViewport() override;

  EditorViewSource::PictureView pictureView() const override;
  QRect onDesktop(const QRect& /*selection*/) const override { return onDesktop_; }
  Selection::Part partAt(const Selection& selection,
                         const QPointF& point,
                         int tolerance) const override;
  bool scrolls() const override { return true; }
  void scrollByWheel(int angleDelta) override;
  void scrollByKey(int key) override;
  QList<EditorToolbar::Command> withheld() const override;
  void addTo(DoneResult& done) const override;

 private:
  void scrollTo(int offset);

  TallView view_;
  QRect onDesktop_;
  Scrolling scrolling_;
  QPointer<QScrollBar> bar_;
};

}  // namespace shotengine

#endif  // SHOTENGINE_EDITORVIEWPORT_H
