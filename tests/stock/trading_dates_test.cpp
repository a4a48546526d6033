// The date texts of the stock files: what the date fields accept, and the
// calendar day a stored date stands for.
#include <gtest/gtest.h>

#include "stock/common/trading_dates.h"

namespace stock::fixtures {
namespace {

// A one-digit month or day may have its blank on either side, but the text must keep its eight
// characters, so "5/30/92" is refused.
TEST(TradingDates, TheFieldsRulesForATypedDate) {
  struct Case {
    const char* text;
    bool accepted;
  } cases[] = {
      {"05/30/92", true},  {"3 /4 /95", true},  {" 3/ 4/95", true}, {"02/29/95", true},  // no leap-year test
      {"05/00/92", false},                                                               // there is no day 0
      {"02/30/95", false}, {"04/31/95", false}, {"13/01/92", false}, {"00/10/92", false},
      {"05-30-92", false}, {"5/30/92", false},  {"  /  /  ", false}, {"0a/10/92", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TradingDateAcceptable(c.text), c.accepted) << c.text;
}

TEST(TradingDates, AStoredDateBecomesACalendarDayByTheSuitesYearRule) {
  struct Case {
    const char* text;
    int currentYear;
    std::optional<CalendarDate> date;
  } cases[] = {
      {"05/30/92", 2026, CalendarDate{1992, 5, 30}},  {"05/30/26", 2026, CalendarDate{2026, 5, 30}},
      {"01/02/46", 2026, CalendarDate{2046, 1, 2}},   {"01/02/47", 2026, CalendarDate{2047, 1, 2}},
      {"12/31/68", 2026, CalendarDate{2068, 12, 31}}, {"01/01/69", 2026, CalendarDate{1969, 1, 1}},
      {"01/01/69", 2068, CalendarDate{1969, 1, 1}},   // the placement does not move with the clock
      {"3 /4 /95", 2026, CalendarDate{1995, 3, 4}},   {"02/29/96", 2026, CalendarDate{1996, 2, 29}},
      {"02/29/95", 2026, std::nullopt},               {"05/00/92", 2026, std::nullopt},
      {"        ", 2026, std::nullopt},               {"EMPTY   ", 2026, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadTradingDate(c.text, c.currentYear), c.date) << c.text;
  EXPECT_EQ(TradingDateText({2007, 5, 6}), "05/06/07");
  EXPECT_EQ(TradingDateText({1999, 12, 31}), "12/31/99");
}

}  // namespace
}  // namespace stock::fixtures
