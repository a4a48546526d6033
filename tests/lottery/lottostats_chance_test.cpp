// The exact chance figures of lottostats against simulations that count
// with the scan's own rule (WinningCount), each within its error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "lottery/analysis/scan_engine.h"
#include "lottery/analysis/tickets.h"
#include "lottery/common/settings_file.h"
#include "lottery/lottostats/chance.h"
#include "lottery/lottostats/wheel_patterns.h"

namespace {

using lottostats::LotteryShape;

LotteryShape Shape(int numbers, int drawn, bool ball, int range) {
  LotteryShape shape;
  shape.highestNumber = numbers;
  shape.regularDrawn = drawn;
  shape.regularSlots = drawn;
  shape.powerBall = ball;
  shape.powerBallRange = range;
  shape.ticketSize = drawn + (ball ? 1 : 0);
  return shape;
}

// A context for WinningCount: the lottery's shape, every ranking position
// holding its own number.
lottery::AnalysisContext ContextFor(const LotteryShape& shape) {
  lottery::AnalysisContext context;
  context.lottery.highestNumber = static_cast<std::int16_t>(shape.highestNumber);
  context.lottery.drawSize = static_cast<std::int16_t>(shape.regularDrawn + (shape.powerBall ? 1 : 0));
  context.lottery.hasPowerBall = shape.powerBall ? 1 : 0;
  context.lottery.ticketSize = static_cast<std::int16_t>(shape.ticketSize);
  for (int i = 1; i <= lottery::MaxNumbers; ++i) {
    context.analysis.rankedNumbers[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    context.analysis.rankedPowerBalls[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
  }
  return context;
}

// Different numbers of 1..numbers drawn uniformly: a partial shuffle of an
// order kept from call to call (any order shuffles to a uniform draw).
class Picker {
 public:
  explicit Picker(int numbers) : all_(static_cast<std::size_t>(numbers)) { std::iota(all_.begin(), all_.end(), 1); }
  const std::vector<int>& Pick(std::mt19937& random, int count) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
      std::swap(all_[i], all_[std::uniform_int_distribution<std::size_t>(i, all_.size() - 1)(random)]);
    picked_.assign(all_.begin(), all_.begin() + count);
    return picked_;
  }

 private:
  std::vector<int> all_, picked_;
};

// A drawing drawn at random into slot 0.
void DrawAtRandom(lottery::AnalysisContext& context, const LotteryShape& shape, Picker& picker, std::mt19937& random) {
  const std::vector<int>& regular = picker.Pick(random, shape.regularDrawn);
  for (int j = 1; j <= shape.regularDrawn; ++j)
    context.lottery.drawings[0][static_cast<std::size_t>(j)] = static_cast<std::int16_t>(regular[static_cast<std::size_t>(j - 1)]);
  if (shape.powerBall)
    context.lottery.drawings[0][static_cast<std::size_t>(shape.regularDrawn + 1)] =
        static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, shape.powerBallRange)(random));
}

// A ticket chosen at random as ticket 1, its positions its numbers.
void TicketAtRandom(lottery::AnalysisContext& context, const LotteryShape& shape, Picker& picker, std::mt19937& random) {
  const std::vector<int>& ticket = picker.Pick(random, shape.regularSlots);
  for (int j = 1; j <= shape.regularSlots; ++j)
    context.tickets.at(1, j) = static_cast<std::int16_t>(ticket[static_cast<std::size_t>(j - 1)]);
  if (shape.powerBall)
    context.tickets.at(1, shape.ticketSize) =
        static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, shape.powerBallRange)(random));
}

// Within four standard errors of a frequency over `trials`.
void ExpectFrequency(double exact, long long hits, long long trials, const std::string& what) {
  const double n = static_cast<double>(trials);
  const double error = 4.0 * std::sqrt(exact * (1.0 - exact) / n) + 1e-9;
  EXPECT_NEAR(static_cast<double>(hits) / n, exact, error) << what;
}

