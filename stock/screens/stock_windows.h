#pragma once
// The window numbers of the screens the stock programs share. A program with
// windows of its own lists these with them in NAME_windows.h; screen code
// names a window as win::Name, with `namespace win` the program's (or this
// layer's) list. A program numbers its own windows below Message.
#include "kits/window_kit/window_number.h"

namespace stock::stock_windows {

inline constexpr kit::WindowNumber Module{4};   // the big window of a module
inline constexpr kit::WindowNumber Box{5};      // a box over it
inline constexpr kit::WindowNumber Counter{6};  // a small box over that
inline constexpr kit::WindowNumber Message{7};  // refusal / warning / question boxes
// How many numbers there are (0 up to Message): the save buffers' count.
inline constexpr int Count = 8;

}  // namespace stock::stock_windows
