#pragma once
// The graphics screen through the graphics protocol of kitty-like terminals
// (kitty, WezTerm, Ghostty, Konsole): the PNG picture sent as it is, scaled
// by the terminal to a box of cells.
#include <string>
#include <vector>

#include "kits/graphics/terminal/terminal_size.h"

namespace gfx {

// The box of cells a picture gets: 4:3 like the monitor it was made for,
// as large as the terminal allows less its last row. Without the pixel
// size, cells are taken as twice as high as wide.
struct CellBox {
  int columns = 0;
  int rows = 0;
};
CellBox KittyPictureCells(const TerminalSize& terminal);

// The escape sequences that show `png` in `box` from the cursor's cell as
// picture `id`, replacing a picture of that id; the terminal sends no
// answer and the cursor stays where it is.
std::string EncodeKitty(const std::vector<unsigned char>& png, const CellBox& box, int id);

// The sequence that takes picture `id` off the screen and frees it.
std::string KittyDelete(int id);

}  // namespace gfx
