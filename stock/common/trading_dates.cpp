/*
 * Turns a calendar day into the eight-character date text and back, with slashes fixed at the
 * third and sixth places. Checking and reading share the same splitting and part on the last step:
 * the check wants only a month and a day that month can have, while reading also places the year
 * in its century and wants a real day. So 02/29/93 is acceptable yet reads as nothing.
 */
#include "stock/common/trading_dates.h"

#include <cstdio>

#include "kits/text/calendar_date.h"

#include "stock/common/number_text.h"

namespace stock {

namespace {

// A part of one or two digits, a blank allowed before or after a single one;
// -1 otherwise.
int PartValue(std::string_view part) {
  int value = 0;
  int digits = 0;
  for (char c : part) {
    // Blanks are skipped, so "3 " and " 3" both give 3, while two blanks leave no digit and give
    // -1.
    if (c == ' ') continue;
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    ++digits;
  }
  return digits == 0 ? -1 : value;
}

struct Parts {
  int month = -1, day = -1, year = -1;
};

std::optional<Parts> SplitDate(std::string_view text) {
  if (text.size() != 8 || text[2] != '/' || text[5] != '/') return std::nullopt;
  Parts p{PartValue(text.substr(0, 2)), PartValue(text.substr(3, 2)), PartValue(text.substr(6, 2))};
  if (p.month < 0 || p.day < 0 || p.year < 0) return std::nullopt;
  return p;
}

}  // namespace

std::string TradingDateText(const CalendarDate& date) {
  // A real day, as an import posts thousands of: the digits by hand.
  const int month = date.month % 100, day = date.day % 100, year = date.year % 100;
  if (month >= 0 && day >= 0 && year >= 0) {
    const char digits[8] = {static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10), '/',
                            static_cast<char>('0' + day / 10),   static_cast<char>('0' + day % 10),   '/',
                            static_cast<char>('0' + year / 10),  static_cast<char>('0' + year % 10)};
    return std::string(digits, sizeof digits);
  }
  // Reached only with a negative part: % keeps the sign, and -12 takes three characters, so the
  // text can outgrow eight.
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", date.month % 100, date.day % 100, date.year % 100);
  return text;
}

bool TradingDateAcceptable(std::string_view text) {
  std::optional<Parts> p = SplitDate(text);
  return p && p->month >= 1 && p->month <= 12 && p->day >= 1 && p->day <= LongestDay(p->month);
}

std::optional<CalendarDate> ReadTradingDate(std::string_view text, int /*currentYear*/) {
  std::string kept = TrimRight(text);
  // Pads back trailing blanks the stored text has lost: "3 /4 /5" has seven characters and would
  // otherwise fail the length test.
  std::optional<Parts> p = SplitDate(kept.size() < 8 ? kept + std::string(8 - kept.size(), ' ') : kept);
  if (!p) return std::nullopt;
  CalendarDate date{text::FullYear(p->year), p->month, p->day};
  if (!text::IsRealDate(date)) return std::nullopt;
  return date;
}

}  // namespace stock
