#pragma once
// Random timing: what trading at moments chosen by chance gives over the
// same days. A timing makes the same number of round trips as the strategy
// and spends the same number of day-to-day steps in the market; every such
// placement over the days is equally likely (trips of at least one step,
// at least one step out of the market between two of them, any lengths
// that add up). Each is traded with the same costs.
//
// The share of the timings that end with at least a given final multiple
// is the p-value that random timing does as well. When there are no more
// placements than tries, every placement is taken once instead, and the
// shares are exact. A timing equal to the
// strategy's own trips gives its multiple to the last bit (trading.h); a
// multiple within a billionth of the mark counts as reaching it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stock/stockstats/trading.h"

namespace stockstats {

// The random numbers of the timings: xoshiro256** seeded through
// splitmix64, so a seed gives the same timings on every machine, and fast
// enough for millions of draws a second.
class TimingRandom {
 public:
  explicit TimingRandom(std::uint64_t seed);
  std::uint64_t Next();
  // A whole number of 0..range-1, every one equally likely (range >= 1).
  std::uint64_t Below(std::uint64_t range);

 private:
  std::uint64_t s_[4];
};

// Draws placements of `trips` round trips holding `held` steps over the
// steps between `days` closes, uniformly among all of them.
class PlacementSampler {
 public:
  // Whether such a placement exists: 1 <= trips <= held and the steps out
  // of the market leave a gap between every two trips.
  static bool Possible(int days, int trips, int held);
  // The number of placements, as a floating value.
  static double Count(int days, int trips, int held);
  // Every placement, in order of their first entry, then their lengths
  // (only for few: see Count).
  static std::vector<std::vector<Trip>> Every(int days, int trips, int held);

  PlacementSampler(int days, int trips, int held);
  // One placement, its trips in day order.
  void Draw(TimingRandom& random, std::vector<Trip>& placement);

 private:
  // `count` distinct whole numbers of 0..range-1, rising, into `chosen`.
  void Choose(TimingRandom& random, int range, int count, std::vector<int>& chosen);

  int days_, trips_, held_;
  std::vector<std::uint64_t> marks_;  // a bit per number of the range
  std::vector<int> cuts_, gaps_;
};

// The seed of the sweep's n-th set of lengths, from the run's seed.
std::uint64_t DerivedSeed(std::uint64_t seed, std::uint64_t n);

// The band of the picture is taken from this many timings drawn (or from
// every placement, when there are no more).
inline constexpr long long kBandTries = 10000;

struct LuckQuestion {
  int trips = 0;  // round trips of each timing
  int held = 0;   // steps in the market of each timing
  double cost = 0.0;
  long long tries = 0;
  std::uint64_t seed = 0;
  // With no more placements than tries, take each once (exact shares).
  bool exactWhenFew = true;
  std::vector<double> marks;  // final multiples to count the timings reaching
  // Days on which to keep every timing's money, for the band of the
  // picture (rising); empty: none kept.
  std::vector<int> bandDays;
};

struct LuckAnswer {
  std::vector<long long> atLeast;  // per mark: the timings ending with at least it
  long long tries = 0;             // the timings: the tries, or every placement
  bool exact = false;              // every placement taken once
  // The timings' final multiples at 5%, 50% and 95% of them.
  double low = 1.0, median = 1.0, high = 1.0;
  // Per band day: 5% and 95% of the timings' money that day.
  std::vector<float> bandLow, bandHigh;
  double Share(std::size_t mark) const {
    return tries > 0 ? static_cast<double>(atLeast[mark]) / static_cast<double>(tries) : 1.0;
  }
};

// The timings over `closes`. With no trips to place (the strategy made
// none), every timing is no trade: each mark of 1 or less is reached by all.
LuckAnswer AskLuck(const std::vector<double>& closes, const LuckQuestion& question);

// Whether `multiple` counts as reaching `mark`.
inline bool Reaches(double multiple, double mark) { return multiple >= mark * (1.0 - 1e-9); }

}  // namespace stockstats
