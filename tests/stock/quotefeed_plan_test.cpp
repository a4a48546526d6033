// Planning an import: only the days after the newest stored day, in date
// order; what stops an import; the questions it raises; and the files it
// leaves, byte for byte those of as many daily updates.
#include <gtest/gtest.h>

#include <sstream>

#include "stock/common/update_checks.h"

#include "stock/quotefeed/import_plan.h"
#include "stock/quotefeed/quotefeed_app.h"
#include "tests/stock/tickex_fixture.h"

namespace stock::fixtures {
namespace {
namespace keys = kit::keys;

constexpr int kYear = 2026;
// The trading date: the files' days are all before it.
constexpr CalendarDate kToday{2026, 12, 31};

// A stock whose newest day is 01/03/24 (high 10.5, low 9.5, close 10),
// stored after filler days by the tracker's add.
struct StoredStock {
  StockHeader header;
  PriceWindow window;
  explicit StoredStock(int entryMode = EntryFullPrice) {
    header.name = "ACME      ";
    header.entryMode = static_cast<std::int16_t>(entryMode);
    header.longLength = 12, header.shortLength = 5, header.chordLength = 3;
    header.startSignal = SignalBuy;
    PriceRecord day = EnteredDay({10.5f, 9.5f, 10, 100}, entryMode, "01/03/24");
    window = PrepareNewWindow(day);
    window[98].date = "01/02/24";
    window[98].close = 9.8f;
  }
};

PriceFile Read(const std::string& text) {
  PriceFile file;
  std::string error;
  EXPECT_TRUE(ReadPriceFile(text, kYear, DateForm::Unknown, file, error)) << error;
  return file;
}

std::string Csv(const std::vector<std::string>& rows) {
  std::string text = "Date,High,Low,Close,Volume\n";
  for (const std::string& r : rows) text += r + "\n";
  return text;
}

TEST(ImportPlan, NoDayAfterTheTradingDateOrOutsideTheStoredYearsIsPlanned) {
  struct Case {
    CalendarDate date;
    const char* why;
  } cases[] = {
      {{2024, 1, 5}, ""},
      {{2024, 1, 6}, "the day 01/06/2024 is after the trading date 01/05/2024"},
      {{2068, 12, 31}, "the day 12/31/2068 is after the trading date 01/05/2024"},
      {{2069, 1, 1}, "the day 01/01/2069 is outside the years the stock files hold (1969 to 2068)"},
      {{2099, 6, 1}, "the day 06/01/2099 is outside the years the stock files hold (1969 to 2068)"},
      {{1968, 12, 31}, "the day 12/31/1968 is outside the years the stock files hold (1969 to 2068)"},
      {{1969, 1, 1}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DayNotHeld(c.date, {2024, 1, 5}), c.why);

  // Rows taken out keep their line among the lines already refused; a row
  // left in stops the plan instead of being posted.
  PriceFile file = Read(Csv({"2024-01-04,10.6,9.6,10.1,1", "x", "2024-01-05,10.7,9.7,10.2,1",
                             "2024-01-06,10.8,9.8,10.3,1", "2150-01-07,10.9,9.9,10.4,1"}));
  StoredStock s;
  ImportPlan plan;
  std::string error;
  EXPECT_FALSE(PlanImport(file, s.header, s.window, {2024, 1, 5}, plan, error));
  EXPECT_EQ(error, "line 5: the day 01/06/2024 is after the trading date 01/05/2024");
  RefuseDaysNotHeld(file, {2024, 1, 5});
  std::vector<int> lines;
  for (const RefusedLine& r : file.refused) lines.push_back(r.line);
  EXPECT_EQ(lines, (std::vector<int>{3, 5, 6}));
  ASSERT_TRUE(PlanImport(file, s.header, s.window, {2024, 1, 5}, plan, error)) << error;
  ASSERT_EQ(plan.days.size(), 2u);
  EXPECT_EQ(plan.days.back().date, (CalendarDate{2024, 1, 5}));
}

TEST(ImportPlan, OnlyDaysAfterTheNewestStoredOneOldestFirst) {
  for (bool newestFirst : {false, true}) {
    std::vector<std::string> rows = {"2024-01-02,10.4,9.4,9.8,50", "2024-01-03,10.5,9.5,10,100",
                                     "2024-01-04,10.6,9.6,10.1,200", "2024-01-05,10.7,9.7,10.2,300"};
    if (newestFirst) std::reverse(rows.begin(), rows.end());
    StoredStock s;
    ImportPlan plan;
    std::string error;
    ASSERT_TRUE(PlanImport(Read(Csv(rows)), s.header, s.window, kToday, plan, error)) << error;
    EXPECT_EQ(plan.newestStored, (CalendarDate{2024, 1, 3}));
    ASSERT_EQ(plan.days.size(), 2u);
    EXPECT_EQ(plan.days[0].date, (CalendarDate{2024, 1, 4}));
    EXPECT_EQ(plan.days[1].date, (CalendarDate{2024, 1, 5}));
    EXPECT_EQ(plan.days[1].entry.close, 10.2f);
    EXPECT_EQ(plan.skipped, 2);
    EXPECT_EQ(plan.overlapping, 2);
    EXPECT_EQ(plan.farOff, 0);
    EXPECT_TRUE(plan.jumps.empty());
    EXPECT_EQ(ImportSummary(plan, 1),
              "2 days posted (01/04/2024 to 01/05/2024), 2 days skipped (on or before 01/03/2024), 1 line refused");
  }
}

TEST(ImportPlan, WhatStopsAnImport) {
  struct Case {
    const char* name;
    std::string text;
    int entryMode;
    const char* reason;
  } cases[] = {
      {"a date going backwards", Csv({"2024-01-04,10.6,9.6,10.1,1", "2024-01-08,10.6,9.6,10.1,1",
                                      "2024-01-05,10.6,9.6,10.1,1"}),
       EntryFullPrice, "not in order: line 4 (01/05/2024) comes after line 3 (01/08/2024)"},
      {"a date twice", Csv({"2024-01-04,10.6,9.6,10.1,1", "2024-01-04,10.6,9.6,10.1,1"}), EntryFullPrice,
       "01/04/2024 stands on lines 2 and 3"},
      {"a close of 0", Csv({"2024-01-04,10.6,9.6,10.1,1", "2024-01-05,10.6,0,0,1"}), EntryFullPrice,
       "line 3 (01/05/2024): A CLOSE OF 0 OR LESS"},
      {"a negative close", "Date,Close\n2024-01-04,-10\n", EntryCloseOnly, "A CLOSE OF 0 OR LESS"},
      {"a low above the high", Csv({"2024-01-04,10.1,10.3,10.2,1"}), EntryFullPrice, "LOW GREATER THAN HIGH"},
      {"a close above the high", Csv({"2024-01-04,10.1,9.9,10.2,1"}), EntryFullPrice, "CLOSE GREATER THAN HIGH"},
      {"no high for a stock entered in full", "Date,Close\n2024-01-04,10\n", EntryFullPrice, "no High column"},
  };
  for (const Case& c : cases) {
    StoredStock s(c.entryMode);
    ImportPlan plan;
    std::string error;
    EXPECT_FALSE(PlanImport(Read(c.text), s.header, s.window, kToday, plan, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  StoredStock blank;
  blank.window[99].date = "        ";
  ImportPlan plan;
  std::string error;
  EXPECT_FALSE(PlanImport(Read(Csv({"2024-01-04,10.6,9.6,10.1,1"})), blank.header, blank.window, kToday, plan, error));
  EXPECT_NE(error.find("which is no date"), std::string::npos) << error;
  // A bad day that is not posted stops nothing.
  StoredStock s;
  EXPECT_TRUE(PlanImport(Read(Csv({"2023-12-29,10,11,0,1", "2024-01-04,10.6,9.6,10.1,1"})), s.header, s.window,
                         kToday, plan, error))
      << error;
}

TEST(ImportPlan, FivePercentChangesAndAnotherStocksPricesAreAskedAbout) {
  StoredStock s;
  ImportPlan plan;
  std::string error;
  // The high 11.1 is more than 5% above the stored 10.5; the next close 9.5
  // more than 5% below 10.6.
  ASSERT_TRUE(PlanImport(Read(Csv({"2024-01-04,11.1,10,10.5,1", "2024-01-05,11,9.4,10.6,1",
                                   "2024-01-08,11,9.4,9.5,1"})),
                         s.header, s.window, kToday, plan, error))
      << error;
  ASSERT_EQ(plan.jumps.size(), 2u);
  EXPECT_EQ(plan.jumps[0].line, 2);
  EXPECT_EQ(plan.jumps[0].notice.firstLabel, "Previous High");
  EXPECT_EQ(plan.jumps[1].line, 4);
  EXPECT_EQ(plan.jumps[1].notice.firstLabel, "Previous Close");
  EXPECT_EQ(plan.jumps[1].notice.firstValue, " 10.6");

  // The stored days 01/02/24 (9.8) and 01/03/24 (10) against a file of twice
  // those prices.
  ASSERT_TRUE(PlanImport(Read(Csv({"2024-01-02,20,19,19.6,1", "2024-01-03,21,19,20,1"})), s.header, s.window, kToday,
                         plan, error));
  EXPECT_EQ(plan.overlapping, 2);
  EXPECT_EQ(plan.farOff, 2);
  EXPECT_EQ(plan.farOffExample, "01/02/2024: the file's close 19.6, the stored 9.8");

  // A stock holding only its added day: the first earlier day is checked as
  // an adding is, the added day against the last earlier one.
  PriceWindow added = PrepareNewWindow(EnteredDay({10.5f, 9.5f, 10, 100}, EntryFullPrice, "01/03/24"));
  ASSERT_TRUE(PlanImport(Read(Csv({"2023-12-28,20,18,19,1", "2024-01-02,12,11,11.5,1"})), s.header, added, kToday,
                         plan, error))
      << error;
  ASSERT_EQ(plan.earlier.size(), 2u);
  ASSERT_EQ(plan.jumps.size(), 2u);
  EXPECT_EQ(JumpPlace(plan.jumps[0]), "line 3, 01/02/2024");
  EXPECT_EQ(JumpPlace(plan.jumps[1]), "the day the stock was added, 01/03/2024");
  EXPECT_EQ(plan.jumps[1].notice.firstValue, " 12");
}

TEST(ImportPlan, AStockEnteredByCloseKeepsOnlyWhatItsEntryKeeps) {
  StoredStock s(EntryCloseOnly);
  ImportPlan plan;
  std::string error;
  ASSERT_TRUE(PlanImport(Read(Csv({"2024-01-04,10.6,9.6,10.1,700"})), s.header, s.window, kToday, plan, error));
  ASSERT_EQ(plan.days.size(), 1u);
  EXPECT_EQ(plan.days[0].entry.high, 10.1f);
  EXPECT_EQ(plan.days[0].entry.low, 10.1f);
  EXPECT_EQ(plan.days[0].entry.volume, 0.0f);
}

struct Day {
  int month, day, year;  // as typed into the date fields (two-digit year)
  const char* high;
  const char* low;
  const char* close;
  const char* volume;
};

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string StockFiles(const std::filesystem::path& folder) {
  std::string out;
  for (const char* name : {"stock.hdr", "stock.dat", "stock.idx"}) {
    std::ifstream in(folder / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    out += std::string(name) + ":" + s.str() + "|";
  }
  return out;
}

TEST(ImportPlan, ImportingNDaysGivesTheSameThreeFilesAsNDailyUpdates) {
  const Day days[] = {{3, 16, 92, "12.1", "11.2", "11.8", "7001"},
                      {3, 17, 92, "12.3", "11.5", "12.05", "6500"},
                      {3, 18, 92, "12.4", "11.9", "12.3", "12000"},
                      {3, 19, 92, "12.9", "12.1", "12.6", "9999"}};
  TickexFixture f;
  f.Put("ACME", {12, 10, 11.5f, 5000});
  f.Put("ZED", {5, 4, 4.5f, 100});
  f.app.tradingDate() = "03/15/92";
  const std::string before = StockFiles(f.dir.Path());

  // The same days in a file of a price site, newest first and with a
  // thousands mark, beside a copy of the database as it was.
  std::string csv = "Date,Open,High,Low,Close,Adj Close,Volume\r\n";
  for (int i = 3; i >= 0; --i) {
    const Day& d = days[i];
    std::string volume = d.volume;
    if (volume.size() > 3) volume.insert(volume.size() - 3, ",");
    csv += "19" + std::to_string(d.year) + "-" + TwoDigits(d.month) + "-" + TwoDigits(d.day) + ",1," + d.high + "," +
           d.low + "," + d.close + ",1,\"" + volume + "\"\r\n";
  }
  for (const char* name : {"stock.hdr", "stock.dat", "stock.idx", "folio.dat"})
    f.dir.Write(std::string("copy/stock/") + name, f.dir.Read(name));
  f.dir.Write("copy/prices.csv", csv);

  // N daily updates through the tracker's screens, each posted under its date.
  f.input().Key('m');
  for (const Day& d : days) {
    f.input().Key(keys::Enter).Key('a').Key('c');
    f.input().Type(TwoDigits(d.month)).Key(keys::Enter).Type(TwoDigits(d.day)).Key(keys::Enter);
    f.input().Type(TwoDigits(d.year)).Key(keys::Enter).Key('a');
    for (const char* text : {d.high, d.low, d.close, d.volume}) f.input().Type(text).Key(keys::Enter);
    f.input().Key('a');
  }
  f.input().Key(keys::Esc);
  DailyUpdate(f.app);
  ASSERT_EQ(f.input().Remaining(), 0u);
  f.app.db.Close();
  const std::string updated = StockFiles(f.dir.Path());
  ASSERT_NE(updated, before);

  std::ostringstream out, err;
  ASSERT_EQ(RunQuotefeedCommand({"copy", "ACME", "copy/prices.csv"}, out, err, kToday), 0) << err.str();
  EXPECT_EQ(out.str(), "quotefeed: ACME: 4 days posted (03/16/1992 to 03/19/1992), 0 days skipped (on or before "
                       "03/15/1992), 0 lines refused\n");
  EXPECT_EQ(StockFiles(f.dir.Path() / "copy" / "stock"), updated);
}

TEST(ImportPlan, AFileOfSeveralYearsKeepsTheLast100DaysAsThatManyPostingsWould) {
  testsupport::TempDir dir;
  std::string error;
  ASSERT_TRUE(CreateEmptyStockDatabase("d/stock", error)) << error;
  StockDatabase db("d/stock");
  StockList list;
  ASSERT_TRUE(db.LoadStockList(list, error)) << error;
  NewStock stock = Stock("ACME", 20);
  ASSERT_EQ(AddStockRecords(db, list, stock, "12/31/19", error), AddOutcome::Added) << error;
  for (const char* name : {"stock.hdr", "stock.dat", "stock.idx"})
    dir.Write(std::string("e/stock/") + name, dir.Read(std::string("d/stock/") + name));

  // 130 days of 2020, the close wandering within 5% a day, each posted
  // as the daily update posts the same texts typed.
  std::string csv = "Date,High,Low,Close,Volume\n";
  CalendarDate date{2020, 1, 1};
  float close = 20;
  for (int i = 0; i < 130; ++i) {
    close += (i % 7 < 3 ? 0.37f : -0.29f);
    char high[16], low[16], closeText[16];
    std::snprintf(high, sizeof high, "%.2f", static_cast<double>(close) + 0.5);
    std::snprintf(low, sizeof low, "%.2f", static_cast<double>(close) - 0.5);
    std::snprintf(closeText, sizeof closeText, "%.2f", static_cast<double>(close));
    const std::string volume = std::to_string(1000 + i);
    csv += TwoDigits(date.month) + "/" + TwoDigits(date.day) + "/2020," + high + "," + low + "," + closeText + "," +
           volume + "\n";
    ASSERT_TRUE(PostDay(db, 1, {EntryValue(high), EntryValue(low), EntryValue(closeText), EntryValue(volume)},
                        TradingDateText(date), error))
        << error;
    ++date.day;
    if (!text::IsRealDate(date)) date = {date.year, date.month + 1, 1};
  }
  db.Close();
  dir.Write("e/prices.csv", csv);
  std::ostringstream out, err;
  ASSERT_EQ(RunQuotefeedCommand({"e", "ACME", "e/prices.csv", "--dates=mdy"}, out, err, kToday), 0) << err.str();
  EXPECT_NE(out.str().find("130 days posted"), std::string::npos) << out.str();
  EXPECT_EQ(StockFiles(dir.Path() / "e" / "stock"), StockFiles(dir.Path() / "d" / "stock"));
  StockDatabase check("e/stock");
  PriceWindow window;
  ASSERT_TRUE(check.Open(error) && check.ReadWindow(1, window, error)) << error;
  EXPECT_EQ(window[0].date, "01/31/20");   // day 31 of the file
  EXPECT_EQ(window[99].date, "05/09/20");  // its last day
}

// A stock added today holds nothing but that day: the file's earlier days
// fill its window as though it had been added on the first of them and each
// later day posted, the day it was added among them; days after it follow.
// The undo journal keeps the first 200 characters of a change's name: an
// import from a long path must still say which stock it was undone in.
TEST(ImportPlan, AnImportsNameKeepsTheStockBeforeALongPath) {
  const std::string path = "/" + std::string(250, 'd') + "/prices.csv";
  EXPECT_EQ(ImportDescription(ImportPlan{}, path, "ACME").substr(0, 37), "the import of 0 days into ACME from /");
}

TEST(ImportPlan, AStockHoldingOnlyTheDayItWasAddedTakesItsHistoryFromTheFile) {
  testsupport::TempDir dir;
  std::string error;
  // 120 days of 2020 before the day the stock was added (06/01/20), a line
  // on that very day (skipped: the typed day stays) and two days after it.
  struct Row {
    CalendarDate date;
    std::string high, low, close, volume;
  };
  std::vector<Row> before, after;
  CalendarDate date{2020, 1, 1};
  float close = 20;
  auto text = [](double v) {
    char t[16];
    std::snprintf(t, sizeof t, "%.2f", v);
    return std::string(t);
  };
  for (int i = 0; i < 122; ++i) {
    close += (i % 7 < 3 ? 0.37f : -0.29f);
    Row row{date, text(close + 0.5), text(close - 0.5), text(close), std::to_string(1000 + i)};
    (i < 120 ? before : after).push_back(row);
    ++date.day;
    if (!text::IsRealDate(date)) date = {date.year, date.month + 1, 1};
    if (i == 119) date = {2020, 6, 2};
  }
  const DayEntry added{EntryValue(text(close + 0.4)), EntryValue(text(close - 0.6)), EntryValue(text(close - 0.1)),
                       EntryValue("777")};
  auto entry = [](const Row& r) {
    return DayEntry{EntryValue(r.high), EntryValue(r.low), EntryValue(r.close), EntryValue(r.volume)};
  };

  // As the tracker would have it: added on the file's first day, every later
  // day posted, the typed day of 06/01/20 in its place.
  ASSERT_TRUE(CreateEmptyStockDatabase("d/stock", error)) << error;
  {
    StockDatabase db("d/stock");
    StockList list;
    ASSERT_TRUE(db.LoadStockList(list, error)) << error;
    NewStock first = Stock("ACME", 0);
    first.day = entry(before[0]);
    ASSERT_EQ(AddStockRecords(db, list, first, TradingDateText(before[0].date), error), AddOutcome::Added) << error;
    for (std::size_t i = 1; i < before.size(); ++i)
      ASSERT_TRUE(PostDay(db, 1, entry(before[i]), TradingDateText(before[i].date), error)) << error;
    ASSERT_TRUE(PostDay(db, 1, added, "06/01/20", error)) << error;
    for (const Row& r : after) ASSERT_TRUE(PostDay(db, 1, entry(r), TradingDateText(r.date), error)) << error;
  }

  // The stock added on 06/01/20, then the file imported, newest line first.
  ASSERT_TRUE(CreateEmptyStockDatabase("e/stock", error)) << error;
  {
    StockDatabase db("e/stock");
    StockList list;
    ASSERT_TRUE(db.LoadStockList(list, error)) << error;
    NewStock today = Stock("ACME", 0);
    today.day = added;
    ASSERT_EQ(AddStockRecords(db, list, today, "06/01/20", error), AddOutcome::Added) << error;
  }
  std::vector<Row> rows = before;
  rows.push_back({{2020, 6, 1}, text(close + 0.4), text(close - 0.6), text(close), "1"});
  rows.insert(rows.end(), after.begin(), after.end());
  std::string csv = "Date,High,Low,Close,Volume\n";
  for (auto r = rows.rbegin(); r != rows.rend(); ++r)
    csv += FullDateText(r->date) + "," + r->high + "," + r->low + "," + r->close + "," + r->volume + "\n";
  dir.Write("e/prices.csv", csv);
  std::ostringstream out, err;
  ASSERT_EQ(RunQuotefeedCommand({"e", "ACME", "e/prices.csv", "--dates=mdy"}, out, err, kToday), 0) << err.str();
  EXPECT_EQ(out.str(),
            "quotefeed: ACME: 122 days posted (01/01/2020 to 06/03/2020; 120 of them before 06/01/2020, the day the "
            "stock was added), 1 day skipped (on 06/01/2020), 0 lines refused\n");
  EXPECT_EQ(StockFiles(dir.Path() / "e" / "stock"), StockFiles(dir.Path() / "d" / "stock"));

  // Now the stock has a history: the same file again posts nothing.
  std::ostringstream again, againErr;
  ASSERT_EQ(RunQuotefeedCommand({"e", "ACME", "e/prices.csv", "--dates=mdy"}, again, againErr, kToday), 0);
  EXPECT_NE(again.str().find("0 days posted, 123 days skipped (on or before 06/03/2020)"), std::string::npos)
      << again.str();
  EXPECT_EQ(StockFiles(dir.Path() / "e" / "stock"), StockFiles(dir.Path() / "d" / "stock"));
}

}  // namespace
}  // namespace stock::fixtures
