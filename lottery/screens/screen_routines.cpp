#include "lottery/screens/screen_routines.h"
#include "lottery/screens/lottery_windows.h"

#include <string>

namespace lottery {
namespace {

namespace win = lottery_windows;

// One line of the lattice: its left end, nineteen cells of three lines and a
// junction, and its right end.
std::string LatticeLine(char left, char junction, char right) {
  std::string line(1, left);
  for (int i = 0; i < 19; ++i) line += std::string("\xCD\xCD\xCD") + junction;
  line += std::string("\xCD\xCD") + right;
  return line;
}

}  // namespace

void DrawBackground(kit::WindowKit& kit, bool monochrome, int& attribute, int& foreground,
                    int& background) {
  if (!monochrome) {
    attribute = 0x70;
    foreground = 0;
    background = 7;
  }
  kit::SaveBuffer whole;
  kit.OpenWindow(1, 1, 80, 25, 0, 0x71, "", whole, win::Background);
  auto attr = static_cast<std::uint8_t>(attribute);
  kit.PrintAt(win::Background, 0, 0, attr, LatticeLine('\xC9', '\xCB', '\xBB'));
  for (int row = 1; row <= 23; ++row)
    kit.PrintAt(win::Background, 0, row, attr, LatticeLine('\xCC', '\xCE', '\xB9'));
  // The last line goes in the text colour, written without a line end so the
  // screen does not scroll.
  auto colour = static_cast<std::uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
  kit.PrintScreen(1, 25, colour, LatticeLine('\xC8', '\xCA', '\xBC'));
  kit.ReleaseWindow(win::Background);
}

void OpenFramedWindow(kit::WindowKit& kit, kit::SaveBuffer& save, int left, int top, int right,
                      int bottom, int frameCode, std::uint8_t attr, std::string_view title,
                      std::uint8_t titleAttr) {
  kit.OpenWindow(left, top, right, bottom, frameCode, attr, title, save, win::MainWindow);
  kit.SetTitleAttribute(win::MainWindow, titleAttr);
  kit.ShowWindow(win::MainWindow);
}

}  // namespace lottery
