/*
 * Checks typed dates by trimming the outer blanks, demanding plain digits and only then turning
 * them into numbers for the range tests. The separate month and day fields get a yes or no, while
 * a purchase date typed as one text gets the first fault found as a message. PurchaseDateAsStored
 * does no checking itself, so it needs a text for which PurchaseDateFault returned an empty
 * string.
 */
#include "stock/common/date_checks.h"

#include <vector>

#include "kits/text/trim.h"
#include "kits/text/typed_date.h"
#include "stock/common/trading_dates.h"

namespace stock {
namespace {

using text::Trimmed;

bool AllDigits(std::string_view text) {
  // Without this an empty part would pass the loop and read as 0.
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

bool PartTyped(std::string_view field) { return AllDigits(Trimmed(field)); }

bool MonthFits(std::string_view month) {
  if (!PartTyped(month)) return false;
  const int m = DigitsValue(Trimmed(month));
  return m >= 1 && m <= 12;
}

bool DayFits(std::string_view day, int month) {
  if (!PartTyped(day)) return false;
  const int d = DigitsValue(Trimmed(day));
  return d >= 1 && d <= LongestDay(month);
}

std::string PurchaseDateFault(std::string_view text) {
  const std::string_view date = Trimmed(text);
  if (date.empty()) return "The purchase date is missing.";
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Runs one step past the end so that the last part is pushed too. In "3//27" the middle part is
  // empty: it passes the count of three and is caught by the digit check.
  for (std::size_t i = 0; i <= date.size(); ++i) {
    if (i == date.size() || date[i] == '/' || date[i] == '-') {
      parts.push_back(date.substr(start, i - start));
      start = i + 1;
    }
  }
  if (parts.size() != 3) return "The purchase date needs a month, a day and a year.";
  for (std::string_view part : parts)
    if (!AllDigits(part)) return "A part of the purchase date is missing.";
  const int month = DigitsValue(parts[0]);
  if (parts[0].size() > 2 || month < 1 || month > 12) return "The purchase date has no month " + std::string(parts[0]) + ".";
  const int day = DigitsValue(parts[1]);
  if (parts[1].size() > 2 || day < 1 || day > LongestDay(month))
    return "The purchase date's month has no day " + std::string(parts[1]) + ".";
  if (parts[2].size() != 2 && parts[2].size() != 4) return "The purchase date's year needs two digits (or four).";
  // A year of four digits the files' two-digit years would read back as
  // another century, and a February 29 of no leap year, are no dates.
  std::string fault;
  const std::optional<int> year = text::ReadTypedYear(parts[2], fault);
  if (!year) return fault;
  if (std::string why = text::DayFault(month, day, *year); !why.empty()) return "The purchase date: " + why;
  return "";
}

std::string PurchaseDateAsStored(std::string_view text) {
  std::string date(Trimmed(text));
  const std::size_t year = date.find_last_of("/-");
  // In "02/28/2027" the last separator is at index 5 of 10 characters, so 10 - 5 - 1 = 4 and the
  // "20" goes.
  if (year != std::string::npos && date.size() - year - 1 == 4) date.erase(year + 1, 2);
  return date;
}

}  // namespace stock
