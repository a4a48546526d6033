#pragma once
// Every window number the analyser's screens use, in one place. The boxes
// drawn over MainWindow take numbers of their own so that closing one gives
// back the box beneath.
#include "lottery/screens/lottery_windows.h"

namespace lottery::numbix_windows {

inline constexpr kit::WindowNumber MainWindow = lottery_windows::MainWindow;
// The notification box of the file loader and of drawing entry.
inline constexpr kit::WindowNumber FileNotice{5};
inline constexpr kit::WindowNumber DrawingNotice{3};
// The winning-ticket scan's status line, and its wait and save boxes.
inline constexpr kit::WindowNumber ScanStatus{2};
inline constexpr kit::WindowNumber ScanDialog{3};
// The print-screen question over the scan table.
inline constexpr kit::WindowNumber PrintQuestion{3};
// The ticket printout's heading and its sorting box.
inline constexpr kit::WindowNumber TicketHeading{2};
inline constexpr kit::WindowNumber TicketSorting{3};

}  // namespace lottery::numbix_windows
