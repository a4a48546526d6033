// Random timing: every placement of the trips equally likely, the p-value
// the share of them reaching the mark (against an exact count on series
// small enough to list every placement), and p-values that spread as
// chance says on random walks, where timing cannot beat luck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "stock/stockstats/analysis.h"
#include "stock/stockstats/luck.h"
#include "tests/stock/stockstats_fixture.h"

namespace stock {
namespace {

using namespace fixtures;
using stockstats::Trip;

// Every placement of `trips` round trips holding `held` of the steps
// between `days` closes, listed from the bits of the held steps: exactly
// that many steps held, in exactly that many runs (a run is a trip; two
// runs always have a step out of the market between them).
std::vector<std::vector<Trip>> EveryPlacement(int days, int trips, int held) {
  std::vector<std::vector<Trip>> all;
  const int steps = days - 1;
  for (unsigned mask = 0; mask < (1u << steps); ++mask) {
    if (__builtin_popcount(mask) != held) continue;
    std::vector<Trip> placement;
    for (int s = 0; s < steps; ++s) {
      if (!(mask & (1u << s))) continue;
      if (s > 0 && (mask & (1u << (s - 1)))) placement.back().exit = s + 1;
      else placement.push_back({s, s + 1});
    }
    if (static_cast<int>(placement.size()) == trips) all.push_back(placement);
  }
  return all;
}

TEST(StockstatsLuck, EveryPlacementIsDrawnAndEquallyOften) {
  for (const auto& [days, trips, held] : {std::tuple{12, 2, 5}, std::tuple{14, 3, 6}, std::tuple{10, 1, 4}}) {
    SCOPED_TRACE(std::to_string(days) + " days, " + std::to_string(trips) + " trips, " + std::to_string(held));
    const std::vector<std::vector<Trip>> every = EveryPlacement(days, trips, held);
    ASSERT_FALSE(every.empty());
    EXPECT_DOUBLE_EQ(std::round(stockstats::PlacementSampler::Count(days, trips, held)),
                     static_cast<double>(every.size()));
    // The program's own list, for exact shares, is the same list.
    std::vector<std::vector<Trip>> listed = stockstats::PlacementSampler::Every(days, trips, held);
    std::sort(listed.begin(), listed.end(), [](const auto& x, const auto& y) {
      return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](const Trip& a, const Trip& b) {
        return std::pair{a.entry, a.exit} < std::pair{b.entry, b.exit};
      });
    });
    std::vector<std::vector<Trip>> masks = every;
    std::sort(masks.begin(), masks.end(), [](const auto& x, const auto& y) {
      return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](const Trip& a, const Trip& b) {
        return std::pair{a.entry, a.exit} < std::pair{b.entry, b.exit};
      });
    });
    EXPECT_EQ(listed, masks);
    std::map<std::vector<std::pair<int, int>>, long> seen;
    for (const auto& p : every) {
      std::vector<std::pair<int, int>> key;
      for (const Trip& t : p) key.push_back({t.entry, t.exit});
      seen[key] = 0;
    }
    stockstats::PlacementSampler sampler(days, trips, held);
    stockstats::TimingRandom random(99);
    const long perPlacement = 500;
    const long draws = perPlacement * static_cast<long>(every.size());
    std::vector<Trip> placement;
    for (long i = 0; i < draws; ++i) {
      sampler.Draw(random, placement);
      std::vector<std::pair<int, int>> key;
      for (const Trip& t : placement) key.push_back({t.entry, t.exit});
      auto at = seen.find(key);
      ASSERT_NE(at, seen.end()) << "a placement that breaks the rules, drawn " << i;
      ++at->second;
    }
    // Chi-square over the placements, against its mean (cells - 1) and
    // six of its spreads (sqrt(2 (cells - 1))).
    double chi = 0;
    for (const auto& [key, count] : seen)
      chi += static_cast<double>((count - perPlacement) * (count - perPlacement)) / static_cast<double>(perPlacement);
    const double cells = static_cast<double>(every.size());
    EXPECT_LT(chi, cells - 1 + 6 * std::sqrt(2 * (cells - 1))) << "placements not drawn equally often";
  }
}

