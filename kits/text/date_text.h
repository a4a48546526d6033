#pragma once
// Dates written as text, in every form the results files and the price
// files of the suite's readers use:
//
//   2024-12-28, 2024/12/28, 2024.12.28    year first (ISO)
//   20241228                              year first without marks
//   12/28/2024, 12/28/24, 1/5/7           slashes (or dashes): month first or
//   28/12/2024, 28-12-2024                day first, the file's rows tell
//   28.12.2024, 28.12.24                  day first with dots
//   28-Dec-2024, 28 Dec 2024, Dec 28, 2024, December 28 2024, 2024-Dec-28
//                                         English month names, full or short,
//                                         any case, a weekday before allowed
//   1735344000, 1735344000000             Unix time (seconds or milliseconds,
//                                         the day in UTC)
//
// A time of day after the date ("T00:00:00", " 12:00:00 AM") is passed over.
// Two-digit (and one-digit) years are placed by text::FullYear.
#include <optional>
#include <string_view>

#include "kits/text/calendar_date.h"

namespace text {

enum class DateShape {
  None,
  YearFirst,  // YYYY-MM-DD, YYYY/MM/DD, YYYY.MM.DD
  Compact,    // YYYYMMDD
  Dotted,     // D.M.YY or D.M.YYYY, day first
  Slashed,    // A/B/Y or A-B-Y: month first or day first, the file says
  MonthName,  // the month as an English word
  Timestamp,  // seconds or milliseconds since 1970-01-01 UTC
};

enum class SlashOrder { MonthFirst, DayFirst };

// A date text taken apart once; the day follows with DateOf when the order
// of a slashed date is known.
struct DateParts {
  DateShape shape = DateShape::None;
  int first = 0;   // Slashed: the first part as written; otherwise the month
  int second = 0;  // Slashed: the second part; otherwise the day
  int year = 0;    // four digits
  char mark = 0;   // what separates the parts of a Slashed date ('/' or '-')
};

// The parts of `text` (blanks around it passed over); shape None when it is
// no date of the forms above.
DateParts SplitDateText(std::string_view text);

// The calendar day of the parts, slashed parts read in `order`; nothing
// when the parts are no date or no real day.
std::optional<CalendarDate> DateOf(const DateParts& parts, SlashOrder order);

// SplitDateText and DateOf in one.
std::optional<CalendarDate> ReadDateText(std::string_view text, SlashOrder order = SlashOrder::MonthFirst);

// "YYYY-MM-DD", "MM/DD/YYYY", "DD/MM/YYYY", "DD-Mon-YYYY", ...: the form,
// for messages.
const char* DateShapeText(DateShape shape, SlashOrder order);

// The month of an English month name, full or short ("dec", "Sept",
// "DECEMBER"), 0 for anything else.
int MonthNamed(std::string_view word);

// What the slashed dates of one file say about their order: a first part
// above 12 can only be a day, a second part above 12 only a day.
class SlashOrderCheck {
 public:
  enum class Verdict {
    NoSlashedDates,
    MonthFirst,   // some second part is above 12, no first part is
    DayFirst,     // some first part is above 12, no second part is
    EitherOrder,  // every date reads both ways
    NeitherOrder, // first parts and second parts above 12 both occur
  };

  void Note(const DateParts& parts, int line);
  Verdict Result() const;
  int DayFirstLine() const { return dayFirstLine_; }      // the first line only day first fits, 0: none
  int MonthFirstLine() const { return monthFirstLine_; }  // the first line only month first fits, 0: none

 private:
  bool slashed_ = false;
  int dayFirstLine_ = 0;
  int monthFirstLine_ = 0;
};

}  // namespace text
