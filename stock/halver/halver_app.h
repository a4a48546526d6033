#pragma once
// HALVER, the stock splits: pick a stock and a ratio; the stock's 100 days
// are split as one journalled change, then the portfolio's holdings of it
// are offered for the same split.
#include <optional>

#include "stock/halver/split_stock.h"
#include "stock/screens/outside_program.h"

namespace stock {

// The program's routine: one stock after another until Esc in the list.
void RunHalver(OutsideProgram& app);

// The ratio box: the usual ratios in a list, or any a:b typed in two
// fields (a ratio that is no split is refused and asked again). Nothing
// for Esc.
std::optional<SplitRatio> AskSplitRatio(OutsideProgram& app);

}  // namespace stock
