#pragma once
// The one group of controls a dialog polls: the controls in definition order
// (numbered from 1), which one is current, moving between them with Tab,
// Shift+Tab and the bound navigation keys, and passing keys and clicks to
// the control they belong to.
#include <memory>
#include <optional>
#include <vector>

#include "kits/window_kit/backends.h"
#include "kits/window_kit/control.h"
#include "kits/window_kit/mouse_limits.h"
#include "kits/window_kit/navigation_keys.h"
#include "kits/window_kit/poll_results.h"
#include "kits/window_kit/window_stack.h"

namespace kit {

class MarkListControl;

class ControlGroup {
 public:
  ControlGroup(WindowStack& windows, Display& display, const DisplayOptions& options, const MouseLimits& mouse,
               const NavigationKeys& navigation)
      : windows_(windows), display_(display), options_(options), mouse_(mouse), navigation_(navigation) {}

  void Begin(int window, int count, int current);
  // Joins the group and shows itself, marked when it is the current control.
  void Add(std::unique_ptr<Control> control);
  void Focus(int n);
  int Current() const { return current_; }
  bool Empty() const { return controls_.empty(); }
  // Forgets the controls (the screen keeps their image).
  void Forget() { controls_.clear(); }

  // A group put aside while a dialog runs its own over it.
  struct Kept {
    int window = 0, size = 0, current = 1;
    std::vector<std::unique_ptr<Control>> controls;
  };
  Kept Detach();
  // Takes a kept group back and shows its current control again (a field
  // gets its cursor back).
  void Attach(Kept kept);

  // The smallest screen rectangle holding every control's area; nothing
  // for an empty group (or controls that take no cell).
  std::optional<ControlArea> ScreenArea() const;

  bool Marked(int entry) const;
  int MarkedCount() const;

  // One event while the dialog waits; a result when the caller is to hear of it.
  std::optional<PollResult> Handle(const InputEvent& event);

 private:
  ControlCanvas Canvas();
  const MarkListControl* FirstMarkList() const;
  // The control a window position is on (from 0), or -1.
  int ControlAt(int column, int row) const;
  bool ClickCounts(const InputEvent& event, int column, int row) const;
  std::optional<PollResult> HandleClick(const InputEvent& event);
  std::optional<PollResult> HandleWheel(const InputEvent& event);
  PollResult HandleKey(int key);

  WindowStack& windows_;
  Display& display_;
  const DisplayOptions& options_;
  const MouseLimits& mouse_;
  const NavigationKeys& navigation_;

  int window_ = 0;
  int size_ = 0;     // the count the group was begun with
  int current_ = 1;  // from 1
  std::vector<std::unique_ptr<Control>> controls_;
};

}  // namespace kit
