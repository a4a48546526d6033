#pragma once
// The checks every date field of the suite puts a typed date through, with
// the reason in words for the screen: a year typed with two digits or four,
// a month and a day of that month, a real day in a year the MM/DD/YY files
// can hold.
#include <optional>
#include <string>
#include <string_view>

#include "kits/text/calendar_date.h"

namespace text {

// "January" .. "December" ("" outside 1..12).
const char* MonthName(int month);

// The year of a year field: two digits (placed by FullYear) or four, with
// blanks around them. Nothing, with `fault` set, for a blank field, another
// count of digits, or a four-digit year the files cannot hold ("The files
// hold the years 1969 to 2068, not 2150.").
std::optional<int> ReadTypedYear(std::string_view field, std::string& fault);

// True when the two digits typed so far may begin a four-digit year the
// files can hold ("19", "20"): a field of two digits or four waits for more.
bool BeginsFourDigitYear(std::string_view digits);

// Why month `month`, day `day` cannot be a day, or "": "There is no month
// 13.", "February has no day 30.", "April has no day 31.", and, with a
// year (0: not typed yet, when only a February 29 is taken on trust),
// "February 2025 has no day 29.".
std::string DayFault(int month, int day, int year = 0);

// A date typed as one text: month, day and year split by "/" or "-",
// blanks around the parts passed over ("4 /1 /93"), the month and day of
// one or two digits, the year as ReadTypedYear takes it. Nothing, with
// `fault` set ("Type the date as month/day/year.", "February has no day
// 30.", ...), otherwise.
std::optional<CalendarDate> ReadTypedDate(std::string_view text, std::string& fault);

// The two digits a year is stored with ("27" for 2027, "05" for 2005).
std::string TwoDigitYearText(int year);

}  // namespace text
