// The trading date module: month and day checks, Esc and Cancel, both modes.
#include <gtest/gtest.h>

#include "tests/stock/tickex_fixture.h"

namespace stock::fixtures {
namespace {
namespace keys = kit::keys;

struct DateCase {
  const char* name;
  // A refused part is asked again, so its replacement is simply the next entry: in 04, 31, 30, 92
  // the day 31 is turned down and 30 answers the second question.
  std::vector<std::string> fields;  // typed then Enter, in order
  const char* expected;             // the date taken after Accept
  // One beep is counted for each refused part.
  int beeps;
};

TEST(TickexDate, MonthDayAndYearChecks) {
  // February 29 can be judged only once the year is known. With 02, 29, 93 the year brings the
  // refusal, and the day and then the year are asked again, hence 28 and 93. February 30 fails at
  // once, as no year has it. A single digit is padded on the right, so 2 becomes "2 " and the date
  // keeps its eight characters.
  const DateCase cases[] = {
      // February 29 waits for the year: a year of no leap day asks the day again.
      {"february 29 of a leap year", {"02", "29", "92"}, "02/29/92", 0},
      {"february 29 of another year", {"02", "29", "93", "28", "93"}, "02/28/93", 1},
      // A year of four digits is the year meant; one the files cannot hold is asked again.
      {"a four-digit year", {"2", "28", "2027"}, "2 /28/27", 0},
      {"the year 20 with two digits", {"01", "05", "20"}, "01/05/20", 0},
      {"a year after 2068 refused", {"01", "05", "2150", "2026"}, "01/05/26", 1},
      {"a year before 1969 refused", {"01", "05", "1950", "1999"}, "01/05/99", 1},
      {"three digits refused", {"01", "05", "202", "02"}, "01/05/02", 1},
      {"february 30 asks the day again", {"02", "30", "28", "93"}, "02/28/93", 1},
      {"april 31 refused, may 31 taken", {"04", "31", "30", "92"}, "04/30/92", 1},
      {"month 13 refused before the day", {"13", "01", "31", "99"}, "01/31/99", 1},
      {"month 0 refused", {"00", "12", "25", "99"}, "12/25/99", 1},
      {"day 0 refused, every two-digit year taken", {"12", "00", "01", "00"}, "12/01/00", 1},
      {"a year of this century", {"01", "05", "26"}, "01/05/26", 0},
      {"a single digit keeps eight characters", {"3", "5", "92"}, "3 /5 /92", 0},
      // A part left blank is no date.
      {"blank month", {"", "05", "03", "92"}, "05/03/92", 1},
      {"blank day", {"05", "", "03", "92"}, "05/03/92", 1},
      {"blank year", {"05", "03", "", "92"}, "05/03/92", 1},
  };
  for (const DateCase& c : cases) {
    // A new fixture per case starts the beep count at 0.
    TickexFixture f;
    for (const std::string& text : c.fields) f.input().Type(text).Key(keys::Enter);
    f.input().Key('a');
    // The old date differs from all the expected ones, so a date that was never taken shows up as
    // a failure.
    std::string date = "07/04/93", other;
    SetTradingDate(f.app, date, other, 0);
    EXPECT_EQ(date, c.expected) << c.name;
    // Mode 0 writes the first date and must leave the second alone.
    EXPECT_EQ(other, "") << c.name;
    EXPECT_EQ(f.face.display.beeps, c.beeps) << c.name;
  }
}

TEST(TickexDate, ARefusedPartSaysWhy) {
  struct Case {
    std::vector<std::string> fields;
    const char* said;
  } cases[] = {
      {{"02", "30"}, "February has no day 30."},
      {{"04", "31"}, "April has no day 31."},
      {{"13"}, "There is no month 13."},
      {{"02", "29", "2025"}, "February 2025 has no day 29."},
      {{"01", "05", "2150"}, "The files hold the years 1969 to 2068, not 2150."},
  };
  for (const Case& c : cases) {
    TickexFixture f;
    for (const std::string& text : c.fields) f.input().Type(text).Key(keys::Enter);
    std::string date = "07/04/93", other;
    // The keys stop right after the refused part, so its message is still on the screen and the
    // caller's date has not been touched.
    ASSERT_TRUE(f.RunsDry([&] { SetTradingDate(f.app, date, other, 0); }));
    EXPECT_TRUE(f.Shows(c.said)) << c.said << "\n" << f.Dump();
    EXPECT_EQ(date, "07/04/93");
  }
  // The posting date of Change It is no day after today (12/20/26 by the test clock).
  TickexFixture g;
  // December 21 is one day past the test clock, the nearest date that must be refused.
  for (const char* text : {"12", "21", "2026"}) g.input().Type(text).Key(keys::Enter);
  std::string unused, posting;
  ASSERT_TRUE(g.RunsDry([&] { SetTradingDate(g.app, unused, posting, 1); }));
  EXPECT_TRUE(g.Shows("After today (12/20/26): no prices to post yet.")) << g.Dump();
  EXPECT_EQ(posting, "");
}

TEST(TickexDate, EscCancelAndRetry) {
  struct Case {
    const char* name;
    // The scripts queue their keys beforehand; SetTradingDate then runs through them without a
    // pause.
    std::function<void(kit::ScriptedInput&)> script;
    const char* expected;
  } cases[] = {
      {"Esc in the first field", [](kit::ScriptedInput& in) { in.Key(keys::Esc); }, "07/04/93"},
      {"Esc in the year",
       [](kit::ScriptedInput& in) { in.Type("01").Key(keys::Enter).Type("02").Key(keys::Enter).Key(keys::Esc); },
       "07/04/93"},
      {"Cancel",
       [](kit::ScriptedInput& in) {
         // A complete date reaches the confirmation box, and 'c' there must drop it although all
         // three parts were valid.
         in.Type("01").Key(keys::Enter).Type("02").Key(keys::Enter).Type("03").Key(keys::Enter).Key('c');
       },
       "07/04/93"},
      {"Retry then a new date",
       [](kit::ScriptedInput& in) {
         // Retry starts over from the month, so a full second set of three parts has to follow.
         in.Type("01").Key(keys::Enter).Type("02").Key(keys::Enter).Type("03").Key(keys::Enter).Key('r');
         // The last Enter presses Accept, the button that is current when the box opens.
         in.Type("11").Key(keys::Enter).Type("12").Key(keys::Enter).Type("13").Key(keys::Enter).Key(keys::Enter);
       },
       "11/12/13"},
  };
  for (const Case& c : cases) {
    TickexFixture f;
    c.script(f.input());
    std::string date = "07/04/93", other;
    SetTradingDate(f.app, date, other, 0);
    EXPECT_EQ(date, c.expected) << c.name;
  }
}

TEST(TickexDate, ModeOneWritesTheSecondArgumentAndSaysEditing) {
  TickexFixture f;
  // No Enter follows the year, so the run stops in the last field with the form and its
  // explanation still in view.
  f.input().Type("01").Key(keys::Enter).Type("02").Key(keys::Enter).Type("03");
  std::string date = "07/04/93", other;
  ASSERT_TRUE(f.RunsDry([&] { SetTradingDate(f.app, date, other, 1); }));
  EXPECT_EQ(f.TextAt(15, 7, 52), "when editing existing stock prices to the data file.");
  EXPECT_EQ(f.TextAt(34, 10, 9), "MONTH: 01");

  TickexFixture g;
  // A capital letter chooses the button just as the small one does.
  g.input().Type("01").Key(keys::Enter).Type("02").Key(keys::Enter).Type("03").Key(keys::Enter).Key('A');
  // Both strings come from the first run, which ended before any confirmation, so date still holds
  // 07/04/93 and other is still empty.
  SetTradingDate(g.app, date, other, 1);
  EXPECT_EQ(date, "07/04/93");
  EXPECT_EQ(other, "01/02/03");
}

TEST(TickexDate, FieldsPassedWithTheArrowsAreStillChecked) {
  TickexFixture f;
  // Down past an empty month, a day, a year: the month is asked again.
  f.input().Key(keys::Down).Type("31").Key(keys::Enter).Type("92").Key(keys::Enter);
  f.input().Type("05").Key(keys::Enter).Type("31").Key(keys::Enter).Type("92").Key(keys::Enter).Key('a');
  std::string date = "07/04/93", other;
  SetTradingDate(f.app, date, other, 0);
  EXPECT_EQ(date, "05/31/92");
  EXPECT_EQ(f.face.display.beeps, 1);
}

}  // namespace
}  // namespace stock::fixtures
