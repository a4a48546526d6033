/*
 * Turns typed years and dates into numbers, or into a sentence saying why they were turned down.
 * ReadTypedDate splits the text, hands the last part to ReadTypedYear, and only then asks DayFault
 * about the day, since the length of February needs the full year. The first check that fails sets
 * the fault and ends the reading.
 */
#include "kits/text/typed_date.h"

namespace text {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

const char* MonthName(int month) {
  static constexpr const char* kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

std::optional<int> ReadTypedYear(std::string_view field, std::string& fault) {
  const std::string_view digits = Trimmed(field);
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') {
      fault = "Type the year with two digits or four.";
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  // Two digits go straight to FullYear, without the range check below, which is for years typed in
  // full.
  if (digits.size() == 2) return FullYear(value);
  if (digits.size() != 4) {
    fault = digits.empty() ? "The year is missing." : "Type the year with two digits or four.";
    return std::nullopt;
  }
  if (!TwoDigitYearHolds(value)) {
    fault = "The files hold the years " + std::to_string(FirstTwoDigitYear) + " to " +
            std::to_string(LastTwoDigitYear) + ", not " + std::string(digits) + ".";
    return std::nullopt;
  }
  return value;
}

bool BeginsFourDigitYear(std::string_view digits) {
  digits = Trimmed(digits);
  if (digits.size() != 2) return false;
  const std::string first(digits);
  return std::to_string(FirstTwoDigitYear).substr(0, 2) == first || std::to_string(LastTwoDigitYear).substr(0, 2) == first;
}

std::string DayFault(int month, int day, int year) {
  if (month < 1 || month > 12) return "There is no month " + std::to_string(month) + ".";
  // Without the year, February may have its 29th.
  const int longest = year == 0 ? (month == 2 ? 29 : DaysInMonth(2000, month)) : DaysInMonth(year, month);
  if (day >= 1 && day <= longest) return "";
  if (day < 1) return "There is no day " + std::to_string(day) + ".";
  // Only day 29 names the year, because other years have it; day 30 gets the line without a year.
  if (year != 0 && month == 2 && day == 29) return "February " + std::to_string(year) + " has no day 29.";
  return std::string(MonthName(month)) + " has no day " + std::to_string(day) + ".";
}

std::optional<CalendarDate> ReadTypedDate(std::string_view text, std::string& fault) {
  std::string_view parts[3];
  int count = 0;
  std::size_t start = 0;
  // One step past the end closes the last part, which has no separator after it.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '/' && text[i] != '-') continue;
    if (count == 3) count = 4;
    else parts[count++] = Trimmed(text.substr(start, i - start));
    start = i + 1;
  }
  auto number = [](std::string_view part, int& value) {
    // Two digits at most keep the value under 100. A 0 passes here and is turned down by DayFault.
    if (part.empty() || part.size() > 2) return false;
    value = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    return true;
  };
  int month = 0, day = 0;
  if (count != 3 || !number(parts[0], month) || !number(parts[1], day)) {
    fault = "Type the date as month/day/year.";
    return std::nullopt;
  }
  const std::optional<int> year = ReadTypedYear(parts[2], fault);
  if (!year) return std::nullopt;
  // The fault is assigned in either case, so a good date leaves it empty.
  if (fault = DayFault(month, day, *year); !fault.empty()) return std::nullopt;
  return CalendarDate{*year, month, day};
}

std::string TwoDigitYearText(int year) {
  // A negative year has a negative remainder, hence the second step: -1 gives -1, then 99, and 99
  // again.
  const int yy = ((year % 100) + 100) % 100;
  return std::string(1, static_cast<char>('0' + yy / 10)) + static_cast<char>('0' + yy % 10);
}

}  // namespace text
