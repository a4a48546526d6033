#pragma once
// Counts and ranges in words, for summaries and messages: "1 drawing" but
// "2 drawings", and a range of one day given as that day alone.
#include <string>
#include <string_view>

namespace dos {

// "1 drawing", "0 drawings", "3 drawings".
std::string CountText(long long count, std::string_view one, std::string_view many);

// "09/03/2026 to 09/10/2026", or "09/03/2026" when both ends are the same.
std::string RangeText(const std::string& first, const std::string& last);

}  // namespace dos
