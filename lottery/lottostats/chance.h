#pragma once
// What pure chance gives, exactly. Two views of it:
//  - 200 tickets of the lottery's shape chosen uniformly at random for each
//    drawing: per ticket the hypergeometric chance of its regular numbers,
//    combined with the power ball's as the scan counts it (a matching ball
//    adds one winning number); their counts over a run are binomial.
//  - the strategy's own wheel against drawings that come out at random: its
//    200 tickets share 12 to 18 numbers, so they win together or not at all,
//    and its count spreads much wider than 200 independent tickets'. This is
//    the distribution the p-value is taken from.
#include <cstdint>
#include <vector>

#include "lottery/lottostats/wheel_patterns.h"

namespace lottostats {

struct LotteryShape {
  int highestNumber = 0;   // regular numbers (and power-ball candidates) run 1..highestNumber
  int regularDrawn = 0;    // regular numbers per drawing
  int regularSlots = 0;    // regular numbers per ticket
  bool powerBall = false;
  int powerBallRange = 0;  // the power ball is drawn from 1..powerBallRange
  int ticketSize = 0;      // regular slots plus the power ball
};

// The chance that one ticket chosen uniformly at random has exactly h
// winning numbers, h = 0..ticketSize.
std::vector<double> RandomTicketChances(const LotteryShape& shape);

struct Spread {
  double mean = 0.0;
  double sd = 0.0;
};

// Binomial mean and spread of `tickets` independent tickets that each win
// with chance p.
Spread RandomTicketsSpread(double p, long long tickets);

// The chance distribution of one wheel's winning tickets (3 or more winning
// numbers) on a drawing drawn at random.
class WheelChance {
 public:
  WheelChance(const WheelPattern& wheel, const LotteryShape& shape);

  // Entry x: the chance of exactly x winning tickets on one drawing, given
  // which wheel positions hold a power-ball candidate that can be drawn (bit
  // q - 1 for position q; ignored without a power ball).
  std::vector<double> DrawingDistribution(std::uint32_t drawableBalls) const;

 private:
  int wheelSize_;
  LotteryShape shape_;
  // The chance of each count of winning tickets (3 or more regular numbers)
  // when no ball counts, entries 0..200; and per ball position q
  // (1..wheelSize, row q - 1) the chance of each count when a ball drawn at q
  // also makes winners of the tickets with two regular numbers and their
  // power ball there. A drawing's distribution is a blend of these rows.
  std::vector<double> alone_;
  std::vector<double> withBall_;
};

// Mean and spread of a distribution over 0, 1, 2, ...
Spread DistributionSpread(const std::vector<double>& distribution);

// The chance that the sum over a run of drawings, each with its own
// distribution, reaches `observed` or more.
double ChanceOfAtLeast(const std::vector<const std::vector<double>*>& drawings, long long observed);
// The same for several totals over one run, entry i for observed[i]: the
// run's sum is worked out once, up to the largest of them.
std::vector<double> ChancesOfAtLeast(const std::vector<const std::vector<double>*>& drawings,
                                     const std::vector<long long>& observed);

// C(n, k) as a floating value; 0 outside 0 <= k <= n.
double Choose(int n, int k);

}  // namespace lottostats
