// HALVER: the split arithmetic and its rounding, the refused ratios, the
// split through its screens, and the portfolio's holdings offered apart.
#include <gtest/gtest.h>

#include "stock/common/portfolio.h"
#include "stock/halver/halver_app.h"
#include "tests/stock/outside_fixture.h"

namespace stock::fixtures {
namespace {
namespace keys = kit::keys;

// Each row gives one starting value and its expected result as a price, as an index and as a
// volume. The comparisons are exact, so the functions must do the rounding themselves: 10.03 split
// 3:2 is 6.68666.., which equals the literal 6.6867f only once rounded to four decimals.
TEST(HalverArithmetic, PricesRoundAsMoneyIndexesToTheCentVolumesToWholeShares) {
  struct Case {
    SplitRatio ratio;
    float value;
    // Prices keep four decimals, indexes two and volumes none; 100 split 7:3 gives 42.8571, 42.86
    // and 233.
    float price, index, volume;
  } cases[] = {
      {{2, 1}, 10.01f, 5.005f, 5.01f, 20.0f},          // half a cent: kept in the price, rounded up in the index
      {{3, 2}, 10.03f, 6.6867f, 6.69f, 15.0f},         // 10.03 / 1.5 = 6.68666..; 10.03 * 1.5 = 15.045 -> 15
      {{3, 1}, 1001.0f, 333.6667f, 333.67f, 3003.0f},
      {{1, 2}, 12.345f, 24.69f, 24.69f, 6.0f},         // reverse: prices double, 12.345 / 2 -> 6.1725 -> 6
      {{7, 3}, 100.0f, 42.8571f, 42.86f, 233.0f},      // 233.33.. shares
      {{3, 2}, 1001.0f, 667.3333f, 667.33f, 1502.0f},  // 1501.5 shares round away from zero
  };
  for (const Case& c : cases) {
    const std::string name = RatioText(c.ratio) + " of " + std::to_string(c.value);
    EXPECT_EQ(SplitPrice(c.value, c.ratio), c.price) << name;
    EXPECT_EQ(SplitIndex(c.value, c.ratio), c.index) << name;
    EXPECT_EQ(SplitVolume(c.value, c.ratio), c.volume) << name;
  }
}

TEST(HalverArithmetic, RatiosThatAreNoSplitAreRefused) {
  // A zero on either side is refused, and so are equal sides, since 3:3 would leave every value as
  // it is.
  for (SplitRatio refused : {SplitRatio{0, 1}, SplitRatio{1, 0}, SplitRatio{0, 0}, SplitRatio{1, 1}, SplitRatio{3, 3}}) {
    std::string reason;
    EXPECT_FALSE(SplitRatioValid(refused, reason)) << RatioText(refused);
    // The reason must quote the ratio, as the user reads it in the refusal box.
    EXPECT_NE(reason.find(RatioText(refused)), std::string::npos) << reason;
    PriceWindow window{};
    StockHeader header;
    header.lastClose = 10;
    // SplitWindow checks the ratio itself and does not rely on a caller having asked
    // SplitRatioValid first; the last close of 10 shows that the header stays untouched.
    EXPECT_FALSE(SplitWindow(window, header, refused, reason));
    EXPECT_EQ(header.lastClose, 10.0f);
  }
  std::string reason;
  // A reverse split, with the first number the smaller, is valid, and so are sides that do not
  // divide evenly.
  EXPECT_TRUE(SplitRatioValid({1, 2}, reason));
  EXPECT_TRUE(SplitRatioValid({999, 7}, reason));
}

TEST(HalverArithmetic, ASplitThatWouldTurnAPriceIntoZeroChangesNothing) {
  PriceWindow window{};
  for (PriceRecord& day : window) day.high = day.low = day.close = 5;
  // 0.0002 / 9 is 0.0000222.., which is zero at four decimals. Index 42 is the day the message
  // calls 43, as it counts from 1.
  window[42].low = 0.0002f;
  StockHeader header;
  header.lastClose = 5;
  const PriceWindow before = window;
  std::string reason;
  EXPECT_FALSE(SplitWindow(window, header, {9, 1}, reason));
  EXPECT_NE(reason.find("day 43"), std::string::npos) << reason;
  // All or nothing: the 42 days ahead of the failing one could be split without trouble, yet they
  // must keep their old prices too.
  EXPECT_EQ(window, before);
  EXPECT_EQ(header.lastClose, 5.0f);
}

// ACME is record 1. PutStock fills its window with equal days, then PostDay appends one with
// different figures, so index 99 holds the posted day and 0 to 98 the filler. The odd volume of
// 7001 makes a 3:2 split land on half a share.
struct HalverFixture : OutsideFixture {
  HalverFixture() : OutsideFixture("HALVER") {
    PutStock("ACME", {12, 10, 11.5f, 5000});
    std::string error;
    StockDatabase db;
    EXPECT_TRUE(db.Open(error)) << error;
    EXPECT_TRUE(PostDay(db, 1, {12.2f, 11.4f, 11.83f, 7001}, "03/16/92", error)) << error;
  }
  // The stock picked and accepted.
  kit::ScriptedInput& ToRatio() { return input().Key(keys::Enter).Key('a'); }
};

TEST(Halver, ATwoForOneSplitHalvesPricesAndIndexesAndDoublesVolumes) {
  HalverFixture f;
  const PriceWindow before = f.Window(1);
  const std::string idx = f.dir.Read("stock.idx");
  // Enter takes the first ratio, 2:1, 's' confirms the summary, Enter closes the result box and
  // Esc leaves the stock list.
  f.ToRatio().Key(keys::Enter).Key('s').Key(keys::Enter).Key(keys::Esc);
  EXPECT_EQ(RunOutsideProgram(f.app, RunHalver), OutsideExit::HandedBack);
  // No key may be left over, otherwise the program ended on an earlier screen than the script
  // assumes.
  EXPECT_EQ(f.input().Remaining(), 0u);
  const PriceWindow after = f.Window(1);
  EXPECT_EQ(after[99].high, 6.1f);
  EXPECT_EQ(after[99].low, 5.7f);
  EXPECT_EQ(after[99].close, 5.915f);
  EXPECT_EQ(after[99].volume, 14002.0f);
  EXPECT_EQ(after[98].volume, 10000.0f);
  EXPECT_EQ(after[0].close, 5.75f);
  // The posted day's indexes were 11.55 and 11.61: halved 5.775 and 5.805,
  // to the cent 5.78 and 5.81. The filler days' 11.5 become 5.75.
  EXPECT_EQ(after[99].longIndex, 5.78f);
  EXPECT_EQ(after[99].shortIndex, 5.81f);
  EXPECT_EQ(after[0].longIndex, 5.75f);
  EXPECT_EQ(after[98].shortIndex, 5.75f);
  // Signals and dates do not depend on the share count, so all days must keep them.
  for (int d = 0; d < WindowDays; ++d) {
    EXPECT_EQ(after[d].signal, before[d].signal) << d;
    EXPECT_EQ(after[d].date, before[d].date) << d;
  }
  EXPECT_EQ(f.Header(1).lastClose, 5.915f);
  EXPECT_EQ(f.dir.Read("stock.idx"), idx);
  // The journal exists only while a change is under way; one left behind would have the change
  // undone at the next start.
  EXPECT_FALSE(f.dir.Exists("stock.jnl"));
  // The block handed back must carry the new close, not the one loaded before the split. Its
  // entries count from 1.
  EXPECT_EQ(f.HandedBack().lastCloses[1], FixedAmount::FromFloat(5.915f));
}

TEST(Halver, EscOrCancelAnywhereLeavesTheFilesAsTheyWere) {
  const std::vector<std::vector<int>> scripts = {
      {keys::Esc},                                           // in the stock list
      {keys::Enter, 'c'},                                    // Cancel in the confirmation
      {keys::Enter, 'a', keys::Esc, keys::Esc},              // Esc in the ratio list, then in the stock list
      {keys::Enter, 'a', keys::Enter, 'c', keys::Esc},       // Cancel in the summary
      {keys::Enter, 'a', keys::End, keys::Enter, keys::Esc, keys::Esc, keys::Esc},  // Esc in the typed ratio
  };
  for (const std::vector<int>& script : scripts) {
    HalverFixture f;
    const std::string before = f.Files();
    for (int k : script) f.input().Key(k);
    EXPECT_EQ(RunOutsideProgram(f.app, RunHalver), OutsideExit::HandedBack);
    EXPECT_EQ(f.input().Remaining(), 0u);
    EXPECT_EQ(f.Files(), before);
  }
}

TEST(Halver, ATypedRatioWithAZeroIsRefusedAndAskedAgain) {
  HalverFixture f;
  const std::string before = f.Files();
  // End moves to the last entry of the ratio list, where the two sides are typed one after the
  // other. The keys stop at the refusal, so the box is still on the screen for the checks.
  f.ToRatio().Key(keys::End).Key(keys::Enter).Type("1").Key(keys::Enter).Type("0").Key(keys::Enter);
  ASSERT_TRUE(f.RunsDry([&] { RunHalver(f.app); }));
  EXPECT_TRUE(f.Shows("RATIO REFUSED")) << f.Dump();
  EXPECT_TRUE(f.Shows("A ratio of 1:0 is no split")) << f.Dump();
  EXPECT_EQ(f.Files(), before);

  HalverFixture g;
  g.ToRatio().Key(keys::End).Key(keys::Enter);
  // The third Enter closes the refusal box, after which both sides are asked for again.
  g.input().Type("0").Key(keys::Enter).Type("1").Key(keys::Enter).Key(keys::Enter);  // 0:1 refused
  g.input().Type("3").Key(keys::Enter).Type("2").Key(keys::Enter);                   // then 3:2
  g.input().Key('s').Key(keys::Enter).Key(keys::Esc);
  RunHalver(g.app);
  EXPECT_EQ(g.input().Remaining(), 0u);
  EXPECT_EQ(g.Window(1)[99].close, 7.8867f);  // 11.83 / 1.5 = 7.88666..
  EXPECT_EQ(g.Window(1)[99].volume, 10502.0f);  // 7001 * 1.5 = 10501.5
}

TEST(Halver, EscAtThePortfolioQuestionSplitsNothing) {
  // The first line is the number of purchases. Each one then holds stock, date, shares,
  // commission, gross price, last price and dividends.
  const std::string folio = "1\r\n\"ACME\",\"01/15/92\",40,20,900,11.5,3\r\n";
  // The casts give both keys one type, which the loop needs to deduce the type of the braced list.
  for (const int key : {static_cast<int>(keys::Esc), static_cast<int>('c')}) {
    HalverFixture f;
    f.dir.Write("folio.dat", folio);
    const std::string before = f.Files();
    f.ToRatio().Key(keys::Enter).Key('s').Key(key);
    ASSERT_TRUE(f.RunsDry([&] { RunHalver(f.app); }));
    EXPECT_FALSE(f.Shows("ACME was split")) << f.Dump();
    // Backing out of the question also drops the split already confirmed with 's'.
    EXPECT_TRUE(f.Shows("Stock Split Module")) << "back at the stock list";
    EXPECT_EQ(f.Files(), before);
    EXPECT_EQ(f.dir.Read("folio.dat"), folio);
  }
}

TEST(Halver, TheHoldingsOfTheStockAreSplitOnlyWhenTheUserSaysSo) {
  const std::string folio =
      "3\r\n\"ACME\",\"01/15/92\",40,20,900,11.5,3\r\n\"ACME\",\"02/01/92\",10,5,120,11.5,0\r\n"
      "\"ZETA\",\"01/15/92\",7,1,50,7,0\r\n";
  {  // asked before anything is written, so the two files change together
    HalverFixture f;
    f.dir.Write("folio.dat", folio);
    const std::string before = f.Files();
    f.ToRatio().Key(keys::Enter).Key('s');
    ASSERT_TRUE(f.RunsDry([&] { RunHalver(f.app); }));
    for (const char* text : {"The portfolio holds 2 purchases of ACME", "01/15/92: 40 shares, 02/01/92: 10 shares",
                             "Yes  No  Cancel"})
      EXPECT_TRUE(f.Shows(text)) << text << "\n" << f.Dump();
    EXPECT_EQ(f.Files(), before);
    EXPECT_EQ(f.dir.Read("folio.dat"), folio);
  }
  // Either answer splits the stock itself; only the portfolio file depends on it.
  for (bool yes : {true, false}) {
    HalverFixture f;
    f.dir.Write("folio.dat", folio);
    f.ToRatio().Key(keys::Enter).Key('s').Key(yes ? 'y' : 'n');
    ASSERT_TRUE(f.RunsDry([&] { RunHalver(f.app); }));
    EXPECT_TRUE(f.Shows("ACME was split 2:1.")) << f.Dump();
    EXPECT_TRUE(f.Shows("Its last close 11.83 is now 5.915.")) << f.Dump();
    EXPECT_TRUE(f.Shows(yes ? "01/15/92: 40 to 80 shares, 02/01/92: 10 to 20 shares."
                            : "Its purchases in the portfolio were left as they were."))
        << f.Dump();
    EXPECT_EQ(f.Window(1)[99].close, 5.915f);
    EXPECT_FALSE(f.dir.Exists("stock.jnl"));
    if (!yes) {
      EXPECT_EQ(f.dir.Read("folio.dat"), folio);
      continue;
    }
    std::vector<Holding> holdings;
    std::string error;
    ASSERT_TRUE(ReadPortfolio(holdings, error)) << error;
    ASSERT_EQ(holdings.size(), 3u);
    FixedAmount lastPrice;
    // The price per share halves as the shares double, so the value stays: 40 * 11.5 = 80 * 5.75 =
    // 460.
    ASSERT_TRUE(FixedAmount::FromText("5.75", lastPrice));
    EXPECT_EQ(holdings[0].shares, 80.0f);
    EXPECT_EQ(holdings[0].lastPrice, lastPrice);
    // Gross price, commission and dividends are amounts for the whole purchase, so the split
    // leaves them alone.
    EXPECT_EQ(holdings[0].grossPrice, FixedAmount::FromWhole(900));
    EXPECT_EQ(holdings[0].commission, FixedAmount::FromWhole(20));
    EXPECT_EQ(holdings[0].dividends, FixedAmount::FromWhole(3));
    EXPECT_EQ(holdings[1].shares, 20.0f);
    EXPECT_EQ(holdings[1].lastPrice, lastPrice);
    const std::string text = f.dir.Read("folio.dat");
    // The other stock's purchase must come back byte for byte, and nothing may follow it.
    EXPECT_EQ(text.substr(text.find("\"ZETA\"")), "\"ZETA\",\"01/15/92\",7,1,50,7,0\r\n");
  }
}

TEST(Halver, OnAFolderItMayOnlyReadTheSplitIsRefusedWithTheReason) {
  HalverFixture f;
  f.app.db.SetReadOnly("the data folder /srv/stock cannot be written (Read-only file system)");
  const std::string before = f.Files();
  // No portfolio file is written here, so 's' leads straight to the attempt and its refusal.
  f.ToRatio().Key(keys::Enter).Key('s');
  ASSERT_TRUE(f.RunsDry([&] { RunHalver(f.app); }));
  EXPECT_TRUE(f.Shows("SPLIT NOT MADE")) << f.Dump();
  EXPECT_TRUE(f.Shows("cannot be written (Read-only file system)")) << f.Dump();
  EXPECT_EQ(f.Files(), before);
}

TEST(Halver, NoQuestionAboutAPortfolioWithoutTheStock) {
  HalverFixture f;
  f.dir.Write("folio.dat", "1\r\n\"ZETA\",\"01/15/92\",7,1,50,7,0\r\n");
  const std::string folio = f.dir.Read("folio.dat");
  // The Enter is meant for the result box. A portfolio question would take it instead, and the
  // keys would no longer fit the screens.
  f.ToRatio().Key(keys::Enter).Key('s').Key(keys::Enter).Key(keys::Esc);
  RunHalver(f.app);
  EXPECT_EQ(f.input().Remaining(), 0u);
  EXPECT_EQ(f.dir.Read("folio.dat"), folio);
  EXPECT_EQ(f.Window(1)[99].close, 5.915f);
}

}  // namespace
}  // namespace stock::fixtures
