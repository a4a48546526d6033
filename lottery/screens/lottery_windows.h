#pragma once
// The window numbers of the screens the lottery programs share. A program
// lists these with its own in NAME_windows.h; screen code names a window as
// win::Name, with `namespace win` the program's (or this layer's) list.
#include "kits/window_kit/window_number.h"

namespace lottery::lottery_windows {

// The one window record every box of the lottery programs is drawn in,
// reopened for each new box (mainWindow).
inline constexpr kit::WindowNumber MainWindow{1};
// The whole screen, while the lattice background is drawn; released at once.
inline constexpr kit::WindowNumber Background{1};
// The new lottery file's question window and its help beside it.
inline constexpr kit::WindowNumber BuildQuestion{2};
inline constexpr kit::WindowNumber BuildHelp{3};

}  // namespace lottery::lottery_windows
