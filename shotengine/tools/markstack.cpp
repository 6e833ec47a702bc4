#include "tools/markstack.h"

namespace shotengine {

namespace {

// Moves the top of `from` onto `to`; false when `from` is empty.
bool moveTop(std::vector<std::unique_ptr<Mark>>& from, std::vector<std::unique_ptr<Mark>>& to) {
  if (from.empty())
    return false;
  to.push_back(std::move(from.back()));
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
  if (!done_.empty())
    ++revision_;
  done_.clear();
  undone_.clear();
}

void MarkStack::paint(QPainter& painter) const {
  for (const auto& mark : done_)
    mark->paint(painter);
}

QRectF MarkStack::boundingRect() const {
  QRectF area;
  for (const auto& mark : done_)
    area |= mark->boundingRect();
  return area;
}

}  // namespace shotengine
