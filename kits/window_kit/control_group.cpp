/*
 * Keeps one set of controls for a window and turns input events into results for the polling
 * caller. Begin empties the set and Add paints each control as it joins; after that Handle routes
 * events: clicks and wheel notches by pointer position, keys to the current control unless they
 * move between controls. Events carry screen positions, so they are reduced by the window's origin
 * before any control sees them. The current control is numbered from 1 while the vector and
 * ControlAt count from 0, hence the many steps of one.
 */
#include "kits/window_kit/control_group.h"

#include <algorithm>
#include <utility>

#include "kits/window_kit/keys.h"
#include "kits/window_kit/list_control.h"

namespace kit {

ControlCanvas ControlGroup::Canvas() { return ControlCanvas(windows_, display_, options_, window_, size_); }

void ControlGroup::Begin(int window, int count, int current) {
  controls_.clear();
  window_ = window;
  size_ = count;
  // Only the lower bound can be enforced here, as no control has been added yet; Handle clamps the
  // upper one.
  current_ = std::max(1, current);
}

void ControlGroup::Add(std::unique_ptr<Control> control) {
  controls_.push_back(std::move(control));
  ControlCanvas canvas = Canvas();
  // The size after the push is the new control's own number from 1.
  controls_.back()->Paint(canvas, static_cast<int>(controls_.size()) == current_);
}

void ControlGroup::Focus(int n) {
  if (n < 1 || n > static_cast<int>(controls_.size())) return;
  int old = current_;
  current_ = n;
  ControlCanvas canvas = Canvas();
  // Must come before the repaint: a field restarts its editor here, and the paint then shows the
  // cursor at its start.
  controls_[static_cast<size_t>(n - 1)]->Focus();
  // The old control is painted first so that the new one has the last word on the screen, also
  // when both are the same control.
  if (old >= 1 && old <= static_cast<int>(controls_.size()))
    controls_[static_cast<size_t>(old - 1)]->Paint(canvas, false);
  controls_[static_cast<size_t>(n - 1)]->Paint(canvas, true);
}

ControlGroup::Kept ControlGroup::Detach() {
  Kept kept{window_, size_, current_, std::move(controls_)};
  controls_.clear();
  return kept;
}

void ControlGroup::Attach(Kept kept) {
  window_ = kept.window;
  size_ = kept.size;
  current_ = kept.current;
  controls_ = std::move(kept.controls);
  // Only the current control is repainted; an empty group, or a current number past its end,
  // paints nothing.
  if (current_ >= 1 && current_ <= static_cast<int>(controls_.size())) {
    ControlCanvas canvas = Canvas();
    controls_[static_cast<size_t>(current_ - 1)]->Paint(canvas, true);
  }
}

const MarkListControl* ControlGroup::FirstMarkList() const {
  for (const auto& c : controls_)
    if (auto* list = dynamic_cast<const MarkListControl*>(c.get())) return list;
  return nullptr;
}

bool ControlGroup::Marked(int entry) const {
  const MarkListControl* list = FirstMarkList();
  return list && list->Marked(entry);
}

int ControlGroup::MarkedCount() const {
  const MarkListControl* list = FirstMarkList();
  return list ? list->MarkedCount() : 0;
}

std::optional<ControlArea> ControlGroup::ScreenArea() const {
  std::optional<ControlArea> all;
  for (const auto& c : controls_) {
    const ControlArea a = c->Area();
    // A control without cells has its right edge before its left, as a field with neither label
    // nor value does, and must not stretch the rectangle.
    if (a.right < a.left || a.bottom < a.top) continue;
    if (!all) {
      all = a;
      continue;
    }
    all->left = std::min(all->left, a.left);
    all->top = std::min(all->top, a.top);
    all->right = std::max(all->right, a.right);
    all->bottom = std::max(all->bottom, a.bottom);
  }
  if (!all) return all;
  const ScreenPoint origin = windows_.ToScreen(window_, 0, 0);
  return ControlArea{all->left + origin.column, all->top + origin.line, all->right + origin.column,
                     all->bottom + origin.line};
}

int ControlGroup::ControlAt(int column, int row) const {
  // Where controls overlap, the one defined first wins.
  for (size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i]->HitAt(column, row) != Control::Hit::Miss) return static_cast<int>(i);
  return -1;
}

