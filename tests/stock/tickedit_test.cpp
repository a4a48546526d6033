// tickedit: the day list, the field texts, what an edited day changes, and
// the editing through its screens.
#include <gtest/gtest.h>

#include <cmath>

#include "stock/common/indicators.h"
#include "stock/common/number_text.h"
#include "stock/common/update_checks.h"
#include "stock/tickedit/tickedit_app.h"
#include "tests/stock/outside_fixture.h"
#include "tests/support/button_looks.h"

namespace stock::fixtures {
namespace {
namespace keys = kit::keys;

// A stock with 60 posted days of a wavy close (so the window holds buys and
// sells), the day before the newest with high 10.4, close 10.1, the newest
// day 05/30/92 with high 10.5, low 9.9, close 10.2.
void PutWavyStock(int entryMode = EntryFullPrice) {
  // The stock goes into an empty database, so it becomes record 1, the number read and written
  // back below. The braces hold high, low, close and volume, in that order.
  PutStock("ACME", {10.6f, 9.6f, 10, 500}, entryMode);
  StockDatabase db;
  StockHeader header;
  PriceWindow window;
  std::string error;
  // The database must be open before either read, and && stops at the first failure, so error
  // still holds that step's text. A failed ASSERT here leaves this helper alone; the calling test
  // goes on.
  ASSERT_TRUE(db.Open(error) && db.ReadHeader(1, header, error) && db.ReadWindow(1, window, error)) << error;
  for (int i = 1; i <= 60; ++i) {
    // The wave swings three points round 10 and is rounded to whole cents: i = 1 gives sin(0.25) =
    // 0.2474, 300 times that rounds to 74, and the close is 10.74. Closes therefore stay between 7
    // and 13.
    float close = 10.0f + static_cast<float>(std::round(300 * std::sin(i / 4.0))) / 100.0f;
    // The last two closes leave the wave for fixed values, because the tests work out percentages
    // and expected texts from them.
    if (i == 59) close = 10.1f;
    if (i == 60) close = 10.2f;
    // High and low lie 0.3 either side of the close, which turns 10.1 into a high of 10.4 and 10.2
    // into the range 9.9 to 10.5.
    DayEntry day{close + 0.3f, close - 0.3f, close, static_cast<float>(1000 + i)};
    // The day of the month runs from 10 to 29 and then starts again, so dates repeat across the
    // window. What the date tests need is its end: i = 57, 58 and 59 give 04/27, 04/28 and 04/29,
    // in rising order before 05/30.
    std::string date = "04/" + std::to_string(10 + i % 20) + "/92";
    if (i == 60) date = "05/30/92";
    ApplyNewDay(window, header, day, date);  // as 60 daily postings leave it
  }
  ASSERT_TRUE(ReplaceStockWindow(db, 1, header, window, error)) << error;
}

TEST(TickeditRows, ADayShowsItsValuesUnderTheHeadingAndItsSignalInWords) {
  PriceRecord day;
  day.date = "05/30/92";
  day.high = 10.5f, day.low = 9.875f, day.close = 10.25f, day.volume = 1234567;
  day.longIndex = 9.99f, day.shortIndex = 10.12f, day.signal = SignalBuy;
  const std::string heading = HistoryHeading();
  // The first argument is the slot in the window, counted from 0, and the row prints it one
  // higher: slot 99 shows as 100. Three columns of number, a blank and eight of date make the 12
  // characters compared next.
  const std::string row = HistoryRow(99, day);
  EXPECT_EQ(row.substr(0, 12), "100 05/30/92");
  // Each value ends where its heading ends.
  auto endsUnder = [&](const std::string& title, const std::string& value) {
    // end is the column just past the title, and the value is cut out backwards from there. For
    // HIGH and "10.5" these are the four columns that finish under the H, so a value shifted by
    // one column fails.
    std::size_t end = heading.find(title) + title.size();
    EXPECT_EQ(row.substr(end - value.size(), value.size()), value) << title << "\n" << heading << "\n" << row;
  };
  endsUnder("HIGH", "10.5");
  endsUnder("LOW", "9.875");
  endsUnder("CLOSE", "10.25");
  endsUnder("VOLUME", "1234567");
  endsUnder("LONG IDX", "9.99");
  endsUnder("SHORT IDX", "10.12");
  // The signal starts at its heading's first column, unlike the numbers, and BUY is padded to the
  // width of SELL.
  EXPECT_EQ(row.substr(heading.find("SIGNAL"), 4), "BUY ");
  day.signal = SignalSell;
  EXPECT_EQ(HistoryRow(0, day).substr(heading.find("SIGNAL"), 4), "SELL");
  day.signal = SignalNone;
  // Eight blanks stand for a slot without a date. The row still carries its number, here 1 for
  // slot 0, and the date columns stay blank.
  day.date = std::string(8, ' ');
  EXPECT_EQ(HistoryRow(0, day).substr(0, 12), "  1         ");
  EXPECT_EQ(TrimRight(HistoryRow(0, day).substr(heading.find("SIGNAL"))), "");
}

TEST(TickeditFields, StoredValuesBecomeTextsThatReadBackTheSame) {
  // The values mix short fractions, a float that needs eight digits, a large price and zero. Each
  // text must fill nine characters and still give back exactly the same float, otherwise opening
  // and accepting a day would alter it.
  for (float value : {10.5f, 0.1f, 14.875f, 1234.567f, 99999.99f, 0.0001f, 3.14159274f, 0.0f}) {
    std::string text = PriceFieldText(value);
    EXPECT_EQ(text.size(), 9u) << value;
    EXPECT_EQ(EntryValue(text), value) << "\"" << text << "\"";
  }
  EXPECT_EQ(VolumeFieldText(24316), "24316     ");
  // A float of this size can hold only multiples of 1024, so 12345678901 is already stored as
  // 12345678848. Its 11 digits exceed the field's 10 characters, and the text grows rather than
  // losing a digit.
  EXPECT_EQ(VolumeFieldText(12345678901.0f), "12345678848");  // a volume that does not fit widens its field
}

TEST(TickeditEdit, UnchangedFieldsKeepTheStoredValuesAndTheModeShapesTheDay) {
  PriceRecord stored;
  stored.date = "05/30/92";
  stored.high = 10.123456f;  // more digits than a field holds
  stored.low = 9.5f, stored.close = 10, stored.volume = 700;
  stored.longIndex = 9, stored.shortIndex = 9.5f, stored.signal = SignalSell;
  // The initial texts are what the form shows first. EditedDay compares the typed texts with them:
  // an equal text keeps the stored float, a different one is read as a new value.
  const PriceTexts initial = TextsOfDay(stored);
  PriceTexts typed = initial;
  // The close is the one text that differs, padded to nine characters as the form would hand it
  // over.
  typed.close = "10.1     ";
  PriceRecord full = EditedDay(stored, initial, typed, "05/31/92", EntryFullPrice);
  EXPECT_EQ(full.high, stored.high);
  EXPECT_EQ(full.low, 9.5f);
  EXPECT_EQ(full.close, 10.1f);
  EXPECT_EQ(full.volume, 700.0f);
  EXPECT_EQ(full.date, "05/31/92");
  EXPECT_EQ(full.signal, SignalSell);
  // With a close alone to go by, high and low take the new close of 10.1 and the volume becomes 0,
  // although the stored day had 9.5 and 700.
  PriceRecord closeOnly = EditedDay(stored, initial, typed, "05/30/92", EntryCloseOnly);
  EXPECT_EQ(closeOnly.high, 10.1f);
  EXPECT_EQ(closeOnly.low, 10.1f);
  EXPECT_EQ(closeOnly.volume, 0.0f);
  // This mode also draws high and low from the close but keeps the volume, which was not retyped.
  PriceRecord volumeClose = EditedDay(stored, initial, typed, "05/30/92", EntryVolumeClose);
  EXPECT_EQ(volumeClose.high, 10.1f);
  EXPECT_EQ(volumeClose.volume, 700.0f);
}

// ReviseDay is held against a full ComputeIndexes run over the same edited window. The floats must
// be equal to the last bit, so both ways have to do the same arithmetic in the same order.
TEST(TickeditEdit, ARevisedDayGivesWhatAWholeRecalculationGives) {
  testsupport::TempDir dir;
  std::string error;
  ASSERT_TRUE(CreateEmptyStockDatabase(".", error)) << error;
  PutWavyStock();
  StockDatabase db;
  StockHeader header;
  PriceWindow window;
  ASSERT_TRUE(db.Open(error) && db.ReadHeader(1, header, error) && db.ReadWindow(1, window, error)) << error;
  int signals = 0;
  for (const PriceRecord& d : window) signals += d.signal != SignalNone;
  // Without some signals in the window, comparing the signals below would prove nothing.
  ASSERT_GE(signals, 3) << "the fixture should hold signals";
  // These are slots, not day numbers: the two oldest, two well inside the window and the newest.
  for (int day : {0, 1, 45, 70, 99}) {
    // Window and header are copied afresh on each pass, so one edit does not leak into the next.
    PriceWindow revised = window;
    StockHeader revisedHeader = header;
    PriceRecord edited = window[static_cast<size_t>(day)];
    edited.close = edited.close + 0.9f;
    ReviseDay(revised, revisedHeader, day, edited);
    PriceWindow whole = window;
    whole[static_cast<size_t>(day)] = edited;
    int state = 0;
    ComputeIndexes(whole, header, 1, 99, false, state);
    for (int d = 0; d < WindowDays; ++d) {
      EXPECT_EQ(revised[d].longIndex, whole[d].longIndex) << "edit " << day << " day " << d;
      EXPECT_EQ(revised[d].shortIndex, whole[d].shortIndex) << "edit " << day << " day " << d;
      EXPECT_EQ(revised[d].signal, whole[d].signal) << "edit " << day << " day " << d;
    }
    // The header's last close follows slot 99 whichever day was edited. The start signal is left
    // as it was, since a whole recalculation begins from it.
    EXPECT_EQ(revisedHeader.lastClose, revised[99].close);
    EXPECT_EQ(revisedHeader.startSignal, header.startSignal);
  }
  // Days before the edited one keep what they had.
  PriceWindow revised = window;
  PriceRecord edited = window[70];
  // A close of 20 lies far above the wave's top of 13, so the index of the edited day is bound to
  // move. The loop then shows that nothing flows backwards into slots 0 to 69.
  edited.close = 20;
  ReviseDay(revised, header, 70, edited);
  for (int d = 0; d < 70; ++d) EXPECT_EQ(revised[d], window[d]) << d;
  EXPECT_NE(revised[70].shortIndex, window[70].shortIndex);
}

struct TickeditFixture : OutsideFixture {
  // The base sets up the outside program's surroundings first, and the stock is then written into
  // them, so each fixture starts from the same files.
  TickeditFixture() : OutsideFixture("tickedit") { PutWavyStock(); }
  // The stock picked and accepted, the newest day chosen.
  kit::ScriptedInput& ToNewestDay() { return input().Key(keys::Enter).Key('a').Key(keys::Enter); }
};

// A close of 10.35 is about 2.5% above the previous 10.1, below the 5% limit, so no warning box
// takes any of the queued keys.
TEST(Tickedit, AnEditedDayIsStoredWithItsIndexesComputedAgainAsOneChange) {
  TickeditFixture f;
  const PriceWindow before = f.Window(1);
  // Date kept, high and low kept, close 10.35, volume kept, Accept; Esc, Esc.
  f.ToNewestDay().Key(keys::Enter).Key(keys::Enter).Key(keys::Enter).Type("10.35").Key(keys::Enter);
  f.input().Key(keys::Enter).Key('a').Key(keys::Esc).Key(keys::Esc);
  EXPECT_EQ(RunOutsideProgram(f.app, RunTickedit), OutsideExit::HandedBack);
  // No key left over means that each one met the screen it was meant for; an extra or a missing
  // box would shift the rest.
  EXPECT_EQ(f.input().Remaining(), 0u);
  const PriceWindow after = f.Window(1);
  for (int d = 0; d < 99; ++d) EXPECT_EQ(after[d], before[d]) << d;
  EXPECT_EQ(after[99].close, 10.35f);
  EXPECT_EQ(after[99].high, before[99].high);
  EXPECT_EQ(after[99].volume, before[99].volume);
  EXPECT_EQ(after[99].date, "05/30/92");
  EXPECT_NE(after[99].shortIndex, before[99].shortIndex);
  EXPECT_EQ(f.Header(1).lastClose, 10.35f);
  EXPECT_FALSE(f.dir.Exists("stock.jnl"));
  // The program that takes over again gets the new close in the block handed back, where stocks
  // are counted from 1.
  EXPECT_EQ(f.HandedBack().lastCloses[1], FixedAmount::FromFloat(10.35f));
}

TEST(Tickedit, TheCurrentButtonOfEachBoxStandsOutOnEveryDisplay) {
  const std::vector<std::string> confirm = {"Accept", "Cancel", "Retry"};
  for (kit::ColourDepth depth : testsupport::kEveryDepth)
    for (bool dayEdited : {false, true}) {
      TickeditFixture f;
      f.face.display.depth = depth;
      if (dayEdited)  // the stock's confirmation, then the day's after its form
        f.ToNewestDay().Key(keys::Enter).Key(keys::Enter).Key(keys::Enter).Type("10.35").Key(keys::Enter).Key(
            keys::Enter);
      else
        f.input().Key(keys::Enter).Key(keys::Tab);
      // The keys run out while the box is still waiting, so the screen can be examined with the
      // box on it. Buttons count from 1: the Tab above moves the stock's box to 2, Cancel, and the
      // day's box stays on 1, Accept.
      ASSERT_TRUE(f.RunsDry([&] { RunTickedit(f.app); }));
      EXPECT_TRUE(testsupport::CurrentCaptionStandsOut(f, "Accept  Cancel  Retry", confirm, dayEdited ? 1 : 2))
          << static_cast<int>(depth) << " " << dayEdited;
    }
}

TEST(Tickedit, TheListShowsTheNewestDaysAndAnEditShowsAtOnce) {
  TickeditFixture f;
  f.ToNewestDay().Key(keys::Enter).Key(keys::Enter).Key(keys::Enter).Type("10.35").Key(keys::Enter);
  f.input().Key(keys::Enter).Key('a');
  // The keys end after Accept, so what is on the screen is the day list drawn again inside the
  // same run.
  ASSERT_TRUE(f.RunsDry([&] { RunTickedit(f.app); }));
  EXPECT_TRUE(f.Shows("History of ACME")) << f.Dump();
  auto [column, line] = f.Where("100 05/30/92");
  ASSERT_NE(line, 0) << f.Dump();
  EXPECT_EQ(line, 22);  // the last of the 20 lines shown
  EXPECT_NE(f.TextAt(column, line, 76).find("10.35"), std::string::npos) << f.Dump();
  // Twenty lines ending with day 100 begin with day 81.
  EXPECT_TRUE(f.Shows(" 81 ")) << f.Dump();
}

TEST(Tickedit, EscCancelOrRetryLeaveTheFilesAsTheyWere) {
  // The number of Esc keys at the end shows where each step leads. After Cancel on a day, one Esc
  // leaves the day list and one more leaves the program; after Retry the date field is open again
  // and takes an Esc of its own.
  const std::vector<std::vector<int>> scripts = {
      {keys::Esc},                                        // the stock list
      {keys::Enter, 'c'},                                 // Cancel the stock
      {keys::Enter, 'a', keys::Esc, keys::Esc},           // the day list
      {keys::Enter, 'a', keys::Enter, keys::Esc, keys::Esc, keys::Esc},                       // the date field
      {keys::Enter, 'a', keys::Enter, keys::Enter, '9', keys::Esc, keys::Esc, keys::Esc},     // the price form
      {keys::Enter, 'a', keys::Enter, keys::Enter, keys::Enter, keys::Enter, '1', '0', '.', '3', keys::Enter,
       keys::Enter, 'c', keys::Esc, keys::Esc},  // Cancel after a complete form
      {keys::Enter, 'a', keys::Enter, keys::Enter, keys::Enter, keys::Enter, '1', '0', '.', '3', keys::Enter,
       keys::Enter, 'r', keys::Esc, keys::Esc, keys::Esc},  // Retry, then Esc in the date field
  };
  for (const std::vector<int>& script : scripts) {
    TickeditFixture f;
    const std::string before = f.Files();
    for (int k : script) f.input().Key(k);
    RunTickedit(f.app);
    EXPECT_EQ(f.input().Remaining(), 0u);
    EXPECT_EQ(f.Files(), before);
  }
}

TEST(Tickedit, ADateTheFieldsWouldRefuseIsRefusedAndTheStoredOneComesBack) {
  // Each text breaks a different rule: a month 13, a day February lacks, a slash out of its place,
  // and dashes where slashes belong.
  for (const char* date : {"13/01/92", "02/30/92", "0501/92 ", "05-30-92"}) {
    TickeditFixture f;
    const std::string before = f.Files();
    f.ToNewestDay().Type(date).Key(keys::Enter);
    ASSERT_TRUE(f.RunsDry([&] { RunTickedit(f.app); })) << date;
    EXPECT_TRUE(f.Shows("DATE NOT VALID")) << date << "\n" << f.Dump();
    EXPECT_EQ(f.Files(), before);
  }
  // A date that would put the day out of order with the days around it: the
  // newest stored day is what the next import and the chart go by.
  struct OutOfOrder {
    // Moving up 2 from day 100 reaches day 98, dated 04/28. Its neighbours are day 97 of 04/27 and
    // day 99 of 04/29, so 04/30 clashes with the later one and 04/27 with the earlier one. An
    // equal date is refused too, as 04/29 for day 100 shows.
    int up;  // from the newest day in the list
    const char* date;
    const char* neighbour;
  } outOfOrder[] = {{0, "04/28/92", "Day 99 Is Dated"}, {0, "04/29/92", "Day 99 Is Dated"},
                    {2, "04/30/92", "Day 99 Is Dated"}, {2, "04/27/92", "Day 97 Is Dated"}};
  for (const OutOfOrder& c : outOfOrder) {
    TickeditFixture f;
    const std::string before = f.Files();
    f.input().Key(keys::Enter).Key('a');
    for (int i = 0; i < c.up; ++i) f.input().Key(keys::Up);
    f.input().Key(keys::Enter).Type(c.date).Key(keys::Enter);
    ASSERT_TRUE(f.RunsDry([&] { RunTickedit(f.app); })) << c.date;
    EXPECT_TRUE(f.Shows("DATE OUT OF ORDER")) << c.date << "\n" << f.Dump();
    EXPECT_TRUE(f.Shows(c.neighbour)) << c.date << "\n" << f.Dump();
    EXPECT_EQ(f.Files(), before);
  }
  TickeditFixture f;
  f.ToNewestDay().Type("06/01/92").Key(keys::Enter);
  // The four Enters keep high, low, close and volume.
  for (int i = 0; i < 4; ++i) f.input().Key(keys::Enter);
  f.input().Key('a').Key(keys::Esc).Key(keys::Esc);
  RunTickedit(f.app);
  EXPECT_EQ(f.Window(1)[99].date, "06/01/92");
}

TEST(Tickedit, ADateOfAFourDigitYearIsTheDayMeantAndARefusalSaysWhy) {
  TickeditFixture f;
  // Ten characters are typed, but the file keeps eight, with the year cut to its last two digits.
  f.ToNewestDay().Type("06/01/1992").Key(keys::Enter);
  for (int i = 0; i < 4; ++i) f.input().Key(keys::Enter);
  f.input().Key('a').Key(keys::Esc).Key(keys::Esc);
  RunTickedit(f.app);
  EXPECT_EQ(f.Window(1)[99].date, "06/01/92");

  struct Case {
    const char* trading;  // the hand-over's trading date
    const char* date;
    const char* said;
  } cases[] = {
      {"", "02/30/92", "February has no day 30."},
      {"", "02/29/93", "February 1993 has no day 29."},
      {"", "06/01/2150", "The files hold the years 1969 to 2068, not 2150."},
      {"05/31/92", "06/01/92", "The day 06/01/1992 is after the trading date 05/31/1992."},
  };
  for (const Case& c : cases) {
    TickeditFixture g;
    // The trading date is set before the run because the check reads it from the hand-over. In the
    // last case the typed day is just one day later than it, which is enough for a refusal.
    g.app.handover.tradingDate = c.trading;
    const std::string before = g.Files();
    g.ToNewestDay().Type(c.date).Key(keys::Enter);
    ASSERT_TRUE(g.RunsDry([&] { RunTickedit(g.app); })) << c.date;
    EXPECT_TRUE(g.Shows(c.said)) << c.said << "\n" << g.Dump();
    EXPECT_EQ(g.Files(), before);
  }
}

TEST(Tickedit, TheDailyUpdatesChecksApplyAgainstTheDayBefore) {
  TickeditFixture f;
  // A high far above the day before's (10.4): the warning.
  const std::string close = "10.706";  // 6% above the day before's close of 10.1
  // The first Enter keeps the date and 20 goes in as the high, 92% above 10.4, where the limit
  // would be 10.92.
  f.ToNewestDay().Key(keys::Enter).Type("20").Key(keys::Enter);
  ASSERT_TRUE(f.RunsDry([&] { RunTickedit(f.app); }));
  EXPECT_TRUE(f.Shows("CHANGE GREATER THAN 5%")) << f.Dump();
  EXPECT_TRUE(f.Shows("Previous High")) << f.Dump();

  TickeditFixture g;  // a close 6% above the day before's: Accept keeps the volume
  // The high is raised first because the stored 10.5 would lie below a close of 10.706. At 10.8 it
  // is 3.8% above 10.4 and brings no warning of its own.
  g.ToNewestDay().Key(keys::Enter).Type("10.8").Key(keys::Enter).Key(keys::Enter).Type(close).Key(keys::Enter);
  g.input().Key(keys::Enter);  // Accept, the highlighted button: the volume keeps its stored text
  g.input().Key(keys::Enter).Key('a').Key(keys::Esc).Key(keys::Esc);
  // The volume is read before the run, while the file still holds the stored day.
  const float volume = g.Window(1)[99].volume;
  RunTickedit(g.app);
  EXPECT_EQ(g.input().Remaining(), 0u);
  EXPECT_EQ(g.Window(1)[99].volume, volume);
  EXPECT_EQ(g.Window(1)[99].close, 10.706f);

  TickeditFixture h;  // a close of 0 is refused and the stored values come back
  h.ToNewestDay().Key(keys::Enter).Key(keys::Enter).Key(keys::Enter).Type("0").Key(keys::Enter);
  h.input().Key(' ');
  ASSERT_TRUE(h.RunsDry([&] { RunTickedit(h.app); }));
  // The run stops inside the form and nothing has been saved, so the file still gives the stored
  // close the field must show again.
  EXPECT_TRUE(h.Shows("The Days Close: " + TextsOfDay(h.Window(1)[99]).close)) << h.Dump();
}

}  // namespace
}  // namespace stock::fixtures
