/*
 * Moves owned marks between a done and an undone stack, so redo brings back the very object that
 * undo took off. Painting walks the done stack and renumbers its step marks each time. Every
 * change to the done stack raises the revision.
 */
#include "tools/markstack.h"

#include "tools/stepmark.h"

namespace shotengine {

namespace {

// Moves the top of `from` onto `to`; false when `from` is empty.
bool moveTop(std::vector<std::unique_ptr<Mark>>& from, std::vector<std::unique_ptr<Mark>>& to) {
  if (from.empty())
    return false;
  to.push_back(std::move(from.back()));
  // The move left a null pointer in this slot.
  from.pop_back();
  return true;
}

}  // namespace

bool MarkStack::push(std::unique_ptr<Mark> mark) {
  if (!mark || mark->isEmpty())
    return false;
  done_.push_back(std::move(mark));
  undone_.clear();
  ++revision_;
  return true;
}

bool MarkStack::undo() {
  if (!moveTop(done_, undone_))
    return false;
  ++revision_;
  return true;
}

bool MarkStack::redo() {
  if (!moveTop(undone_, done_))
    return false;
  ++revision_;
  return true;
}

void MarkStack::clear() {
  // Dropping only redoable marks changes nothing painted, so the revision stays.
  if (!done_.empty())
    ++revision_;
  done_.clear();
  undone_.clear();
}

void MarkStack::paint(QPainter& painter, Mark* drawing) const {
  int steps = 0;
  const auto paintOne = [&](Mark* mark) {
    // With two steps kept, one being drawn gets 3; after one of them is undone, it gets 2.
    if (auto* step = dynamic_cast<StepMark*>(mark))
      step->setNumber(++steps);
    mark->paint(painter);
  };
  for (const auto& mark : done_)
    paintOne(mark.get());
  if (drawing)
    paintOne(drawing);
}

QRectF MarkStack::boundingRect() const {
  QRectF area;
  for (const auto& mark : done_)
    area |= mark->boundingRect();
  return area;
}

}  // namespace shotengine
