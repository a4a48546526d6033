#pragma once
// How the tables write their figures: padded to a column, amounts with as
// many digits as they need, chances and shares.
#include <string>

#include "kits/text/table_text.h"

namespace lottostats {

using text::Pad;
using text::Right;
using text::Thousands;

// 1234.5 -> "1234.5", 12.34 -> "12.3", 0.1234 -> "0.123", 0.00001234 -> "1.2e-05"
std::string Amount(double value);
// A p-value: "0.413", "0.0021", "3.1e-07"
std::string Probability(double p);
// The odds of a chance, as in "1 in 563": "563", "10,376", "2.9e+08"; "-" for 0
std::string Odds(double chance);
// A share as a percentage: "100%", "45.5%", "0.04%", "0%"
std::string Percent(double share);

}  // namespace lottostats