TEST(StockstatsLuck, ThePValueIsTheShareOfEveryPlacementReachingTheMark) {
  // Marks: a placement's own multiple (so ties count), the best and the
  // worst of all (one placement, and all of them). Drawn 200,000 times the
  // shares stay within 4.5 spreads of the counts; with no more placements
  // than tries every one is taken once and the shares are the counts.
  const std::vector<double> closes = RandomWalk(3, 13, 0.05);
  const int trips = 2, held = 6;
  const std::vector<std::vector<Trip>> every = EveryPlacement(13, trips, held);
  ASSERT_EQ(every.size(), 5u * 21u);  // C(5,1) x C(13 - 1 - 6 + 1, 2)
  std::vector<double> multiples;
  for (const auto& p : every) multiples.push_back(stockstats::FinalMultiple(closes, p, 0.002));
  const double best = *std::max_element(multiples.begin(), multiples.end());
  const double worst = *std::min_element(multiples.begin(), multiples.end());
  stockstats::LuckQuestion q;
  q.trips = trips;
  q.held = held;
  q.cost = 0.002;
  q.tries = 200000;
  q.seed = 4;
  q.marks = {multiples[17], multiples[60], best, worst};
  q.exactWhenFew = false;
  const stockstats::LuckAnswer drawn = stockstats::AskLuck(closes, q);
  q.exactWhenFew = true;
  const stockstats::LuckAnswer listed = stockstats::AskLuck(closes, q);
  EXPECT_FALSE(drawn.exact);
  EXPECT_EQ(drawn.tries, 200000);
  EXPECT_TRUE(listed.exact);
  EXPECT_EQ(listed.tries, 105);
  for (std::size_t m = 0; m < q.marks.size(); ++m) {
    const auto reaching = std::count_if(multiples.begin(), multiples.end(),
                                        [&](double v) { return v >= q.marks[m]; });
    const double exact = static_cast<double>(reaching) / static_cast<double>(every.size());
    const double spread = std::sqrt(exact * (1 - exact) / static_cast<double>(q.tries));
    EXPECT_NEAR(drawn.Share(m), exact, 4.5 * spread + 1e-12) << "mark " << m << ": " << reaching << " of "
                                                               << every.size();
    EXPECT_EQ(listed.atLeast[m], reaching) << "mark " << m;
  }
  EXPECT_EQ(drawn.atLeast[3], q.tries);
  EXPECT_GT(drawn.atLeast[2], 0);
  EXPECT_EQ(listed.atLeast[2], 1);
}

// The distance of the p-values' spread from the even spread of chance
// (the largest gap between their share below x and x), and the share of
// them at or below 0.1.
double DistanceFromEven(std::vector<double> ps) {
  std::sort(ps.begin(), ps.end());
  double distance = 0;
  const double n = static_cast<double>(ps.size());
  for (std::size_t i = 0; i < ps.size(); ++i)
    distance = std::max({distance, std::fabs((static_cast<double>(i) + 1) / n - ps[i]),
                         std::fabs(static_cast<double>(i) / n - ps[i])});
  return distance;
}
double ShareAtMost(const std::vector<double>& ps, double x) {
  return static_cast<double>(std::count_if(ps.begin(), ps.end(), [&](double p) { return p <= x; })) /
         static_cast<double>(ps.size());
}

TEST(StockstatsLuck, OnRandomWalksThePValuesSpreadAsChanceSays) {
  // 300 walks without drift, each traded by the signals and judged against
  // 500 timings. Where no timing can know the future the p-values spread
  // evenly: the largest gap to the even spread stays below 0.12 (chance
  // alone passes 0.094 once in a hundred times at 300), and about a tenth
  // are at most 0.1. The same checks on a timing that peeks a day ahead now
  // and then (on one day in 25 it gets in before a rise or out before a
  // fall) must fail, or they prove nothing: its edge is a dozen peeks.
  std::vector<double> signalsP, peekingP;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    const std::vector<double> closes = RandomWalk(seed, 400);
    stockstats::Settings settings;
    settings.tries = 500;
    settings.seed = seed;
    const stockstats::Analysis a =
        stockstats::Analyse(stockstats::FromFile(SeriesOf(PriceFileOf(closes)), {10, 3, 2}), settings);
    ASSERT_GT(a.strategy.roundTrips, 3) << seed;
    signalsP.push_back(a.PStrategy());

    std::vector<std::int16_t> peeking(closes.size(), SignalNone);
    std::mt19937 coin(seed);
    bool in = false;
    for (std::size_t d = 0; d + 2 < closes.size(); ++d) {
      if (coin() % 25 != 0) continue;  // a look ahead on one day in 25
      const bool rise = closes[d + 2] > closes[d + 1];
      if (!in && rise) peeking[d] = SignalBuy, in = true;
      else if (in && !rise) peeking[d] = SignalSell, in = false;
    }
    const stockstats::RunFigures f =
        stockstats::Evaluate(a.closes, stockstats::TradeSignals(peeking), 0.001, a.calendarDays);
    stockstats::LuckQuestion q;
    q.trips = f.roundTrips;
    q.held = f.daysInMarket;
    q.cost = 0.001;
    q.tries = 500;
    q.seed = seed;
    q.marks = {f.multiple};
    peekingP.push_back(stockstats::AskLuck(a.closes, q).Share(0));
  }
  EXPECT_LT(DistanceFromEven(signalsP), 0.12);
  EXPECT_GT(ShareAtMost(signalsP, 0.1), 0.04);
  EXPECT_LT(ShareAtMost(signalsP, 0.1), 0.18);
  EXPECT_GT(DistanceFromEven(peekingP), 0.12);
  EXPECT_GT(ShareAtMost(peekingP, 0.1), 0.18);
}

