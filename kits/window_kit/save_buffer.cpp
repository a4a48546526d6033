/*
 * Copies a rectangle of screen cells into a buffer and later puts it back, both line by line in
 * the same order.
 */
#include "kits/window_kit/save_buffer.h"

namespace kit {

void SaveCells(const CellScreen& screen, int left, int top, int right, int bottom, SaveBuffer& save) {
  save.left = left;
  save.top = top;
  save.right = right;
  save.bottom = bottom;
  save.cells.clear();
  for (int line = top; line <= bottom; ++line)
    for (int column = left; column <= right; ++column) save.cells.push_back(screen.Get(column, line));
  save.holding = true;
}

void RestoreCells(CellScreen& screen, SaveBuffer& save) {
  // Each save is good for one restore; a second call does nothing.
  if (!save.holding) return;
  // Advances past cells off the screen too, which keeps the others lined up.
  size_t i = 0;
  for (int line = save.top; line <= save.bottom; ++line)
    for (int column = save.left; column <= save.right; ++column, ++i)
      if (screen.Contains(column, line)) screen.Put(column, line, save.cells[i]);
  save.holding = false;
}

}  // namespace kit
