#pragma once
// Every window number the lottery file builder's own screens use (the new
// file's questions are lottery_windows' BuildQuestion and BuildHelp).
#include "lottery/screens/lottery_windows.h"

namespace lottery::numbfile_windows {

inline constexpr kit::WindowNumber MainWindow = lottery_windows::MainWindow;
// The notification box of a deletion that failed.
inline constexpr kit::WindowNumber DeleteNotice{5};

}  // namespace lottery::numbfile_windows
