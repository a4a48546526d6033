// Dates typed in the stock programs: whole parts only, the month rule.
#include "stock/common/date_checks.h"

#include <gtest/gtest.h>

namespace stock {
namespace {

// Checks typed dates at two levels: the first case takes a month, a day or a part alone, the
// second whole purchase dates, where PurchaseDateFault returns empty text for a date it accepts
// and otherwise the sentence to show.
TEST(DateChecks, TradingDateFields) {
  EXPECT_TRUE(MonthFits("12"));
  EXPECT_TRUE(MonthFits("3 "));
  EXPECT_FALSE(MonthFits("  "));
  EXPECT_FALSE(MonthFits("13"));
  EXPECT_FALSE(MonthFits("00"));
  // No year is passed, so February takes 29 here; the whole-date check below refuses 02/29/25 by
  // its year.
  EXPECT_TRUE(DayFits("29", 2));
  EXPECT_FALSE(DayFits("30", 2));
  EXPECT_FALSE(DayFits("31", 4));
  EXPECT_FALSE(DayFits("  ", 5));
  EXPECT_FALSE(DayFits("00", 5));
  // This only asks for unbroken digits: 00 passes, though MonthFits and DayFits refuse it.
  EXPECT_TRUE(PartTyped("00"));
  EXPECT_TRUE(PartTyped("5 "));
  EXPECT_FALSE(PartTyped("  "));
  EXPECT_FALSE(PartTyped("5 5"));
}

TEST(DateChecks, PurchaseDates) {
  struct Case {
    const char* text;
    bool whole;
  } cases[] = {
      {"01/15/92", true}, {"1/5/92", true},    {"2-3-91", true},   {"1/1/1992", true}, {" 12/31/25 ", true},
      {"02/29/00", true}, {"5 /  /  ", false}, {"5/", false},      {"", false},        {"        ", false},
      {"5//92", false},   {"5/3", false},      {"5/3/9", false},   {"5/3/923", false}, {"13/01/92", false},
      {"04/31/92", false}, {"00/10/92", false}, {"5 /3/92", false}, {"1/2/3/4", false},
      // Four-digit years the files' two digits read back alike; real days of that year.
      {"02/28/2027", true}, {"1/1/1969", true}, {"12/31/2068", true}, {"02/29/2024", true},
      {"1/1/2150", false}, {"1/1/1950", false}, {"02/29/25", false}, {"02/29/2100", false},
  };
  // Blanks around the whole date are accepted, but a blank inside a complete one, as in 5 /3/92,
  // is not.
  for (const Case& c : cases) EXPECT_EQ(PurchaseDateFault(c.text).empty(), c.whole) << '"' << c.text << '"';
  EXPECT_EQ(PurchaseDateFault("5 /  /  "), "A part of the purchase date is missing.");
  EXPECT_EQ(PurchaseDateFault("02/30/92"), "The purchase date's month has no day 30.");
  EXPECT_EQ(PurchaseDateFault("02/29/2025"), "The purchase date: February 2025 has no day 29.");
  EXPECT_EQ(PurchaseDateFault("1/1/2150"), "The files hold the years 1969 to 2068, not 2150.");
}

}  // namespace
}  // namespace stock
