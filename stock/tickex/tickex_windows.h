#pragma once
// Every window number the tracker's screens use, in one place.
#include "stock/screens/stock_windows.h"

namespace stock::tickex_windows {

inline constexpr kit::WindowNumber Title{1};
inline constexpr kit::WindowNumber Grid{2};
inline constexpr kit::WindowNumber Menu{3};
inline constexpr kit::WindowNumber Module = stock_windows::Module;    // the big window of each module
inline constexpr kit::WindowNumber Box = stock_windows::Box;          // date box, loading method, adjust, settings
inline constexpr kit::WindowNumber Counter = stock_windows::Counter;  // the recalculation's entry counter; current settings
inline constexpr kit::WindowNumber Message = stock_windows::Message;  // refusal / warning boxes
inline constexpr int Count = stock_windows::Count;

}  // namespace stock::tickex_windows
