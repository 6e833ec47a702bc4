#ifndef SHOTENGINE_MARKSTACK_H
#define SHOTENGINE_MARKSTACK_H

#include <QPointF>
#include <QRegion>

#include <memory>
#include <optional>
#include <vector>

#include "marks/mark.h"

namespace shotengine {

// The marks of one capture in the order they were made, with undo and redo. Every change (a new
// mark, a mark moved or deleted) is one step: the stack keeps each state of the marks, sharing
// the marks a change did not touch, and undo and redo walk between the states. The states that
// could be redone are forgotten by the next change.
class MarkStack {
 public:
  MarkStack();

  // Keeps `mark` on top. An empty mark (a click without a drag, an empty text) is dropped and
  // changes nothing; returns whether the mark was kept.
  bool push(std::unique_ptr<Mark> mark);
  // Keeps `marks` on top, in their order, as one step: one undo takes them all away. Empty marks
  // are dropped; returns how many were kept (none: no step).
  int pushAll(std::vector<std::unique_ptr<Mark>> marks);
  // A new state in which mark `index` is a copy of itself, returned to be changed in place (moved)
  // until the next change; the state before keeps the original.
  Mark* edit(int index);
  // Puts `mark` in place of mark `index` in the current state, as a change in place after edit()
  // does (a reshape made anew from the original on every move); returns it.
  Mark* replace(int index, std::unique_ptr<Mark> mark);
  // A new state without mark `index`; false when there is no such mark.
  bool remove(int index);
  // Each returns false when there was nothing to undo or redo.
  bool undo();
  bool redo();
  bool canUndo() const { return at_ > 0; }
  bool canRedo() const { return at_ + 1 < states_.size(); }
  void clear();
  // Changes whenever the kept marks may change (a push, an edit, a removal, an undo, a redo, a
  // clear of some), so two equal revisions paint the same.
  quint64 revision() const { return revision_; }
  // Marks that were changed in place after edit() are painted anew: call after such a change.
  void touch() { ++revision_; }

  // The kept marks, oldest first, and then `drawing` (the mark being drawn) when given; mark
  // `hidden` (a text open for editing) is left out. Step marks are numbered in that order from
  // 1, so their numbers follow the marks that exist. With `exposed`, where the painter is clipped
  // to, a mark whose bounds miss it is not painted (a step mark still counts).
  void paint(QPainter& painter,
             Mark* drawing = nullptr,
             int hidden = -1,
             const std::optional<QRegion>& exposed = std::nullopt) const;
  int count() const { return static_cast<int>(current().size()); }
  const Mark& at(int index) const { return *current().at(size_t(index)); }
  // The topmost mark whose bounds hold `point`; -1 when there is none. With a `reach`, only a
  // mark that paints a pixel within `reach` of `point` both ways (its stroke, not the space it
  // encloses).
  int markAt(const QPointF& point, std::optional<qreal> reach = std::nullopt) const;
  // The area the marks cover (to repaint after undo and redo).
  QRectF boundingRect() const;

 private:
  using State = std::vector<std::shared_ptr<Mark>>;
  const State& current() const { return states_.at(at_); }
  // Makes `state` the newest state, after the current one.
  void add(State state);

  std::vector<State> states_;
  size_t at_ = 0;
  quint64 revision_ = 0;
};

}  // namespace shotengine

#endif  // SHOTENGINE_MARKSTACK_H
