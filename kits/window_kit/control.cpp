#include "kits/window_kit/control.h"

#include "kits/window_kit/backends.h"
#include "kits/window_kit/window_stack.h"

namespace kit {

void ControlCanvas::Print(int column, int row, std::uint8_t attr, std::string_view text) {
  windows_.PrintAt(window_, column, row, attr, text);
}

void ControlCanvas::ShowCursor(int column, int row) {
  ScreenPoint at = windows_.ToScreen(window_, column, row);
  CellScreen& screen = windows_.Screen();
  screen.cursorColumn = at.column;
  screen.cursorLine = at.line;
  screen.cursorVisible = true;
}

void ControlCanvas::Beep() { display_.Beep(); }

// The swap never sets bit 7 (it would blink where bright backgrounds are
// off), and a light colour on light grey becomes black so the text stays
// readable.
std::uint8_t CurrentLook(std::uint8_t attr, std::uint8_t highlight) {
  if (highlight != attr) return highlight;
  int foreground = (attr >> 4) & 0x07;
  int background = attr & 0x07;
  if (background == 7 && (foreground == 3 || foreground == 7)) foreground = 0;
  return static_cast<std::uint8_t>((background << 4) | foreground);
}

}  // namespace kit
