#pragma once
// Caller-owned memory for the cells under a window or a pull-down, and the
// two steps that fill it from the screen and put it back.
#include <vector>

#include "kits/window_kit/cell_screen.h"

namespace kit {

struct SaveBuffer {
  int left = 0, top = 0, right = -1, bottom = -1;
  std::vector<Cell> cells;
  bool holding = false;
};

// Keeps the cells of the rectangle (cells off the screen read as blanks).
void SaveCells(const CellScreen& screen, int left, int top, int right, int bottom, SaveBuffer& save);
// Puts the kept cells back once; a buffer that holds nothing changes nothing.
void RestoreCells(CellScreen& screen, SaveBuffer& save);

}  // namespace kit