// A click outside the mouse limits still counts when it is on a control and
// the pointer, held at the limits' edge, would be on the same part of it: a
// wide list line or a long message reaches past the limits the dialog set.
bool ControlGroup::ClickCounts(const InputEvent& e, int column, int row) const {
  if (mouse_.ClickAllowed(e.column, e.line)) return true;
  if (!mouse_.Active()) return false;
  const int index = ControlAt(column, row);
  if (index < 0) return false;
  const MouseLimits::Cell held = mouse_.Clamp(e.column, e.line);
  const ScreenPoint origin = windows_.ToScreen(window_, 0, 0);
  const int heldColumn = held.column - origin.column, heldRow = held.line - origin.line;
  const Control& c = *controls_[static_cast<size_t>(index)];
  // With limits ending at column 40, a click at column 50 is held at 40 and counts only if both
  // columns fall on the same part of the same control.
  return ControlAt(heldColumn, heldRow) == index && c.PartAt(heldColumn, heldRow) == c.PartAt(column, row);
}

std::optional<PollResult> ControlGroup::HandleClick(const InputEvent& e) {
  if (e.button != 1) return std::nullopt;
  const ScreenPoint origin = windows_.ToScreen(window_, 0, 0);
  const int column = e.column - origin.column;
  const int row = e.line - origin.line;
  if (!ClickCounts(e, column, row)) return std::nullopt;
  const int index = ControlAt(column, row);
  if (index < 0) return std::nullopt;
  Control& c = *controls_[static_cast<size_t>(index)];
  // Reported with flag 0 and without moving the focus, so the current control stays as it was.
  if (c.HitAt(column, row) == Control::Hit::Inert) return PollResult{c.Id(), 0, 0};
  // Runs even when the control is already current, so clicking a field restarts its editing.
  Focus(index + 1);
  ControlCanvas canvas = Canvas();
  return c.Click(canvas, column, row);
}

// A wheel notch scrolls the list under the pointer, or else the current
// control when that is a list.
std::optional<PollResult> ControlGroup::HandleWheel(const InputEvent& e) {
  if (!mouse_.Active()) return std::nullopt;
  const ScreenPoint origin = windows_.ToScreen(window_, 0, 0);
  const int notches = e.kind == InputEvent::Kind::WheelUp ? -1 : 1;
  ControlCanvas canvas = Canvas();
  const int under = ControlAt(e.column - origin.column, e.line - origin.line);
  if (under >= 0)
    if (auto r = controls_[static_cast<size_t>(under)]->Wheel(canvas, notches)) return r;
  // Indexing without a check relies on Handle having clamped current_ and turned away an empty
  // group.
  return controls_[static_cast<size_t>(current_ - 1)]->Wheel(canvas, notches);
}

PollResult ControlGroup::HandleKey(int key) {
  Control& c = *controls_[static_cast<size_t>(current_ - 1)];
  bool keeps = c.KeepsNavigationKeys();
  bool toNext = key == keys::Tab || (navigation_.IsNext(key) && !keeps);
  bool toPrev = key == keys::ShiftTab || (navigation_.IsPrevious(key) && !keeps);
  int n = static_cast<int>(controls_.size());
  // In a group of one there is nowhere to move, so even Tab goes to the control itself.
  if ((toNext || toPrev) && n > 1) {
    int next = current_ + (toNext ? 1 : -1);
    // Movement wraps: among three controls, stepping on from 3 gives 4 and becomes 1, stepping
    // back from 1 gives 0 and becomes 3.
    if (next < 1) next = n;
    if (next > n) next = 1;
    Focus(next);
    // Focus has already changed current_, so the result names the control moved to.
    return PollResult{controls_[static_cast<size_t>(current_ - 1)]->Id(), 0, key};
  }
  ControlCanvas canvas = Canvas();
  return c.Key(canvas, key);
}

std::optional<PollResult> ControlGroup::Handle(const InputEvent& e) {
  if (controls_.empty()) {
    // No controls: report keys only.
    if (e.kind == InputEvent::Kind::Key) return PollResult{0, 0, e.key};
    return std::nullopt;
  }
  // A group begun with current 5 but holding three controls continues at 3.
  current_ = std::clamp(current_, 1, static_cast<int>(controls_.size()));
  if (e.kind == InputEvent::Kind::MouseDown) return HandleClick(e);
  if (e.kind == InputEvent::Kind::WheelUp || e.kind == InputEvent::Kind::WheelDown) return HandleWheel(e);
  if (e.kind != InputEvent::Kind::Key) return std::nullopt;
  return HandleKey(e.key);
}

}  // namespace kit
