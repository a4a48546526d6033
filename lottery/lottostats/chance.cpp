/*
 * Works out winning chances by counting combinations instead of simulating. RandomTicketChances
 * and RandomTicketsSpread treat tickets as independent. WheelChance instead goes through the ways
 * a drawing can fall on the wheel's positions, counts the winning tickets of each once in its
 * constructor, and then weighs those counts for a given set of drawable balls. ChanceOfAtLeast
 * combines such per-drawing distributions into the chance of a total over a run.
 */
#include "lottery/lottostats/chance.h"

#include <algorithm>
#include <cmath>

namespace lottostats {

double Choose(int n, int k) {
  if (k < 0 || n < 0 || k > n) return 0.0;
  k = std::min(k, n - k);
  double value = 1.0;
  // Each step leaves a whole binomial, C(n-k+i, i), so intermediate values stay no larger than the
  // result. For C(5, 2): 1 * 4 / 1 = 4, then 4 * 5 / 2 = 10.
  for (int i = 1; i <= k; ++i) value = value * (n - k + i) / i;
  return value;
}

namespace {

// Chance that a ticket of `slots` numbers shares exactly m with a drawing of
// `drawn` numbers, both out of `numbers`.
double Hypergeometric(int numbers, int drawn, int slots, int m) {
  const double all = Choose(numbers, slots);
  // With 49 numbers, 6 drawn and 6 on the ticket, exactly 3 shared gives 20 * 12341 / 13983816,
  // about 0.0177.
  return all > 0 ? Choose(drawn, m) * Choose(numbers - drawn, slots - m) / all : 0.0;
}

}  // namespace

std::vector<double> RandomTicketChances(const LotteryShape& shape) {
  std::vector<double> chances(static_cast<std::size_t>(std::max(shape.ticketSize, 0)) + 1, 0.0);
  const double ball = shape.powerBall && shape.powerBallRange > 0 ? 1.0 / shape.powerBallRange : 0.0;
  for (int m = 0; m <= shape.regularSlots; ++m) {
    const double regular = Hypergeometric(shape.highestNumber, shape.regularDrawn, shape.regularSlots, m);
    const auto at = static_cast<std::size_t>(m);
    if (shape.powerBall) {
      // A matching ball moves the ticket up one count: two regular numbers with the ball are added
      // to entry 3, without it to entry 2.
      chances[at] += regular * (1.0 - ball);
      if (at + 1 < chances.size()) chances[at + 1] += regular * ball;
    } else if (at < chances.size()) {
      chances[at] += regular;
    }
  }
  return chances;
}

Spread RandomTicketsSpread(double p, long long tickets) {
  const auto n = static_cast<double>(tickets);
  return {n * p, std::sqrt(n * p * (1.0 - p))};
}

WheelChance::WheelChance(const WheelPattern& wheel, const LotteryShape& shape)
    : wheelSize_(wheel.wheelSize), shape_(shape) {
  // Positions past the lottery's numbers hold no number and are never drawn.
  const int usable = std::min(wheel.wheelSize, shape.highestNumber);
  const int most = std::min(usable, shape.regularDrawn);
  // Number of equally likely drawings, the divisor for each subset's chance. For 49 numbers, 6
  // drawn and a wheel of 18, one given set of 3 positions has chance C(31, 3) / C(49, 6), about
  // 0.00032.
  const double drawings = Choose(shape.highestNumber, shape.regularDrawn);
  for (int size = 0; size <= most; ++size) {
    // Exactly these `size` wheel numbers drawn, the rest from outside the wheel.
    const double chance = Choose(shape.highestNumber - usable, shape.regularDrawn - size) / drawings;
    ForEachSubset(usable, size, [&](std::uint32_t mask) {
      Subset subset{mask, chance, 0};
      std::array<std::uint8_t, 33> twos{};
      for (std::size_t t = 0; t < wheel.regular.size(); ++t) {
        const int held = PositionCount(wheel.regular[t] & mask);
        // Three regular hits win whatever the ball does, so only tickets with exactly two are
        // tallied by ball position; with fewer, the ball cannot lift them to three.
        if (held >= 3) ++subset.winners;
        else if (held == 2) ++twos[wheel.powerBall[t]];
      }
      subsets_.push_back(subset);
      // Each subset adds exactly wheelSize_ entries, so those of subset i begin at i * wheelSize_,
      // the index DrawingDistribution uses.
      if (shape.powerBall)
        for (int q = 1; q <= wheelSize_; ++q) ballWinners_.push_back(twos[static_cast<std::size_t>(q)]);
    });
  }
}

std::vector<double> WheelChance::DrawingDistribution(std::uint32_t drawableBalls) const {
  std::vector<double> distribution(lottery::TicketCount + 1, 0.0);
  const bool ball = shape_.powerBall && shape_.powerBallRange > 0;
  const double perBall = ball ? 1.0 / shape_.powerBallRange : 0.0;
  const int drawable = ball ? PositionCount(drawableBalls) : 0;
  // Chance that the ball matches no drawable position, each position counting as one distinct
  // ball: with a range of 26 and 10 drawable positions it is 16/26.
  const double noBall = 1.0 - perBall * drawable;
  for (std::size_t i = 0; i < subsets_.size(); ++i) {
    const Subset& subset = subsets_[i];
    distribution[subset.winners] += subset.chance * noBall;
    if (!ball) continue;
    for (int q = 1; q <= wheelSize_; ++q) {
      // Positions that cannot be drawn are already covered by noBall.
      if ((drawableBalls >> (q - 1) & 1u) == 0) continue;
      const std::size_t extra = ballWinners_[i * static_cast<std::size_t>(wheelSize_) + static_cast<std::size_t>(q - 1)];
      distribution[subset.winners + extra] += subset.chance * perBall;
    }
  }
  return distribution;
}

Spread DistributionSpread(const std::vector<double>& distribution) {
  double mean = 0.0, square = 0.0;
  for (std::size_t x = 0; x < distribution.size(); ++x) {
    const auto v = static_cast<double>(x);
    mean += v * distribution[x];
    square += v * v * distribution[x];
  }
  // Rounding can push the difference slightly below zero, which would make the square root NaN.
  return {mean, std::sqrt(std::max(square - mean * mean, 0.0))};
}

double ChanceOfAtLeast(const std::vector<const std::vector<double>*>& drawings, long long observed) {
  if (observed <= 0) return 1.0;
  // Sums from `observed` on are kept together in the last entry: once the
  // running total gets there, the rest of the run cannot take it back.
  const auto cap = static_cast<std::size_t>(observed);
  std::vector<double> total(cap + 1, 0.0), next(cap + 1);
  total[0] = 1.0;
  for (const std::vector<double>* drawing : drawings) {
    std::fill(next.begin(), next.end(), 0.0);
    for (std::size_t y = 0; y < drawing->size(); ++y) {
      const double py = (*drawing)[y];
      if (py == 0.0) continue;
      for (std::size_t x = 0; x <= cap; ++x) {
        if (total[x] == 0.0) continue;
        // Adds one drawing to the running total by convolution. With a cap of 3, a total of 2 and
        // 4 more winners lands in entry 3.
        next[std::min(x + y, cap)] += total[x] * py;
      }
    }
    total.swap(next);
  }
  return std::min(total[cap], 1.0);
}

}  // namespace lottostats