TEST(LottostatsChance, OneRandomTicketMatchesTheKnownOddsAndASimulation) {
  // The odds every lottery publishes: all six of 6/49, three of 6/49, the
  // five and the ball of 5/69 with a ball of 26.
  EXPECT_NEAR(lottostats::RandomTicketChances(Shape(49, 6, false, 0))[6] * 13983816.0, 1.0, 1e-9);
  EXPECT_NEAR(lottostats::RandomTicketChances(Shape(49, 6, false, 0))[3], 246820.0 / 13983816.0, 1e-12);
  EXPECT_NEAR(lottostats::RandomTicketChances(Shape(69, 5, true, 26))[6] * 292201338.0, 1.0, 1e-9);

  const LotteryShape shapes[] = {Shape(69, 5, true, 26), Shape(49, 6, false, 0), Shape(20, 4, true, 8)};
  std::mt19937 random(17);
  for (const LotteryShape& shape : shapes) {
    const std::vector<double> exact = lottostats::RandomTicketChances(shape);
    EXPECT_NEAR(std::accumulate(exact.begin(), exact.end(), 0.0), 1.0, 1e-12);
    lottery::AnalysisContext context = ContextFor(shape);
    Picker picker(shape.highestNumber);
    constexpr long long kTrials = 200000;
    std::vector<long long> seen(exact.size(), 0);
    for (long long trial = 0; trial < kTrials; ++trial) {
      DrawAtRandom(context, shape, picker, random);
      TicketAtRandom(context, shape, picker, random);
      ++seen[static_cast<std::size_t>(lottery::WinningCount(context, 1))];
    }
    for (std::size_t h = 0; h < exact.size(); ++h)
      ExpectFrequency(exact[h], seen[h], kTrials, std::to_string(shape.highestNumber) + " h=" + std::to_string(h));
  }
}

TEST(LottostatsChance, TwoHundredRandomTicketsOverARunSpreadAsComputed) {
  const LotteryShape shape = Shape(20, 4, true, 8);
  const std::vector<double> exact = lottostats::RandomTicketChances(shape);
  const double win = std::accumulate(exact.begin() + 3, exact.end(), 0.0);
  constexpr int kDrawings = 3, kRuns = 3000;
  const lottostats::Spread expected = lottostats::RandomTicketsSpread(win, 200LL * kDrawings);
  lottery::AnalysisContext context = ContextFor(shape);
  Picker picker(shape.highestNumber);
  std::mt19937 random(5);
  std::vector<double> totals;
  for (int run = 0; run < kRuns; ++run) {
    int winners = 0;
    for (int d = 0; d < kDrawings; ++d) {
      DrawAtRandom(context, shape, picker, random);
      for (int t = 1; t <= 200; ++t) {
        TicketAtRandom(context, shape, picker, random);
        winners += lottery::WinningCount(context, 1) >= 3 ? 1 : 0;
      }
    }
    totals.push_back(winners);
  }
  const double mean = std::accumulate(totals.begin(), totals.end(), 0.0) / kRuns;
  double square = 0.0;
  for (const double t : totals) square += (t - mean) * (t - mean);
  const double sd = std::sqrt(square / (kRuns - 1));
  EXPECT_NEAR(mean, expected.mean, 4.0 * expected.sd / std::sqrt(kRuns));
  EXPECT_NEAR(sd, expected.sd, 0.1 * expected.sd);
}

