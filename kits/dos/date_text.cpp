/*
 * Closes up the blanks inside a stored date and pads it on the left to eight characters, returning
 * other text unchanged.
 */
#include "kits/dos/date_text.h"

namespace dos {
namespace {

std::string_view WithoutBlanks(std::string_view part) {
  while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
  while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
  return part;
}

}  // namespace

std::string DateAsTyped(std::string_view stored) {
  if (stored.size() != 8 || stored[2] != '/' || stored[5] != '/') return std::string(stored);
  const std::string_view month = WithoutBlanks(stored.substr(0, 2));
  const std::string_view day = WithoutBlanks(stored.substr(3, 2));
  const std::string_view year = WithoutBlanks(stored.substr(6, 2));
  if (month.empty() || day.empty() || year.empty()) return std::string(stored);
  std::string shown = std::string(month) + "/" + std::string(day) + "/" + std::string(year);
  // Each part has at most two characters, so shown never exceeds 2+1+2+1+2 = 8 and the subtraction
  // cannot wrap.
  return std::string(8 - shown.size(), ' ') + shown;
}

}  // namespace dos
