#pragma once
// Every window number the portfolio manager's screens use, in one place.
#include "kits/window_kit/window_number.h"

namespace stock::folio_windows {

inline constexpr kit::WindowNumber Portfolio{1};
inline constexpr kit::WindowNumber Totals{2};
inline constexpr kit::WindowNumber ListedStocks{3};
inline constexpr kit::WindowNumber StockData{4};  // STOCK DATA and STOCK EDIT
inline constexpr kit::WindowNumber ChoiceBox{5};
inline constexpr kit::WindowNumber Dividend{6};

}  // namespace stock::folio_windows
