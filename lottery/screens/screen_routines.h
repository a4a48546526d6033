#pragma once
// The drawing routines every screen of the lottery programs uses: the
// lattice background and the one framed window record they draw through.
#include <cstdint>
#include <string_view>

#include "kits/window_kit/window_kit.h"
#include "lottery/screens/lottery_windows.h"

namespace lottery {

// The lattice of double box lines over the whole screen. In colour mode the
// three values are first replaced by 0x70, 0 and 7 (the caller's too).
void DrawBackground(kit::WindowKit& kit, bool monochrome, int& attribute, int& foreground,
                    int& background);

// Reopens MainWindow at the rectangle, saving the screen under it in `save`
// (the program's one save buffer). The previous box stays on the screen.
void OpenFramedWindow(kit::WindowKit& kit, kit::SaveBuffer& save, int left, int top, int right,
                      int bottom, int frameCode, std::uint8_t attr, std::string_view title,
                      std::uint8_t titleAttr);

}  // namespace lottery
