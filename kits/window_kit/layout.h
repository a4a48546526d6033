#pragma once
// Controls laid out once: a row or a column of buttons, fields and lists in
// one window, each placed where the last one ends (or where it is told).
// Define makes them the window's control group, numbered from 1 in the
// order given (or from the number Numbered gives), and keeps the mouse
// pointer over the cells they take, the same cells their clicks land on, so
// no screen works out limits by hand.
//
//   kit::Layout(kit, window).At(9, 0).Button(" Yes ", 0x17).At(20, 0).Button(" No ", 0x17).Define(2);
//   kit::Layout(kit, window).Row(2, 4, 3).Button("Accept", a).Button("Retry", a).Button("Cancel", a).Define(1);
//   // A list that answers as control 10, so that Enter on it chooses neither button 1 nor 2:
//   kit::Layout(kit, window).At(1, 2).Numbered(10).PickList(...).Numbered(1).Row(4, 8, 2).Button(...).Button(...)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kits/window_kit/window_kit.h"

namespace kit {

class Layout {
 public:
  Layout(WindowKit& kit, WindowNumber window) : kit_(kit), window_(window) {}

  // The next control goes at (column, row); the ones after it go on along
  // the row, one blank cell apart, unless Row or Column says otherwise.
  Layout& At(int column, int row);
  // From (column, row) along the row, `gap` blank cells after each control.
  Layout& Row(int column, int row, int gap);
  // From (column, row) down the column, each `step` lines below the last.
  Layout& Column(int column, int row, int step);
  // The next control answers as number `id` (the item its choices report),
  // the ones after it as id + 1, id + 2, ... unless told again.
  Layout& Numbered(int id);

  // A push button of `caption` (its current look from `highlight`; the
  // caption's attribute alone gives a swapped look).
  Layout& Button(std::string_view caption, std::uint8_t attr, std::uint8_t highlight);
  Layout& Button(std::string_view caption, std::uint8_t attr) { return Button(caption, attr, attr); }
  // An input field: the label, a blank, then *value (its length the width).
  Layout& Field(std::string_view label, std::uint8_t attr, int flags, std::string_view allowed, std::string* value);
  // A pick list `width` wide and `visibleLines` high, from entry `first`.
  Layout& PickList(int width, int visibleLines, int first, std::vector<std::string> items, std::uint8_t normal,
                   std::uint8_t highlight, std::uint8_t frame, int flag);

  int Count() const { return static_cast<int>(entries_.size()); }
  // Begins the group with the `current`-th control in the order given (the
  // one Tab starts from, whatever its number), defines every control and
  // keeps the pointer over them.
  void Define(int current);

 private:
  enum class Kind { Button, Field, PickList };
  struct Entry {
    Kind kind;
    int id;
    int column, row;
    std::string text;  // the caption or the label
    std::uint8_t attr, highlight, frame;
    int flags;  // a field's flags, a list's flag, a list's first entry in `first`
    int first, width, lines;
    std::string allowed;
    std::string* value;
    std::vector<std::string> items;
  };
  // Places the next control of `width` columns and `height` lines and moves on.
  void Place(Entry& entry, int width, int height);

  WindowKit& kit_;
  WindowNumber window_;
  int column_ = 0, row_ = 0;
  int gap_ = 1, step_ = 0;
  int nextId_ = 1;
  bool down_ = false;
  std::vector<Entry> entries_;
};

}  // namespace kit
