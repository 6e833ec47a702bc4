/*
 * Keeps the undo history as whole lists of marks, with at_ as the index of the list in use; undo()
 * and redo() only move that index. Most changes copy the current list, alter the copy and pass it
 * to add(), while replace() writes into the current list itself. Lists share their marks through
 * shared pointers, so edit() clones a mark before handing it out.
 */
#include "marks/markstack.h"

#include <QPainter>

#include "marks/stepmark.h"

namespace shotengine {

namespace {

// Whether `mark` paints a pixel of the square of `reach` around `point`: it is painted into that
// square alone, and any pixel it covered is found.
bool paintsNear(const Mark& mark, const QPointF& point, qreal reach) {
  // The extra pixel makes the square symmetric: point 10 with reach 2 covers pixels 8 to 12, and a
  // reach of zero still tests one pixel.
  const QRect around = QRectF(point - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach))
                           .toAlignedRect()
                           .adjusted(0, 0, 1, 1);
  if (!mark.boundingRect().intersects(around))
    return false;
  QImage probe(around.size(), QImage::Format_ARGB32_Premultiplied);
  probe.fill(Qt::transparent);
  QPainter painter(&probe);
  // Shifts picture coordinates so that the square's corner lands on the probe's origin.
  painter.translate(-around.topLeft());
  mark.paint(painter);
  painter.end();
  for (int y = 0; y < probe.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
    for (int x = 0; x < probe.width(); ++x) {
      if (qAlpha(line[x]) != 0)
        return true;
    }
  }
  return false;
}

}  // namespace

MarkStack::MarkStack() : states_(1) {}

void MarkStack::add(State state) {
  // Drops the states that redo could reach: with four states and at_ 1, two stay and the new one
  // becomes index 2.
  states_.resize(at_ + 1);
  states_.push_back(std::move(state));
  ++at_;
  ++revision_;
}

bool MarkStack::push(std::unique_ptr<Mark> mark) {
  if (!mark || mark->isEmpty())
    return false;
  State state = current();
  state.push_back(std::move(mark));
  add(std::move(state));
  return true;
}

int MarkStack::pushAll(std::vector<std::unique_ptr<Mark>> marks) {
  State state = current();
  int kept = 0;
  for (std::unique_ptr<Mark>& mark : marks) {
    if (mark && !mark->isEmpty()) {
      state.push_back(std::move(mark));
      ++kept;
    }
  }
  // The whole batch is one undo step, and a batch with nothing to keep adds none.
  if (kept > 0)
    add(std::move(state));
  return kept;
}

Mark* MarkStack::edit(int index) {
  if (index < 0 || index >= count())
    return nullptr;
  State state = current();
  state[size_t(index)] = state[size_t(index)]->clone();
  Mark* copy = state[size_t(index)].get();
  add(std::move(state));
  return copy;
}

Mark* MarkStack::replace(int index, std::unique_ptr<Mark> mark) {
  if (index < 0 || index >= count() || !mark)
    return nullptr;
  // Only this state's pointer changes, so no undo step is added and earlier states keep the mark
  // they hold.
  std::shared_ptr<Mark>& slot = states_.at(at_)[size_t(index)];
  slot = std::move(mark);
  ++revision_;
  return slot.get();
}

bool MarkStack::remove(int index) {
  if (index < 0 || index >= count())
    return false;
  State state = current();
  state.erase(state.begin() + index);
  add(std::move(state));
  return true;
}

bool MarkStack::undo() {
  if (!canUndo())
    return false;
  --at_;
  ++revision_;
  return true;
}

bool MarkStack::redo() {
  if (!canRedo())
    return false;
  ++at_;
  ++revision_;
  return true;
}

void MarkStack::clear() {
  if (count() > 0)
    ++revision_;
  // One empty state must remain for at_ to point to; the undo history goes too.
  states_.assign(1, State());
  at_ = 0;
}

void MarkStack::paint(QPainter& painter,
                      Mark* drawing,
                      int hidden,
                      const std::optional<QRegion>& exposed) const {
  int steps = 0;
  const auto paintOne = [&](Mark* mark) {
    // Numbers are given before the exposed test, so a partial repaint counts steps outside its
    // region too. A hidden step takes no number.
    if (auto* step = dynamic_cast<StepMark*>(mark))
      step->setNumber(++steps);
    if (!exposed || exposed->intersects(mark->boundingRect().toAlignedRect()))
      mark->paint(painter);
  };
  for (int i = 0; i < count(); ++i) {
    if (i != hidden)
      paintOne(current()[size_t(i)].get());
  }
  if (drawing)
    paintOne(drawing);
}

int MarkStack::markAt(const QPointF& point, std::optional<qreal> reach) const {
  // Runs backwards because later marks are painted on top.
  for (int i = count() - 1; i >= 0; --i) {
    if (reach ? paintsNear(at(i), point, *reach) : at(i).boundingRect().contains(point))
      return i;
  }
  return -1;
}

QRectF MarkStack::boundingRect() const {
  QRectF area;
  for (const auto& mark : current())
    area |= mark->boundingRect();
  return area;
}

}  // namespace shotengine
