#pragma once
// Every window number the file converter's screens use.
#include "lottery/screens/lottery_windows.h"

namespace lottery::remaker_windows {

inline constexpr kit::WindowNumber MainWindow = lottery_windows::MainWindow;
// The box a file action reports in, over the file list.
inline constexpr kit::WindowNumber Report{2};

}  // namespace lottery::remaker_windows
