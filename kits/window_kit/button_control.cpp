/*
 * Draws a button and reports when it is chosen; the result carries 1 for chosen and 0 for a key
 * other than Enter.
 */
#include "kits/window_kit/button_control.h"

#include "kits/window_kit/keys.h"

namespace kit {

void ButtonControl::Paint(ControlCanvas& canvas, bool current) const {
  // A lone button needs no mark of being current: it keeps its colours.
  canvas.Print(column_, row_, current && !canvas.Lone() ? CurrentLook(attr_, highlight_, canvas.Around(), canvas.Looks()) : attr_,
               caption_);
}

PollResult ButtonControl::Key(ControlCanvas&, int key) {
  return PollResult{id_, key == keys::Enter ? 1 : 0, key};
}

Control::Hit ButtonControl::HitAt(int column, int row) const {
  bool on = row == row_ && column >= column_ && column < column_ + static_cast<int>(caption_.size());
  return on ? Hit::Take : Hit::Miss;
}

ControlArea ButtonControl::Area() const {
  // The last column is part of the area: a caption of 4 bytes at column 10 ends at 13.
  return {column_, row_, column_ + static_cast<int>(caption_.size()) - 1, row_};
}

// A click reports Enter as its key, giving the same result as the key itself.
PollResult ButtonControl::Click(ControlCanvas&, int, int) { return PollResult{id_, 1, keys::Enter}; }

}  // namespace kit
