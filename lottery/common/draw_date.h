#pragma once
// Calendar dates of drawings: the forms results files write them in, and
// the two-digit "MM/DD/YY" a lottery file stores.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace lottery {

struct DrawDate {
  int year = 0;  // four digits
  int month = 0;
  int day = 0;

  auto operator<=>(const DrawDate&) const = default;
};

// Lottery files keep two-digit years, placed by the suite's one rule
// (kits/text/calendar_date.h: 69 to 99 are 1969 to 1999, 00 to 68 are
// 2000 to 2068).
int FullYear(int twoDigitYear);

// True for a day that exists (leap years counted).
bool RealDay(int year, int month, int day);

// A date as a results file writes it: MM/DD/YYYY, M/D/YYYY, MM/DD/YY or
// YYYY-MM-DD, optionally followed by a time of day ("T00:00:00" or
// " 12:00:00 AM"), which is passed over. Empty when it is none of these or
// not a real day.
std::optional<DrawDate> ParseResultsDate(std::string_view text);

// True when `text` has the slash form with a first part above 12 that would
// be a real day read as day/month/year: such a file is not month first.
bool LooksDayFirst(std::string_view text);

// The date item of a lottery file ("08/05/26", or "8 /5 /26" as typed into
// two-character fields), with the entry form's ranges (month 1 to 12, day 1
// to 31). Empty for blanks, "--/--/--" or anything else.
std::optional<DrawDate> ParseStoredDate(std::string_view text);

// "MM/DD/YY", the 8 characters a lottery file stores.
std::string StoredDateText(const DrawDate& date);
// "MM/DD/YYYY", for messages.
std::string FullDateText(const DrawDate& date);

}  // namespace lottery
