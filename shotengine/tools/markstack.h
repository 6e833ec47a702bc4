#ifndef SHOTENGINE_MARKSTACK_H
#define SHOTENGINE_MARKSTACK_H

#include <memory>
#include <vector>

#include "tools/mark.h"

namespace shotengine {

// The marks of one capture in the order they were made, with undo and redo. Undone marks wait
// for a redo until a new mark is pushed.
class MarkStack {
 public:
  // Keeps `mark` on top and forgets what could be redone. An empty mark (a click without a drag,
  // an empty text) is dropped and changes nothing; returns whether the mark was kept.
  bool push(std::unique_ptr<Mark> mark);
  // Each returns false when there was nothing to undo or redo.
  bool undo();
  bool redo();
  bool canUndo() const { return !done_.empty(); }
  bool canRedo() const { return !undone_.empty(); }
  void clear();
  // Changes whenever the kept marks change (a push, an undo, a redo, a clear of some), so two
  // equal revisions paint the same.
  quint64 revision() const { return revision_; }

  // The kept marks, oldest first, and then `drawing` (the mark being drawn) when given. Step
  // marks are numbered in that order from 1, so their numbers follow the marks that exist.
  void paint(QPainter& painter, Mark* drawing = nullptr) const;
  int count() const { return static_cast<int>(done_.size()); }
  // The area the marks cover (to repaint after undo and redo).
  QRectF boundingRect() const;

 private:
  std::vector<std::unique_ptr<Mark>> done_;
  std::vector<std::unique_ptr<Mark>> undone_;
  quint64 revision_ = 0;
};

}  // namespace shotengine

#endif  // SHOTENGINE_MARKSTACK_H
