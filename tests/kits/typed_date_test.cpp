// The checks of a typed date: the year of two digits or four, the day of
// the month, the years the MM/DD/YY files hold.
#include "kits/text/typed_date.h"

#include <gtest/gtest.h>

namespace {

// Two digits from 69 to 99 fall in the 1900s and 00 to 68 in the 2000s, which covers exactly the
// range allowed for four digits. Blanks before or after the digits are ignored, but one between
// them, as in "2 27", is refused like a wrong number of digits.
TEST(TypedDate, AYearOfTwoDigitsOrFourWithinTheStoredYears) {
  struct Case {
    const char* field;
    int year;           // 0: refused
    const char* fault;  // the start of the reason
  } cases[] = {
      {"26  ", 2026, ""},      {"  69", 1969, ""},      {"68", 2068, ""},        {"00  ", 2000, ""},
      {"2027", 2027, ""},      {"1969", 1969, ""},      {"2068", 2068, ""},      {" 1999 ", 1999, ""},
      {"1968", 0, "The files hold the years 1969 to 2068, not 1968."},
      {"2069", 0, "The files hold the years 1969 to 2068, not 2069."},
      {"2150", 0, "The files hold the years 1969 to 2068, not 2150."},
      {"    ", 0, "The year is missing."},
      {"202 ", 0, "Type the year with two digits or four."},
      {"7   ", 0, "Type the year with two digits or four."},
      {"2 27", 0, "Type the year with two digits or four."},
  };
  for (const Case& c : cases) {
    std::string fault;
    const std::optional<int> year = text::ReadTypedYear(c.field, fault);
    EXPECT_EQ(year.value_or(0), c.year) << c.field;
    // With position 0, rfind can match only at the start, so the reason may go on after the words
    // given.
    EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << c.field << ": " << fault;
  }
  // Only "19" and "20" leave room for two more digits; "2" alone does not tell yet.
  EXPECT_TRUE(text::BeginsFourDigitYear("19"));
  EXPECT_TRUE(text::BeginsFourDigitYear("20  "));
  EXPECT_FALSE(text::BeginsFourDigitYear("26"));
  EXPECT_FALSE(text::BeginsFourDigitYear("2"));
  EXPECT_EQ(text::TwoDigitYearText(2005), "05");
  EXPECT_EQ(text::TwoDigitYearText(1999), "99");
}

// Year 0 means the year is not known yet, so February 29 is let through until a year rules it out.
// The reason names the year only when the year is the cause: day 29 fails in 2025, but day 30
// fails in every February.
TEST(TypedDate, ADayOfItsMonthSaysWhyNot) {
  struct Case {
    int month, day, year;
    const char* fault;
  } cases[] = {
      {2, 29, 0, ""},
      {2, 29, 2024, ""},
      {2, 29, 2000, ""},
      {2, 29, 2025, "February 2025 has no day 29."},
      {2, 29, 2100, "February 2100 has no day 29."},
      {2, 30, 0, "February has no day 30."},
      {2, 30, 2024, "February has no day 30."},
      {4, 31, 0, "April has no day 31."},
      {12, 31, 1999, ""},
      {13, 1, 0, "There is no month 13."},
      {0, 1, 0, "There is no month 0."},
      {1, 0, 0, "There is no day 0."},
      {1, 32, 0, "January has no day 32."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text::DayFault(c.month, c.day, c.year), c.fault) << c.month << "/" << c.day << "/" << c.year;
}

}  // namespace
