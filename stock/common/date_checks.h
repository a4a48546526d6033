#pragma once
// The checks a date typed in the stock programs goes through: the trading
// date's three two-character fields, and the purchase date of a holding
// typed as one text. A date with a part missing or left blank is no date.
// (LongestDay, the month rule, is in trading_dates.h.)
#include <string>
#include <string_view>

namespace stock {

// Whether a field holds a whole part: digits, possibly with blanks around
// them (a one-digit part keeps the field's blank), not blank.
bool PartTyped(std::string_view field);

// The trading date's month and day fields: month 1..12; day 1 to the
// longest day of that month.
bool MonthFits(std::string_view month);
bool DayFits(std::string_view day, int month);

// Why `text` is not a purchase date, or "" when it is one: three parts
// split by "/" or "-", month 1..12, a day of that month, a year of two or
// four digits (1969 to 2068, the years the files hold), a real day of that
// year, no blank inside. The reason fits one line of a message box.
std::string PurchaseDateFault(std::string_view text);

// A purchase date PurchaseDateFault takes, as folio.dat keeps it: blanks
// around it dropped, a year of four digits written with its last two
// ("02/28/2027" is "02/28/27"); the month, day and separators as typed.
std::string PurchaseDateAsStored(std::string_view text);

}  // namespace stock
