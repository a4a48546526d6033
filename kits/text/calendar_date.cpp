/*
 * Works out years, month lengths and date validity by plain arithmetic, giving a fallback result
 * instead of an error for a month out of range.
 */
#include "kits/text/calendar_date.h"

namespace text {

int FullYear(int twoDigitYear) {
  const int yy = twoDigitYear % 100;
  return yy >= FirstTwoDigitYear % 100 ? 1900 + yy : 2000 + yy;
}

bool TwoDigitYearHolds(int year) { return year >= FirstTwoDigitYear && year <= LastTwoDigitYear; }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsRealDate(const CalendarDate& date) {
  // DaysInMonth gives 0 for a bad month, so no day passes.
  return date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

// 2000 is a leap year, so February gives 29.
int LongestDay(int month) { return month >= 1 && month <= 12 ? DaysInMonth(2000, month) : 31; }

}  // namespace text
