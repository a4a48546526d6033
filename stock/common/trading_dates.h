#pragma once
// The date texts of the stock files ("MM/DD/YY", a one-digit part kept with
// its blank as typed, such as "3 /4 /95") and the calendar days they stand
// for. The files keep no century: a two-digit year is placed by the suite's
// one rule (kits/text/calendar_date.h: 69 to 99 are 1969 to 1999, 00 to 68
// are 2000 to 2068).
#include <optional>
#include <string>
#include <string_view>

#include "kits/text/calendar_date.h"

namespace stock {

// The suite's calendar day (kits/text), the same for both sides.
using CalendarDate = text::CalendarDate;
// The longest day a month can have (29 in February: the year is not known
// to be a leap year or not); 31 for a month outside 1..12.
using text::LongestDay;

// The date text of the files: two-digit month, day and year joined by "/".
std::string TradingDateText(const CalendarDate& date);

// True when `text` is a date the trading date fields accept: "MM/DD/YY",
// each part two digits or one digit and a blank, a month of 1 to 12 and a
// day from 1 to the month's longest; every two-digit year is taken.
bool TradingDateAcceptable(std::string_view text);

// The calendar day of a stored date text (trailing blanks ignored), or
// nothing when it is blank or not a real day in the form above.
std::optional<CalendarDate> ReadTradingDate(std::string_view text, int currentYear);

}  // namespace stock
