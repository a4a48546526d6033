#pragma once
// One control of a group and what every kind of control (button, field, pick
// list, mark list) answers to, with the canvas they all draw on: the group's
// window, positions counted from 0 inside its frame.
#include <cstdint>
#include <optional>
#include <string_view>

#include "kits/window_kit/poll_results.h"
#include "kits/window_kit/shown_look.h"

namespace kit {

class WindowStack;

class ControlCanvas {
 public:
  ControlCanvas(WindowStack& windows, Display& display, const DisplayOptions& options, int window, int groupSize)
      : windows_(windows), display_(display), options_(options), window_(window), groupSize_(groupSize) {}

  void Print(int column, int row, std::uint8_t attr, std::string_view text);
  // Shows the text cursor at a window position.
  void ShowCursor(int column, int row);
  void Beep();
  // The window's own attribute: what plain text around the controls looks like.
  std::uint8_t Around() const;
  // Which attributes the display tells apart.
  LookRule Looks() const;
  // The group was begun for one control: a lone button needs no mark of being current.
  bool Lone() const { return groupSize_ <= 1; }

 private:
  WindowStack& windows_;
  Display& display_;
  const DisplayOptions& options_;
  int window_;
  int groupSize_;
};

// How the current button or list entry shows: in its highlight attribute, or
// with foreground and background swapped when the caller gave the same
// attribute for both. The current one must stand out, as the display shows
// it (`rule`), from the others and from the plain text around them
// (`around`; a list entry passes its list's own look): where that look
// fails, a bright one takes its place.
std::uint8_t CurrentLook(std::uint8_t attr, std::uint8_t highlight, std::uint8_t around, const LookRule& rule = {});

// The cells a control takes in its window (from 0 inside the frame, both
// ends included): where a click on it lands, and where the mouse is kept.
struct ControlArea {
  int left, top, right, bottom;
};

class Control {
 public:
  Control(int id, int column, int row) : id_(id), column_(column), row_(row) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  int Id() const { return id_; }

  virtual void Paint(ControlCanvas& canvas, bool current) const = 0;
  // Called when the control becomes the current one.
  virtual void Focus() {}
  // A field types the bound navigation keys instead of moving on (Tab still moves).
  virtual bool KeepsNavigationKeys() const { return false; }
  // A key while this control is current.
  virtual PollResult Key(ControlCanvas& canvas, int key) = 0;

  enum class Hit {
    Miss,   // the click is not on this control
    Inert,  // on it, but there is nothing there to take (an empty list line)
    Take,   // on it: the control becomes current and takes the click
  };
  // Where a click lands, at a window position.
  virtual Hit HitAt(int column, int row) const = 0;
  // Every cell HitAt does not miss lies in it.
  virtual ControlArea Area() const = 0;
  // Which part of the control a window position is on (a list's entry, its
  // scroll bar), so that two clicks can be told to land on the same thing.
  virtual int PartAt(int, int) const { return 0; }
  // One notch of the mouse wheel (-1 up, +1 down); only lists scroll.
  virtual std::optional<PollResult> Wheel(ControlCanvas&, int) { return std::nullopt; }
  virtual PollResult Click(ControlCanvas& canvas, int column, int row) = 0;

 protected:
  int id_;
  int column_, row_;
};

}  // namespace kit