// The wheel of 12 from the shipped index sequence, against drawings drawn at
// random: the exact distribution of one drawing's winners and the chance of
// a run's total, against counting the real tickets.
TEST(LottostatsChance, AWheelOnRandomDrawingsMatchesASimulation) {
  struct Case {
    LotteryShape shape;
    // The power-ball candidates at wheel positions 1..12; some cannot be drawn.
    std::array<std::int16_t, 12> balls;
  } cases[] = {
      {Shape(20, 4, true, 8), {9, 1, 10, 2, 11, 3, 12, 4, 13, 5, 14, 6}},
      {Shape(25, 5, false, 0), {}},
  };
  const auto sequence = lottery::DefaultIndexSequence();
  std::mt19937 random(99);
  for (const Case& c : cases) {
    std::array<lottostats::WheelPattern, lottery::WheelIndexes + 1> wheels;
    ASSERT_EQ(lottostats::BuildWheelPatterns(sequence, c.shape.ticketSize, c.shape.powerBall, wheels), "");
    std::uint32_t drawable = 0;
    lottery::AnalysisContext context = ContextFor(c.shape);
    // Any ranking will do: the wheel holds its numbers in reverse.
    for (int i = 1; i <= c.shape.highestNumber; ++i)
      context.analysis.rankedNumbers[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(c.shape.highestNumber + 1 - i);
    for (int q = 1; q <= 12; ++q) {
      const std::int16_t ball = c.balls[static_cast<std::size_t>(q - 1)];
      context.analysis.rankedPowerBalls[static_cast<std::size_t>(q)] = ball;
      if (ball >= 1 && ball <= c.shape.powerBallRange) drawable |= 1u << (q - 1);
    }
    ASSERT_EQ(lottery::MakeTicketsFrom(sequence, 12, c.shape.ticketSize, context.tickets), "");

    const lottostats::WheelChance chance(wheels[1], c.shape);
    const std::vector<double> exact = chance.DrawingDistribution(drawable);
    EXPECT_NEAR(std::accumulate(exact.begin(), exact.end(), 0.0), 1.0, 1e-12);
    Picker picker(c.shape.highestNumber);
    constexpr long long kTrials = 40000;
    std::vector<long long> seen(exact.size(), 0);
    std::vector<int> winnersOf;
    for (long long trial = 0; trial < kTrials; ++trial) {
      DrawAtRandom(context, c.shape, picker, random);
      int winners = 0;
      for (int t = 1; t <= 200; ++t) winners += lottery::WinningCount(context, t) >= 3 ? 1 : 0;
      ++seen[static_cast<std::size_t>(winners)];
      winnersOf.push_back(winners);
    }
    for (std::size_t x = 0; x < exact.size(); ++x)
      ExpectFrequency(exact[x], seen[x], kTrials, "winners " + std::to_string(x));

    // Runs of four drawings, four drawings of the above in turn: the chance
    // of reaching a total.
    constexpr int kRuns = static_cast<int>(kTrials / 4);
    const std::vector<const std::vector<double>*> run(4, &exact);
    const lottostats::Spread one = lottostats::DistributionSpread(exact);
    std::vector<int> totals;
    for (std::size_t r = 0; r < static_cast<std::size_t>(kRuns); ++r)
      totals.push_back(winnersOf[4 * r] + winnersOf[4 * r + 1] + winnersOf[4 * r + 2] + winnersOf[4 * r + 3]);
    for (const double above : {0.0, 1.0, 2.5}) {
      const auto threshold = static_cast<long long>(std::ceil(4 * one.mean + above * 2 * one.sd));
      const auto reached = std::count_if(totals.begin(), totals.end(), [&](int t) { return t >= threshold; });
      ExpectFrequency(lottostats::ChanceOfAtLeast(run, threshold), reached, kRuns,
                      "total of at least " + std::to_string(threshold));
    }
    EXPECT_EQ(lottostats::ChanceOfAtLeast(run, 0), 1.0);
  }
}

// A wheel's distribution is exact: against the winners counted over every
// drawing there is (every set of regular numbers and every power ball), the
// wheel of 12 (or 14) holding the numbers 1..12 (1..14). The power-ball
// candidates are 1..6 at positions 1..6 and out of the range elsewhere, so
// balls 7 and 8 bring none. The counting walk lays the tickets out by their
// balls: the shipped sequence packs each ball's tickets into one word (for
// its 12 balls and its 14 alike), the sequence that gives every ticket the
// ball at position 5 runs them over four words.
TEST(LottostatsChance, AWheelsDistributionIsTheCountOverEveryDrawing) {
  std::vector<std::int16_t> oneBall;
  while (oneBall.size() < static_cast<std::size_t>(lottery::IndexSequenceLength))
    for (const int v : {1, 2, 3, 4, 5, 6, 7, 8, 9, 5, 10, 11, 12, 1, 5, 2, 9, 12, 6, 5})
      oneBall.push_back(static_cast<std::int16_t>(v));
  const std::vector<std::int16_t> shipped = lottery::DefaultIndexSequence();
  struct Case {
    LotteryShape shape;
    const std::vector<std::int16_t>* sequence;
    std::size_t wheelIndex;
  } cases[] = {
      {Shape(14, 4, true, 8), &shipped, 1},
      {Shape(14, 4, true, 8), &shipped, 2},
      {Shape(14, 4, true, 8), &oneBall, 1},
      {Shape(15, 5, false, 0), &shipped, 1},
  };
  for (const Case& c : cases) {
    std::array<lottostats::WheelPattern, lottery::WheelIndexes + 1> wheels;
    ASSERT_EQ(lottostats::BuildWheelPatterns(*c.sequence, c.shape.ticketSize, c.shape.powerBall, wheels), "");
    const lottostats::WheelPattern& wheel = wheels[c.wheelIndex];
    std::vector<double> counted(lottery::TicketCount + 1, 0.0);
    const int balls = c.shape.powerBall ? c.shape.powerBallRange : 1;
    const double each = 1.0 / (lottostats::Choose(c.shape.highestNumber, c.shape.regularDrawn) * balls);
    lottostats::ForEachSubset(c.shape.highestNumber, c.shape.regularDrawn, [&](std::uint32_t drawn) {
      for (int ball = 1; ball <= balls; ++ball) {
        int winners = 0;
        for (std::size_t t = 0; t < wheel.regular.size(); ++t) {
          const bool ballWins = c.shape.powerBall && wheel.powerBall[t] <= 6 && wheel.powerBall[t] == ball;
          winners += lottostats::PositionCount(wheel.regular[t] & drawn) + (ballWins ? 1 : 0) >= 3 ? 1 : 0;
        }
        counted[static_cast<std::size_t>(winners)] += each;
      }
    });
    const std::vector<double> exact = lottostats::WheelChance(wheel, c.shape).DrawingDistribution(0x3F);
    ASSERT_EQ(exact.size(), counted.size());
    for (std::size_t x = 0; x < exact.size(); ++x)
      EXPECT_NEAR(exact[x], counted[x], 1e-12) << "wheel " << wheel.wheelSize << ", winners " << x;
  }
}

// The sum over a run, worked out once for several totals, against sums
// counted by hand: drawings that share a distribution (taken together) and
// one of their own, with counts past the largest total asked about.
TEST(LottostatsChance, OneRunAnswersEveryTotalAsOnItsOwn) {
  const std::vector<double> coin{0.5, 0.5}, die{0.25, 0.0, 0.0, 0.75};
  // The coins give 0, 1, 2 with 1/4, 1/2, 1/4; the die 0 or 3. At least 2:
  // the die's 3, or its 0 and both coins; at least 4: the die's 3 and a coin.
  const std::vector<const std::vector<double>*> run{&coin, &die, &coin};
  struct Case {
    long long observed;
    double chance;
  } cases[] = {{0, 1.0}, {1, 1.0 - 0.0625}, {2, 0.75 + 0.25 * 0.25}, {3, 0.75}, {4, 0.75 * 0.75}, {5, 0.75 * 0.25}, {6, 0.0}};
  std::vector<long long> observed;
  for (const Case& c : cases) observed.push_back(c.observed);
  const std::vector<double> together = lottostats::ChancesOfAtLeast(run, observed);
  ASSERT_EQ(together.size(), observed.size());
  for (std::size_t i = 0; i < observed.size(); ++i) {
    EXPECT_NEAR(together[i], cases[i].chance, 1e-15) << "at least " << cases[i].observed;
    EXPECT_NEAR(lottostats::ChanceOfAtLeast(run, cases[i].observed), cases[i].chance, 1e-15) << cases[i].observed;
  }
}

}  // namespace
