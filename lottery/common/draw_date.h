#pragma once
// Calendar dates of drawings: the forms results files write them in, and
// the two-digit "MM/DD/YY" a lottery file stores.
#include <optional>
#include <string>
#include <string_view>

#include "kits/text/calendar_date.h"

namespace lottery {

// The suite's calendar day (kits/text): a lottery file keeps two-digit
// years, placed by text::FullYear (69 to 99 are 1969 to 1999, 00 to 68 are
// 2000 to 2068).
using DrawDate = text::CalendarDate;

// A date as a results file writes it, in any form of kits/text/date_text.h,
// slashed dates read month first. Empty when it is none or not a real day.
std::optional<DrawDate> ParseResultsDate(std::string_view text);

// The date item of a lottery file ("08/05/26", or "8 /5 /26" as typed into
// two-character fields), with the entry form's ranges (month 1 to 12, day 1
// to 31). Empty for blanks, "--/--/--" or anything else.
std::optional<DrawDate> ParseStoredDate(std::string_view text);

// "MM/DD/YY", the 8 characters a lottery file stores.
std::string StoredDateText(const DrawDate& date);
// "MM/DD/YYYY", for messages.
std::string FullDateText(const DrawDate& date);

}  // namespace lottery
