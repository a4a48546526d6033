// stockstats replays a price file as the tracker would have shown it: the
// last 100 days of the replay are the days quotefeed's import stores for the
// same file, to the bit, and a file the import refuses is refused with the
// import's own words.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "stock/common/stock_changes.h"
#include "stock/common/stock_files.h"
#include "stock/common/trading_dates.h"
#include "stock/quotefeed/quotefeed_app.h"
#include "stock/stockstats/replay.h"
#include "tests/stock/stockstats_fixture.h"
#include "tests/support/temp_dir.h"

namespace stock {
namespace {

using namespace fixtures;

constexpr int kYear = 2026;

TEST(StockstatsReplay, TheLastHundredDaysAreWhatQuotefeedStoresForTheSameFile) {
  // Added on the first day and the rest posted after it, or added on the
  // last day with the file's earlier days taken in as its history: both
  // ways the import stores the replay's window, every record.
  const std::vector<double> closes = RandomWalk(11, 260);
  const std::string file = PriceFileOf(closes);
  const stockstats::FileSeries series = SeriesOf(file);
  ASSERT_EQ(series.days.size(), 260u);
  for (const stockstats::Lengths lengths : {stockstats::Lengths{12, 5, 3}, stockstats::Lengths{30, 10, 5}})
    for (const std::size_t addedOn : {std::size_t{0}, series.days.size() - 1}) {
      SCOPED_TRACE("lengths " + std::to_string(lengths.longLength) + ", added on day " + std::to_string(addedOn));
      const ImportedStock stock(file, series, addedOn, lengths);
      const stockstats::Replay replay = stockstats::ReplayDays(series.days, lengths, EntryFullPrice);
      ASSERT_EQ(replay.days.size(), 260u);
      for (int d = 0; d < WindowDays; ++d) {
        const PriceRecord& stored = stock.window[static_cast<std::size_t>(d)];
        EXPECT_EQ(replay.days[replay.days.size() - WindowDays + static_cast<std::size_t>(d)], stored) << "day " << d;
        EXPECT_EQ(replay.window[static_cast<std::size_t>(d)], stored) << "day " << d;
      }
      EXPECT_EQ(replay.header.lastClose, stock.header.lastClose);
      EXPECT_EQ(replay.header.startSignal, stock.header.startSignal);
      // Not a window of nothing but blank signals.
      const auto count = [&](int signal) {
        return std::count_if(stock.window.begin(), stock.window.end(),
                             [&](const PriceRecord& r) { return r.signal == signal; });
      };
      EXPECT_GE(count(SignalBuy), 2);
      EXPECT_GE(count(SignalSell), 2);
    }
}

TEST(StockstatsReplay, TheCommandTradesTheSignalsTheImportStores) {
  // The CSV's days carry the replayed signals: its last 100 are those of the
  // stored window, and every trade enters the day after a BUY.
  const std::vector<double> closes = RandomWalk(5, 150);
  const std::string file = PriceFileOf(closes);
  const stockstats::FileSeries series = SeriesOf(file);
  const ImportedStock stock(file, series, 0, {12, 5, 3});
  const CommandRun run = RunCommand({"--csv", "--tries", "10", "--seed", "1", "--long", "12", "--short", "5",
                                     "--chord", "3", "prices.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> days = CsvSection(run.out, "days");
  ASSERT_EQ(days.size(), 151u);
  ASSERT_EQ(days[0], "date,close,long_index,short_index,signal,strategy_money,buy_and_hold_money");
  std::map<std::string, std::size_t> row;
  for (std::size_t i = 1; i < days.size(); ++i) row[Fields(days[i])[0]] = i;
  for (int d = 0; d < WindowDays; ++d) {
    const PriceRecord& stored = stock.window[static_cast<std::size_t>(d)];
    const std::vector<std::string> f = Fields(days[51 + static_cast<std::size_t>(d)]);
    const std::string word = stored.signal == SignalBuy ? "BUY" : stored.signal == SignalSell ? "SELL" : "";
    EXPECT_EQ(f[4], word) << "day " << d;
  }
  const std::vector<std::string> trades = CsvSection(run.out, "trades");
  ASSERT_GE(trades.size(), 3u);
  for (std::size_t t = 1; t < trades.size(); ++t) {
    const std::size_t entry = row.at(Fields(trades[t])[0]);
    EXPECT_EQ(Fields(days[entry - 1])[4], "BUY") << trades[t];
  }
}

TEST(StockstatsReplay, AFileTheImportRefusesIsRefusedWithTheImportsWords) {
  struct Case {
    const char* what;
    std::string file;
  };
  const std::string head = "Date,High,Low,Close,Volume\n";
  const std::vector<Case> cases{
      {"a date twice", head + "2010-01-04,11,9,10,5\n2010-01-05,11,9,10,5\n2010-01-05,11,9,10,5\n"},
      {"dates out of order", head + "2010-01-04,11,9,10,5\n2010-01-06,11,9,10,5\n2010-01-05,11,9,10,5\n"},
      {"a low above the high", head + "2010-01-04,11,9,10,5\n2010-01-05,10,10.5,10.2,5\n"},
      {"a close above the high", head + "2010-01-04,11,9,10,5\n2010-01-05,10.4,9.9,10.6,5\n"},
      {"a close of 0", head + "2010-01-04,11,9,10,5\n2010-01-05,11,0,0,5\n"},
      {"no high column", "Date,Low,Close\n2010-01-04,9,10\n2010-01-05,9,10\n"},
      {"a close no single holds", head + "2010-01-04,11,9,10,5\n2010-01-05,11,9,1" + std::string(40, '0') + ",5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    std::string error;
    std::filesystem::create_directory("stock");
    ASSERT_TRUE(CreateEmptyStockDatabase("stock", error)) << error;
    {
      StockDatabase db("stock");
      StockList list;
      ASSERT_TRUE(db.LoadStockList(list, error)) << error;
      NewStock stock;
      stock.name = "ACME";
      stock.entryMode = EntryFullPrice;
      stock.day = {12, 8, 10, 5};
      stock.longLength = 3;
      stock.shortLength = 1;
      stock.chordLength = 1;
      ASSERT_EQ(AddStockRecords(db, list, stock, "01/03/10", error), AddOutcome::Added) << error;
    }
    dir.Write("p.csv", c.file);
    std::ostringstream out, err;
    ASSERT_EQ(RunQuotefeedCommand({".", "ACME", "p.csv", "--yes"}, out, err, CalendarDate{kYear, 12, 31}), 1) << out.str();
    const std::string imported = err.str();
    const std::string reason = imported.substr(imported.find("nothing imported: ") + 18);
    ASSERT_FALSE(reason.empty());
    // The stock's own form (its entry mode), and for a file alone the
    // refusals that do not hang on an entry mode.
    const CommandRun withStock = RunCommand({"--tries", "10", ".", "ACME", "p.csv"});
    EXPECT_EQ(withStock.status, 1);
    EXPECT_EQ(withStock.out, "");
    EXPECT_EQ(withStock.err, "stockstats: ACME: p.csv: " + reason);
    if (std::string(c.what) != "no high column") {
      const CommandRun alone = RunCommand({"--tries", "10", "--long", "3", "--short", "1", "p.csv"});
      EXPECT_EQ(alone.status, 1);
      EXPECT_EQ(alone.err, "stockstats: p.csv: " + reason);
    }
  }
}

TEST(StockstatsReplay, DaysAfterTodayAreLeftOutByLineAsTheCommandFormOfTheImportLeavesThem) {
  // Forty days from 2010-01-04 read on the 36th (02/08/2010): the last four
  // are refused by line in the import's words, the first 36 replayed.
  const CalendarDate today = NthDay(35);
  testsupport::TempDir dir;
  std::string error;
  std::filesystem::create_directory("stock");
  ASSERT_TRUE(CreateEmptyStockDatabase("stock", error)) << error;
  {
    StockDatabase db("stock");
    StockList list;
    ASSERT_TRUE(db.LoadStockList(list, error)) << error;
    NewStock stock;
    stock.name = "ACME";
    stock.entryMode = EntryFullPrice;
    stock.day = {40.01f, 39.99f, 40, 1000};
    stock.longLength = 5;
    stock.shortLength = 2;
    stock.chordLength = 1;
    ASSERT_EQ(AddStockRecords(db, list, stock, "01/03/10", error), AddOutcome::Added) << error;
  }
  dir.Write("p.csv", PriceFileOf(RandomWalk(3, 40)));
  std::ostringstream out, err;
  ASSERT_EQ(RunQuotefeedCommand({".", "ACME", "p.csv", "--yes"}, out, err, today), 0) << err.str();
  const std::string imported = out.str();
  ASSERT_NE(imported.find("36 days posted"), std::string::npos) << imported;
  ASSERT_NE(imported.find("4 lines refused"), std::string::npos) << imported;

  for (const bool withStock : {false, true}) {
    SCOPED_TRACE(withStock ? "the stock's own lengths" : "a file alone");
    const std::vector<std::string> args =
        withStock ? std::vector<std::string>{"--csv", "--tries", "10", "--seed", "1", ".", "ACME", "p.csv"}
                  : std::vector<std::string>{"--csv", "--tries", "10", "--seed", "1", "--long", "5", "--short", "2",
                                             "--chord", "1", "p.csv"};
    const CommandRun run = RunCommand(args, today);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(CsvSection(run.out, "days").size(), 37u);  // the column line and 36 days
    const std::vector<std::string> refused = CsvSection(run.out, "refused");
    ASSERT_EQ(refused.size(), 5u) << run.out;
    for (int i = 0; i < 4; ++i) {
      const std::string reason = "the day " + FullDateText(NthDay(36 + i)) + " is after the trading date 02/08/2010";
      EXPECT_EQ(refused[static_cast<std::size_t>(i) + 1], std::to_string(38 + i) + "," + reason + ",");
      EXPECT_NE(imported.find(i == 0 ? reason : "first at line 38"), std::string::npos) << imported;
    }
  }
}

}  // namespace
}  // namespace stock