TEST(StockstatsLuck, TheSeedMakesTheTimingsRepeatable) {
  const stockstats::FileSeries series = SeriesOf(PriceFileOf(RandomWalk(8, 300)));
  const auto run = [&](std::uint64_t seed) {
    stockstats::Settings settings;
    settings.tries = 3000;
    settings.seed = seed;
    return stockstats::Analyse(stockstats::FromFile(series, {20, 5, 3}), settings).luck;
  };
  const stockstats::LuckAnswer first = run(12), again = run(12), other = run(13);
  EXPECT_EQ(first.atLeast, again.atLeast);
  EXPECT_EQ(first.low, again.low);
  EXPECT_EQ(first.high, again.high);
  EXPECT_TRUE(first.low != other.low || first.high != other.high || first.atLeast != other.atLeast);
}

TEST(StockstatsLuck, NoTradeLeavesNothingToPlace) {
  // Every timing of no trades keeps the money at 1: at least 1 for all of
  // them, at least a gain for none.
  stockstats::LuckQuestion q;
  q.tries = 100;
  q.marks = {1.0, 1.2};
  const stockstats::LuckAnswer answer = stockstats::AskLuck({10, 11, 12}, q);
  EXPECT_EQ(answer.atLeast, (std::vector<long long>{100, 0}));
}

TEST(StockstatsLuck, TheSweepTriesTheWholeGridThatFitsTheDays) {
  const stockstats::FileSeries series = SeriesOf(PriceFileOf(RandomWalk(21, 120)));
  stockstats::Settings settings;
  settings.tries = 200;
  settings.seed = 3;
  settings.sweep = true;
  const stockstats::Analysis a = stockstats::Analyse(stockstats::FromFile(series, {30, 10, 5}), settings);
  ASSERT_TRUE(a.sweep);
  const stockstats::Sweep& sweep = *a.sweep;
  // Every long above every short with every chord: those the 120 days hold
  // (long + chord <= 120) are tried, the others counted.
  int fits = 0, tooLong = 0;
  for (const int l : stockstats::SweepLongs())
    for (const int s : stockstats::SweepShorts())
      for (const int c : stockstats::SweepChords())
        if (s < l) ++(l + c <= 120 ? fits : tooLong);
  EXPECT_EQ(static_cast<int>(sweep.rows.size()), fits);
  EXPECT_EQ(sweep.tooLong, tooLong);
  EXPECT_GT(tooLong, 0);
  const std::vector<std::size_t> order = sweep.ByMultiple();
  for (std::size_t i = 1; i < order.size(); ++i)
    EXPECT_GE(sweep.rows[order[i - 1]].multiple, sweep.rows[order[i]].multiple);
  // A set of the grid gives what the run with those lengths gives.
  const auto same = std::find_if(sweep.rows.begin(), sweep.rows.end(),
                                 [](const stockstats::SweepRow& r) { return r.lengths == stockstats::Lengths{30, 10, 5}; });
  ASSERT_NE(same, sweep.rows.end());
  EXPECT_EQ(same->multiple, a.strategy.multiple);
  EXPECT_EQ(same->roundTrips, a.strategy.roundTrips);
  EXPECT_EQ(same->daysInMarket, a.strategy.daysInMarket);
  for (const stockstats::SweepRow& r : sweep.rows) EXPECT_NEAR(r.p, static_cast<double>(r.atLeast) / 200.0, 1e-15);
}

}  // namespace
}  // namespace stock
