#include "stock/stockstats/luck.h"

#include <algorithm>
#include <cmath>

namespace stockstats {

namespace {

// The value at share q of sorted values (nearest rank).
template <typename T>
T AtShare(std::vector<T>& values, double q) {
  if (values.empty()) return T{};
  const auto at = static_cast<std::size_t>(
      std::min<double>(static_cast<double>(values.size() - 1), std::floor(q * static_cast<double>(values.size() - 1) + 0.5)));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

double LogChoose(int n, int k) {
  if (k < 0 || k > n) return -INFINITY;
  return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0);
}

}  // namespace

TimingRandom::TimingRandom(std::uint64_t seed) {
  for (std::uint64_t& word : s_) {
    seed += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    word = z ^ (z >> 31);
  }
}

std::uint64_t TimingRandom::Next() {
  const auto rotl = [](std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

std::uint64_t TimingRandom::Below(std::uint64_t range) {
  // The high half of a 64 x 64 bit product, less the few low halves that
  // would make some results more likely than others (Lemire's method).
  unsigned __int128 product = static_cast<unsigned __int128>(Next()) * range;
  auto low = static_cast<std::uint64_t>(product);
  if (low < range) {
    const std::uint64_t threshold = (std::uint64_t(0) - range) % range;
    while (low < threshold) {
      product = static_cast<unsigned __int128>(Next()) * range;
      low = static_cast<std::uint64_t>(product);
    }
  }
  return static_cast<std::uint64_t>(product >> 64);
}

std::uint64_t DerivedSeed(std::uint64_t seed, std::uint64_t n) {
  std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL * (n + 1);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

bool PlacementSampler::Possible(int days, int trips, int held) {
  const int steps = days - 1;
  return trips >= 1 && held >= trips && steps - held >= trips - 1;
}

double PlacementSampler::Count(int days, int trips, int held) {
  if (!Possible(days, trips, held)) return 0.0;
  // The lengths: held steps cut into `trips` parts of at least one; the
  // gaps: the other steps into trips + 1 parts, the inner ones at least one.
  return std::exp(LogChoose(held - 1, trips - 1) + LogChoose(days - 1 - held + 1, trips));
}

std::vector<std::vector<Trip>> PlacementSampler::Every(int days, int trips, int held) {
  std::vector<std::vector<Trip>> every;
  if (!Possible(days, trips, held)) return every;
  const int steps = days - 1;
  std::vector<Trip> placement;
  // Trip i starts at `from` or later with `left` steps still to hold; what
  // follows must leave room for the other trips and a step between each.
  const auto place = [&](const auto& self, int i, int from, int left) -> void {
    if (i == trips) {
      if (left == 0) every.push_back(placement);
      return;
    }
    const int others = trips - i - 1;
    for (int entry = from; entry + left + others <= steps; ++entry)
      for (int length = 1; length <= left - others; ++length) {
        placement.push_back({entry, entry + length});
        self(self, i + 1, entry + length + 1, left - length);
        placement.pop_back();
      }
  };
  place(place, 0, 0, held);
  return every;
}

PlacementSampler::PlacementSampler(int days, int trips, int held) : days_(days), trips_(trips), held_(held) {
  const int spare = (days - 1 - held) - (trips - 1);
  marks_.assign(static_cast<std::size_t>(std::max({held, spare + trips, 1})) / 64 + 1, 0);
}

void PlacementSampler::Choose(TimingRandom& random, int range, int count, std::vector<int>& chosen) {
  // Floyd's selection (every set of `count` equally likely) into the bits,
  // which then give the numbers in rising order.
  for (int j = range - count; j < range; ++j) {
    const auto t = static_cast<std::size_t>(random.Below(static_cast<std::uint64_t>(j) + 1));
    const std::uint64_t bit = std::uint64_t(1) << (t % 64);
    if (marks_[t / 64] & bit) {
      const auto u = static_cast<std::size_t>(j);
      marks_[u / 64] |= std::uint64_t(1) << (u % 64);
    } else {
      marks_[t / 64] |= bit;
    }
  }
  chosen.clear();
  if (count == 0) return;
  const std::size_t words = static_cast<std::size_t>(range - 1) / 64 + 1;
  for (std::size_t w = 0; w < words; ++w) {
    std::uint64_t word = marks_[w];
    while (word != 0) {
      chosen.push_back(static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(word))));
      word &= word - 1;
    }
    marks_[w] = 0;
  }
}

void PlacementSampler::Draw(TimingRandom& random, std::vector<Trip>& placement) {
  placement.clear();
  // Cut points 1..held-1 split the held steps into the trips' lengths.
  Choose(random, held_ - 1, trips_ - 1, cuts_);
  // Stars and bars: `trips` bars among spare + trips places give the
  // trips + 1 gaps beyond the one step each inner gap must have.
  const int spare = (days_ - 1 - held_) - (trips_ - 1);
  Choose(random, spare + trips_, trips_, gaps_);
  int day = 0;
  int cutBefore = 0;
  for (int i = 0; i < trips_; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    const int gap = i == 0 ? gaps_[0] : gaps_[at] - gaps_[at - 1];
    day += gap;
    const int cut = i + 1 < trips_ ? cuts_[static_cast<std::size_t>(i)] + 1 : held_;
    const int length = cut - cutBefore;
    cutBefore = cut;
    placement.push_back({day, day + length});
    day += length;
  }
}

LuckAnswer AskLuck(const std::vector<double>& closes, const LuckQuestion& q) {
  LuckAnswer answer;
  answer.tries = q.tries;
  answer.atLeast.assign(q.marks.size(), 0);
  const int days = static_cast<int>(closes.size());
  if (q.trips == 0 || !PlacementSampler::Possible(days, q.trips, q.held)) {
    // No round trip to place: every timing keeps the money as it is.
    for (std::size_t m = 0; m < q.marks.size(); ++m) answer.atLeast[m] = Reaches(1.0, q.marks[m]) ? q.tries : 0;
    answer.bandLow.assign(q.bandDays.size(), 1.0f);
    answer.bandHigh.assign(q.bandDays.size(), 1.0f);
    return answer;
  }
  // Few enough placements are each taken once; otherwise they are drawn.
  std::vector<std::vector<Trip>> every;
  if (q.exactWhenFew && PlacementSampler::Count(days, q.trips, q.held) <= static_cast<double>(q.tries) + 0.5) {
    every = PlacementSampler::Every(days, q.trips, q.held);
    answer.exact = true;
    answer.tries = static_cast<long long>(every.size());
  }
  const long long timings = answer.tries;
  TimingRandom random(q.seed);
  PlacementSampler sampler(days, q.trips, q.held);
  std::vector<Trip> placement;
  std::vector<double> multiples;
  multiples.reserve(static_cast<std::size_t>(timings));
  for (long long t = 0; t < timings; ++t) {
    if (answer.exact) placement = every[static_cast<std::size_t>(t)];
    else sampler.Draw(random, placement);
    const double multiple = FinalMultiple(closes, placement, q.cost);
    multiples.push_back(multiple);
    for (std::size_t m = 0; m < q.marks.size(); ++m) answer.atLeast[m] += Reaches(multiple, q.marks[m]) ? 1 : 0;
  }
  answer.low = AtShare(multiples, 0.05);
  answer.median = AtShare(multiples, 0.5);
  answer.high = AtShare(multiples, 0.95);

  // The band: every placement when there are few, else kBandTries drawn
  // (a stream of their own, so the p-values do not hang on the picture).
  const std::size_t bandCount = q.bandDays.size();
  if (bandCount == 0) return answer;
  const bool all = answer.exact && every.size() <= static_cast<std::size_t>(kBandTries);
  const std::size_t bandTries = all ? every.size() : static_cast<std::size_t>(kBandTries);
  TimingRandom bandRandom(DerivedSeed(q.seed, ~std::uint64_t(0)));
  std::vector<float> band(bandCount * bandTries);
  const double keep = 1.0 - q.cost;
  for (std::size_t t = 0; t < bandTries; ++t) {
    if (all) placement = every[t];
    else sampler.Draw(bandRandom, placement);
    double cash = 1.0;
    std::size_t next = 0;
    for (std::size_t b = 0; b < bandCount; ++b) {
      const int day = q.bandDays[b];
      while (next < placement.size() && placement[next].exit <= day) {
        cash *= TripFactor(closes[static_cast<std::size_t>(placement[next].entry)],
                           closes[static_cast<std::size_t>(placement[next].exit)], keep);
        ++next;
      }
      double value = cash;
      if (next < placement.size() && placement[next].entry <= day)
        value = cash * keep *
                (closes[static_cast<std::size_t>(day)] / closes[static_cast<std::size_t>(placement[next].entry)]);
      band[b * bandTries + t] = static_cast<float>(value);
    }
  }
  for (std::size_t b = 0; b < bandCount; ++b) {
    std::vector<float> values(band.begin() + static_cast<std::ptrdiff_t>(b * bandTries),
                              band.begin() + static_cast<std::ptrdiff_t>((b + 1) * bandTries));
    answer.bandLow.push_back(AtShare(values, 0.05));
    answer.bandHigh.push_back(AtShare(values, 0.95));
  }
  return answer;
}

}  // namespace stockstats
