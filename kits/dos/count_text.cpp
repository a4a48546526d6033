/*
 * Words counts and ranges for messages; exactly 1 takes the singular, so 0 and -1 take the plural.
 */
#include "kits/dos/count_text.h"

namespace dos {

std::string CountText(long long count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string RangeText(const std::string& first, const std::string& last) {
  return first == last ? first : first + " to " + last;
}

}  // namespace dos
