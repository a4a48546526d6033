#include "kits/window_kit/mouse_limits.h"

#include <algorithm>

namespace kit {

int MouseLimits::Reset(int columns, int lines) {
  xMin_ = 0;
  xMax_ = (columns + 1) * 8;
  yMin_ = 0;
  yMax_ = (lines + 1) * 8;
  shown_ = false;
  return present_ ? -1 : 0;
}

void MouseLimits::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

void MouseLimits::LimitX(int min, int max) {
  xMin_ = std::min(min, max);
  xMax_ = std::max(min, max);
}

void MouseLimits::LimitY(int min, int max) {
  yMin_ = std::min(min, max);
  yMax_ = std::max(min, max);
}

// The pointer's pixel position is the cell's number times eight, which is how
// every dialog's limits are laid out.
bool MouseLimits::ClickAllowed(int column, int line) const {
  if (!Active()) return false;
  int x = column * 8;
  int y = line * 8;
  return x >= xMin_ && x <= xMax_ + 7 && y >= yMin_ && y <= yMax_ + 7;
}

namespace {

// The cells whose pixel position n * 8 lies in [min, max + 7].
int ClampCell(int cell, int min, int max) {
  const int first = (min + 7) / 8;
  const int last = (max + 7) / 8;
  return first > last ? cell : std::clamp(cell, first, last);
}

}  // namespace

MouseLimits::Cell MouseLimits::Clamp(int column, int line) const {
  return {ClampCell(column, xMin_, xMax_), ClampCell(line, yMin_, yMax_)};
}

}  // namespace kit
