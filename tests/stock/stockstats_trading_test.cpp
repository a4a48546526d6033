// Trading the signals without look-ahead, and the figures of a run, on a
// series whose signals and figures are worked out by hand.
#include <gtest/gtest.h>

#include "stock/stockstats/analysis.h"
#include "stock/stockstats/trading.h"
#include "tests/stock/stockstats_fixture.h"

namespace stock {
namespace {

using namespace fixtures;
using stockstats::Trip;

constexpr std::int16_t B = SignalBuy, S = SignalSell, N = SignalNone;

TEST(StockstatsTrading, InTheDayAfterABuyOutTheDayAfterTheNextSell) {
  struct Case {
    const char* what;
    std::vector<std::int16_t> signals;
    std::vector<Trip> trips;
  };
  const std::vector<Case> cases{
      {"a buy, then a sell", {N, B, N, N, S, N, N}, {{2, 5}}},
      {"a sell before any buy is no trade", {N, S, N, B, N, S, N}, {{4, 6}}},
      {"still open on the last day: sold there", {N, B, N, N, N}, {{2, 4}}},
      {"a buy on the day before the last buys nothing", {N, N, N, B, N}, {}},
      {"a buy on the last day buys nothing", {N, N, N, N, B}, {}},
      {"a sell on the purchase day sells the day after", {N, B, S, N, N}, {{2, 3}}},
      {"a sell on the last day: sold at the last close", {N, B, N, N, S}, {{2, 4}}},
      {"a buy on the day of a sale", {N, B, N, S, B, N, S, N}, {{2, 4}, {5, 7}}},
      {"no signals", {N, N, N}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(stockstats::TradeSignals(c.signals), c.trips) << c.what;
}

TEST(StockstatsTrading, MoneyCostsAndFallsOfTwoTrips) {
  // Closes 10 12 15 9 9 12, trips 0->2 and 3->5, cost 1%: each trip keeps
  // 0.99 x ratio x 0.99. Money: 0.99 (bought), 0.99 x 1.2 = 1.188,
  // 0.9801 x 1.5 = 1.47015 (sold), 1.47015 x 0.99 = 1.4554485 (bought),
  // the same, 1.47015 x 0.9801 x 12/9 = 1.92119202 (sold).
  const std::vector<double> closes{10, 12, 15, 9, 9, 12};
  const stockstats::RunFigures f = stockstats::Evaluate(closes, {{0, 2}, {3, 5}}, 0.01, 730);
  const std::vector<double> money{0.99, 1.188, 1.47015, 1.4554485, 1.4554485, 1.92119202};
  ASSERT_EQ(f.money.size(), money.size());
  for (std::size_t i = 0; i < money.size(); ++i) EXPECT_NEAR(f.money[i], money[i], 1e-8) << i;
  EXPECT_NEAR(f.multiple, 1.92119202, 1e-8);
  EXPECT_DOUBLE_EQ(f.multiple, f.money.back());
  EXPECT_NEAR(f.annualReturn, 0.38638, 1e-5);  // 1.92119202 ^ (365.25 / 730) - 1
  EXPECT_NEAR(f.largestFall, 0.01, 1e-12);     // the purchase cost from 1.47015
  EXPECT_EQ(f.roundTrips, 2);
  EXPECT_EQ(f.winningTrips, 2);
  EXPECT_EQ(f.daysInMarket, 4);
  EXPECT_DOUBLE_EQ(f.marketShare, 0.8);
  ASSERT_EQ(f.tripReturns.size(), 2u);
  EXPECT_NEAR(f.tripReturns[0], 0.47015, 1e-12);
  EXPECT_NEAR(f.tripReturns[1], 0.3068, 1e-12);  // 0.9801 x 4/3 - 1
}

TEST(StockstatsTrading, APlantedTrendGivesTheFiguresWorkedOutByHand) {
  // Long 2, short 1, chord 1: the short index is the close, the long one
  // moves two thirds of the way to it, and the chord compares a close with
  // the day before. Flat at 100, a fall to 90 (SELL: the gap 93.33 - 90
  // widens and 90 < 100; no position, no trade), 91 (BUY: the gap 91.78 -
  // 91 narrows and 91 > 90), a rise of 1 a day to 101 (no SELL while every
  // close is above the one before), a fall to 95 (SELL), then 94 93 92.
  const std::vector<double> closes{100, 100, 100, 100, 90, 91, 92, 93, 94, 95,
                                   96,  97,  98,  99,  100, 101, 95, 94, 93, 92};
  const stockstats::FileSeries series = SeriesOf(PriceFileOf(closes));
  stockstats::Settings settings;
  settings.costPercent = 0.1;
  settings.tries = 10000;
  settings.seed = 7;
  const stockstats::Analysis a = stockstats::Analyse(stockstats::FromFile(series, {2, 1, 1}), settings);

  std::vector<std::int16_t> signals(20, N);
  signals[4] = S;
  signals[5] = B;
  signals[16] = S;
  for (std::size_t d = 0; d < 20; ++d) EXPECT_EQ(a.days.records[d].signal, signals[d]) << "day " << d;
  EXPECT_FLOAT_EQ(a.days.records[4].longIndex, 93.33f);
  EXPECT_FLOAT_EQ(a.days.records[5].longIndex, 91.78f);

  // In at day 6's close (92), out at day 17's (94), 0.1% each way.
  ASSERT_EQ(a.trips, (std::vector<Trip>{{6, 17}}));
  EXPECT_NEAR(a.strategy.multiple, 1.0196966739130435, 1e-12);  // 0.999 x 94/92 x 0.999
  EXPECT_NEAR(a.hold.multiple, 0.91816092, 1e-12);              // 0.999 x 92/100 x 0.999
  EXPECT_EQ(a.calendarDays, 19);                                // 2010-01-04 to 2010-01-23
  EXPECT_NEAR(a.strategy.annualReturn, 0.45493597, 1e-7);       // 1.0196967 ^ (365.25 / 19) - 1
  EXPECT_NEAR(a.hold.annualReturn, -0.80628520, 1e-7);
  // The strategy's peak is day 15 (0.999 x 101/92), its low the sale after;
  // buy-and-hold's deepest is day 4 (0.999 x 0.9) below the starting 1.
  EXPECT_NEAR(a.strategy.largestFall, 0.07023762, 1e-8);  // 1 - 0.999 x 94/101
  EXPECT_NEAR(a.hold.largestFall, 0.1009, 1e-12);
  EXPECT_EQ(a.strategy.roundTrips, 1);
  EXPECT_EQ(a.strategy.winningTrips, 1);
  EXPECT_EQ(a.strategy.daysInMarket, 11);
  EXPECT_NEAR(a.strategy.marketShare, 11.0 / 19.0, 1e-12);
  EXPECT_EQ(a.hold.daysInMarket, 19);
  EXPECT_EQ(a.hold.winningTrips, 0);

  // One trip of 11 steps can start on days 0 to 8: ending at least 94/92
  // are the starts on 4 (101/90), 5 (95/91) and 6 itself, 3 of the 9; at
  // least buy-and-hold's 92/100 are all 9 (the lowest, from 8, is 92/94).
  // Nine are fewer than the tries: each is taken once, the p exact.
  EXPECT_TRUE(a.luck.exact);
  EXPECT_EQ(a.luck.tries, 9);
  EXPECT_EQ(a.luck.atLeast, (std::vector<long long>{3, 9}));
  EXPECT_DOUBLE_EQ(a.PStrategy(), 1.0 / 3.0);
}

}  // namespace
}  // namespace stock
