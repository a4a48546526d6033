#pragma once
// How the tables and the picture write their figures.
#include <string>

#include "kits/text/table_text.h"

namespace stockstats {

using text::Pad;
using text::Right;
using text::Thousands;
using text::Wrap;
// A final multiple of the money: "1.234", "12.35", "123.5", "1.23e+04"
std::string Multiple(double value);
// A return as a signed percentage: "+4.40%", "-12.1%"
std::string SignedPercent(double share);
// A share as a percentage: "46.6%", "100%", "0%"
std::string Percent(double share);
// A difference of two percentages, in points: "+3.34 pts"
std::string Points(double shareDifference);
// A p-value of `count` of `tries`: "0.421", "0.0123", "3.0e-04", and for a
// count of 0 "<0.0001" (below one try's share), or "0" when every
// placement was taken (`exact`)
std::string PValue(long long count, long long tries, bool exact = false);
// A p-value on its own: "0.421", "0.0021", "3.1e-07"
std::string Probability(double p);
// A price as the stock files keep it (a single): the shortest decimal that
// reads back as the same single, "10.1", "0.5", "1234.5625"
std::string StoredPrice(float price);

}  // namespace stockstats
