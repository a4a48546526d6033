#pragma once
// Calendar days as every program of the suite keeps them, and the one rule
// that places a two-digit year. The data files keep dates as "MM/DD/YY",
// so a year is only as good as the century this rule gives it back: a day
// outside FirstTwoDigitYear..LastTwoDigitYear cannot be stored.
#include <compare>

namespace text {

struct CalendarDate {
  int year = 0;   // four digits
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  auto operator<=>(const CalendarDate&) const = default;
};

// Two-digit years 69 to 99 are 1969 to 1999, 00 to 68 are 2000 to 2068,
// whatever the day today: the placement never moves, so stored files sort
// the same every year.
inline constexpr int FirstTwoDigitYear = 1969;
inline constexpr int LastTwoDigitYear = 2068;

// The four-digit year of a two-digit one (0..99).
int FullYear(int twoDigitYear);
// True when `year` reads back as itself from its last two digits.
bool TwoDigitYearHolds(int year);

bool IsLeapYear(int year);
// The days of `month` in `year` (0 for a month outside 1..12).
int DaysInMonth(int year, int month);
// True for a day that exists in that year's calendar.
bool IsRealDate(const CalendarDate& date);
// The longest day `month` has in any year (29 for February), 31 for a
// month outside 1..12: what a field may hold before the year is known.
int LongestDay(int month);

}  // namespace text
