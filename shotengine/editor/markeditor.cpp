/*
 * Turns pointer gestures, keys and style changes into edits of a mark stack and answers with the
 * area to repaint, as a rule the area before united with the area after. A gesture goes from
 * press() to choose() or startDrawing(), then to drag() or draw(), and ends in release(). A new
 * mark stays in `drawing_` until release() pushes it. The chosen mark is held as an index into the
 * stack, so it must be let go before marks are dropped or undone.
 */
#include "editor/markeditor.h"

#include <utility>

#include "marks/markhandles.h"
#include "marks/textmark.h"
#include "marks/tooltable.h"

namespace shotengine {

MarkEditor::MarkEditor(int frameMargin, MosaicJitter jitter)
    : frameMargin_(frameMargin), jitter_(jitter) {
  // toolStyle() dereferences its lookup unchecked, so a kind needs a row here before it is passed
  // there.
  for (const ToolRow& tool : toolRows()) {
    styles_.insert(int(tool.kind), defaultStyle(tool.kind));
  }
}

QRect MarkEditor::chosenArea() const {
  return chosen_ ? areaOf(marks_.at(chosen_->mark)) : QRect();
}

MarkEditor::Hit MarkEditor::hitAt(const EditorModes& modes, const QPointF& point, int reach) const {
  if (modes.mode() != EditorModes::Selected) {
    return Hit();
  }
  // The chosen mark's handles are tried before the marks, or a mark lying over a handle would take
  // the press.
  if (chosen_) {
    const int handle = markhandles::at(marks_.at(chosen_->mark).handles(), point, reach);
    if (handle >= 0) {
      return {chosen_->mark, handle};
    }
  }
  // With a tool in hand only a press on the mark itself chooses it, so a new mark may still begin
  // inside or across one of the same kind.
  const int mark = modes.tool() ? marks_.markAt(point, reach) : marks_.markAt(point);
  return mark >= 0 && modes.canChoose(marks_.at(mark).kind()) ? Hit{mark, -1} : Hit();
}

QRect MarkEditor::press() {
  return letGo().value_or(QRect());
}

QRect MarkEditor::choose(const Hit& hit, const QPointF& point) {
  const Mark& mark = marks_.at(hit.mark);
  // The clone, made only for a handle, is what tells drag() to reshape; without it drag() moves
  // the mark.
  chosen_ = Chosen{hit.mark, hit.handle, hit.handle >= 0 ? mark.clone() : nullptr, point, nullptr};
  return areaOf(mark);
}

QRect MarkEditor::startDrawing(ToolKind tool, const QImage& frozen, const QPointF& point) {
  drawing_ = createMark(tool, toolStyle(tool), frozen, jitter_);
  drawing_->press(point);
  return drawing_->boundingRect().toAlignedRect();
}

QRect MarkEditor::draw(const QPointF& point, Qt::KeyboardModifiers modifiers) {
  QRect changed = drawing_->boundingRect().toAlignedRect();
  drawing_->move(point, modifiers);
  return changed | drawing_->boundingRect().toAlignedRect();
}

QRect MarkEditor::drag(const QPointF& point) {
  Chosen& chosen = *chosen_;
  // The first move makes the mark's copy: a click that chooses a mark changes nothing.
  chosen.moving = chosen.moving ? chosen.moving : marks_.edit(chosen.mark);
  const QRect before = areaOf(*chosen.moving);
  if (chosen.reshapeFrom) {
    // replace() puts another object in the stack, so `moving` must follow it. The anchor stays at
    // the press: pointer x of 100, 105 and 112 gives offsets 5 and 12, both applied to the pressed
    // shape.
    chosen.moving = marks_.replace(
        chosen.mark, chosen.reshapeFrom->reshaped(chosen.handle, point - chosen.anchor));
  } else {
    // Moves add up here, so the anchor advances: the same pointer path shifts the mark by 5, then
    // by 7.
    chosen.moving->translate(point - chosen.anchor);
    chosen.anchor = point;
    marks_.touch();
  }
  return before | areaOf(*chosen.moving);
}

QRect MarkEditor::release(const QPointF& point, bool keep) {
  if (chosen_) {
    chosen_->handle = -1;
    chosen_->reshapeFrom.reset();
    // With `moving` null, the next drag calls edit() again and so begins a step of its own.
    chosen_->moving = nullptr;
  }
  if (!keep) {
    return QRect();
  }
  QRect changed = drawing_->boundingRect().toAlignedRect();
  drawing_->release(point);
  changed |= drawing_->boundingRect().toAlignedRect();
  marks_.push(std::move(drawing_));
  return changed;
}

std::optional<QRect> MarkEditor::moveChosen(const QPoint& delta) {
  if (!chosen_) {
    return std::nullopt;
  }
  const QRect before = chosenArea();
  marks_.edit(chosen_->mark)->translate(delta);
  return before | chosenArea();
}

std::optional<QRect> MarkEditor::removeChosen() {
  if (!chosen_) {
    return std::nullopt;
  }
  // The area must be read while the mark exists, and the index dropped afterwards, since it would
  // then name another mark or none.
  const QRect area = chosenArea();
  marks_.remove(chosen_->mark);
  chosen_.reset();
  return area;
}

std::optional<QRect> MarkEditor::letGo() {
  if (!chosen_) {
    return std::nullopt;
  }
  const QRect area = chosenArea();
  chosen_.reset();
  return area;
}

std::optional<QRect> MarkEditor::addAll(std::vector<std::unique_ptr<Mark>> marks) {
  QRect changed;
  for (const std::unique_ptr<Mark>& mark : marks) {
    if (mark) {
      changed |= areaOf(*mark);
    }
  }
  if (marks_.pushAll(std::move(marks)) == 0) {
    return std::nullopt;
  }
  return changed;
}

std::optional<ToolKind> MarkEditor::styledKind(const EditorModes& modes) const {
  if (modes.mode() == EditorModes::EditingText) {
    return ToolKind::Text;
  }
  return chosen_ ? std::optional<ToolKind>(marks_.at(chosen_->mark).kind()) : modes.tool();
}

ToolStyle MarkEditor::shownStyle(const EditorModes& modes) const {
  if (modes.mode() == EditorModes::EditingText) {
    return text_->style;
  }
  if (chosen_) {
    return marks_.at(chosen_->mark).style();
  }
  return modes.tool() ? toolStyle(*modes.tool()) : ToolStyle();
}

std::optional<QRect> MarkEditor::setStyle(const EditorModes& modes,
                                          const std::function<void(ToolStyle&)>& change) {
  // `change` works on a copy, so for a chosen mark an unchanged style is noticed before edit()
  // makes a step.
  ToolStyle style = shownStyle(modes);
  change(style);
  if (modes.mode() == EditorModes::EditingText) {
    text_->style = style;
    if (modes.tool()) {
      styles_[int(*modes.tool())] = style;
    }
    return QRect();
  }
  if (chosen_) {
    if (modes.mode() != EditorModes::Selected || style == marks_.at(chosen_->mark).style()) {
      return std::nullopt;
    }
    const QRect before = chosenArea();
    marks_.edit(chosen_->mark)->setStyle(style);
    return before | chosenArea();
  }
  if (!modes.tool()) {
    return std::nullopt;
  }
  styles_[int(*modes.tool())] = style;
  return QRect();
}

const ToolStyle& MarkEditor::toolStyle(ToolKind tool) const {
  return *styles_.find(int(tool));
}

std::optional<QRect> MarkEditor::undo() {
  return step(&MarkStack::undo);
}

std::optional<QRect> MarkEditor::redo() {
  return step(&MarkStack::redo);
}

std::optional<QRect> MarkEditor::step(bool (MarkStack::*move)()) {
  // The stack tells only whether it moved, so the bounds of all marks before and after are united.
  // press() comes before the move because the chosen index may not fit the marks left by it.
  QRect changed = press() | marksArea();
  if (!(marks_.*move)()) {
    return std::nullopt;
  }
  return changed | marksArea();
}

void MarkEditor::startText() {
  text_ = Text{std::nullopt, toolStyle(ToolKind::Text)};
}

void MarkEditor::editText(int index) {
  chosen_.reset();
  text_ = Text{index, marks_.at(index).style()};
}

bool MarkEditor::keepText(std::unique_ptr<TextMark> text) {
  // Emptying `text_` first ends the typing on every path and makes hiddenText() -1, so an opened
  // mark is no longer hidden.
  const std::optional<int> opened = std::exchange(text_, std::nullopt)->mark;
  return opened ? replaceText(*opened, std::move(text)) : text && marks_.push(std::move(text));
}

int MarkEditor::textAt(const QPointF& point) const {
  const int index = marks_.markAt(point);
  return index >= 0 && dynamic_cast<const TextMark*>(&marks_.at(index)) ? index : -1;
}

void MarkEditor::clear() {
  drawing_.reset();
  chosen_.reset();
  marks_.clear();
}

QRect MarkEditor::areaOf(const Mark& mark) const {
  QRectF area = mark.boundingRect();
  for (const QPointF& centre : mark.handles()) {
    area |= QRectF(centre, QSizeF(0, 0));
  }
  // Bounds are rounded outwards to whole pixels, then widened: columns 10 to 19 with a margin of 4
  // become 6 to 23.
  return area.toAlignedRect().adjusted(-frameMargin_, -frameMargin_, frameMargin_, frameMargin_);
}

QRect MarkEditor::marksArea() const {
  return marks_.boundingRect().toAlignedRect();
}

bool MarkEditor::replaceText(int index, std::unique_ptr<TextMark> text) {
  const auto& old = static_cast<const TextMark&>(marks_.at(index));
  if (!text) {
    return marks_.remove(index);
  }
  if (text->text() == old.text() && text->topLeft() == old.topLeft() &&
      text->style() == old.style()) {
    return false;
  }
  // edit() begins the undo step and replace() then fills it, the same order as in drag().
  marks_.edit(index);
  marks_.replace(index, std::move(text));
  return true;
}

}  // namespace shotengine
