#include "lottery/lottostats/chance.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

namespace {

// The bit count of a word: by hand (see PositionCount), or by the
// processor's own instruction where it has one.
struct CountByHand {
  static int In(std::uint64_t word) { return TicketsIn(word); }
};
struct CountByProcessor {
  static int In(std::uint64_t word) { return __builtin_popcountll(word); }
};

constexpr std::size_t kCounts = lottery::TicketCount + 1;

// Where one ball position's tickets stand: a run of bits in one word.
struct BallRun {
  std::size_t word = 0;
  std::uint64_t bits = 0;
};

// The wheel's tickets laid out for the walk, in an order of its own (see
// LayOut): holding[p] the tickets that take position p + 1; per ball
// position q (entry q - 1) its tickets, as runs.
constexpr std::size_t kPositions = 32;  // a wheel's positions at most

struct Layout {
  std::array<TicketSet, kPositions> holding{};
  std::vector<std::vector<BallRun>> balls;
};

// Every ball position's tickets in one word each where they can be packed so
// (the longest runs placed first, each in the first word with room): the
// walk then counts a ball's tickets with one AND and one bit count. Else
// (a ball with more than 64 tickets, or no packing found) in the order of
// their balls, a run then reaching over into the next words.
bool LayOut(const WheelPattern& wheel, std::size_t balls, bool packed, Layout& layout) {
  std::vector<std::vector<std::size_t>> byBall(balls + 1);
  for (std::size_t t = 0; t < wheel.regular.size(); ++t)
    byBall[balls == 0 ? 0 : std::min<std::size_t>(wheel.powerBall[t], balls)].push_back(t);
  std::vector<std::size_t> start(balls + 1, 0);  // the first bit of each ball's tickets
  if (packed) {
    std::vector<std::size_t> order;
    for (std::size_t q = 1; q <= balls; ++q) order.push_back(q);
    std::stable_sort(order.begin(), order.end(),
                     [&byBall](std::size_t a, std::size_t b) { return byBall[a].size() > byBall[b].size(); });
    std::array<std::size_t, kTicketWords> used{};
    if (!byBall[0].empty()) return false;  // every ticket has its ball among the positions
    for (const std::size_t q : order) {
      std::size_t w = 0;
      while (w < kTicketWords && used[w] + byBall[q].size() > 64) ++w;
      if (w == kTicketWords) return false;
      start[q] = w * 64 + used[w];
      used[w] += byBall[q].size();
    }
  } else {
    std::size_t next = 0;
    for (std::size_t q = 0; q <= balls; ++q) {
      start[q] = next;
      next += byBall[q].size();
    }
    if (next > kTicketWords * 64) return false;
  }
  layout.balls.assign(balls, {});
  for (std::size_t q = 0; q <= balls; ++q) {
    for (std::size_t i = 0; i < byBall[q].size(); ++i) {
      const std::size_t bit = start[q] + i;
      const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
      for (std::size_t p = 0; p < layout.holding.size(); ++p)
        if (wheel.regular[byBall[q][i]] >> p & 1u) layout.holding[p][bit / 64] |= mask;
      if (q == 0) continue;
      std::vector<BallRun>& runs = layout.balls[q - 1];
      if (runs.empty() || runs.back().word != bit / 64) runs.push_back({bit / 64, 0});
      runs.back().bits |= mask;
    }
  }
  return true;
}

struct SetCounts {
  const Layout& layout;
  int count, most;
  std::size_t balls, sizes;
  long long* alone;     // sizes rows of kCounts
  long long* withBall;  // balls * sizes rows of kCounts
};

// Every set of at most `most` of the positions 1..count, depth first (with a
// stack of its own, so that the whole walk is one function, compiled once
// for each way of counting bits): per set its winners alone, and with the
// ball at each position the winners plus the tickets that hold two of the
// set and their ball there. A set's child (the set and one larger position)
// is counted from the tickets the set holds exactly one and exactly two of;
// only a child with children of its own keeps what it holds. `OneRun`: every
// ball position's tickets stand in one word.
template <typename Count, bool OneRun>
[[gnu::always_inline]] inline void CountSetsWith(const SetCounts& job) {
  // The words of a set of tickets as one value, each operation on all of
  // them at once (in as many instructions as the processor needs).
  using Set = std::uint64_t __attribute__((vector_size(sizeof(TicketSet))));
  static_assert(sizeof(Set) == sizeof(TicketSet) && kTicketWords == 4, "a set of tickets is one value of four words");
  struct Frame {
    Set one, two;          // the tickets that hold at least 1, at least 2 of the set
    Set onlyOne, onlyTwo;  // exactly 1, exactly 2
    std::size_t winners;
    int next;
  };
  std::array<Frame, 33> stack;
  std::array<Set, kPositions> holding;
  for (std::size_t p = 0; p < holding.size(); ++p) std::memcpy(&holding[p], job.layout.holding[p].data(), sizeof(Set));
  const std::size_t stride = job.sizes * kCounts;
  std::vector<BallRun> runs;  // one per ball when OneRun
  for (const std::vector<BallRun>& ball : job.layout.balls) runs.push_back(ball.empty() ? BallRun{} : ball.front());
  const auto visit = [&](std::size_t size, std::size_t winners, const Set& twos) {
    const std::size_t row = size * kCounts + winners;
    ++job.alone[row];
    if (job.balls == 0) return;
    long long* at = job.withBall + row;
    for (std::size_t q = 0; q < job.balls; ++q, at += stride) {
      std::size_t extra = 0;
      if constexpr (OneRun) {
        extra = static_cast<std::size_t>(Count::In(twos[runs[q].word] & runs[q].bits));
      } else {
        for (const BallRun& run : job.layout.balls[q]) extra += static_cast<std::size_t>(Count::In(twos[run.word] & run.bits));
      }
      ++at[extra];
    }
  };
  const int most = std::min(job.most, job.count);
  if (most < 0) return;
  stack[0].one = stack[0].two = stack[0].onlyOne = stack[0].onlyTwo = Set{};
  stack[0].winners = 0;
  stack[0].next = 0;
  visit(0, 0, Set{});
  int depth = 0;
  while (depth >= 0) {
    Frame& from = stack[static_cast<std::size_t>(depth)];
    if (depth == most || from.next >= job.count) {
      --depth;
      continue;
    }
    const int p = from.next++;
    const Set holds = holding[static_cast<std::size_t>(p)];
    const Set gained = holds & from.onlyTwo;  // the tickets that reach three here
    const std::size_t winners = from.winners + static_cast<std::size_t>(Count::In(gained[0]) + Count::In(gained[1]) +
                                                                        Count::In(gained[2]) + Count::In(gained[3]));
    const Set twos = (from.onlyTwo & ~holds) | (from.onlyOne & holds);
    const auto size = static_cast<std::size_t>(depth) + 1;
    visit(size, winners, twos);
    if (depth + 1 == most || p + 1 >= job.count) continue;  // a set without children of its own
    Frame& to = stack[size];
    to.one = from.one | holds;
    to.two = from.two | (from.one & holds);
    to.onlyOne = to.one & ~to.two;
    to.onlyTwo = twos;
    to.winners = winners;
    to.next = p + 1;
    ++depth;
  }
}

// The walk for one layout, compiled for each way of counting bits: by hand,
// or by the processor's own instruction where it has one.
template <bool OneRun>
void CountSetsByHand(const SetCounts& job) {
  CountSetsWith<CountByHand, OneRun>(job);
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
template <bool OneRun>
__attribute__((target("popcnt"))) void CountSetsByProcessor(const SetCounts& job) {
  CountSetsWith<CountByProcessor, OneRun>(job);
}
// The same with each operation on a set of tickets one instruction wide,
// where the processor has the wide instructions.
template <bool OneRun>
__attribute__((target("avx2,popcnt"))) void CountSetsByWide(const SetCounts& job) {
  CountSetsWith<CountByProcessor, OneRun>(job);
}
template <bool OneRun>
void CountSets(const SetCounts& job) {
  static const bool hasCount = __builtin_cpu_supports("popcnt");
  static const bool hasWide = __builtin_cpu_supports("avx2");
  if (hasCount && hasWide) {
    CountSetsByWide<OneRun>(job);
  } else if (hasCount) {
    CountSetsByProcessor<OneRun>(job);
  } else {
    CountSetsByHand<OneRun>(job);
  }
}
#else
template <bool OneRun>
void CountSets(const SetCounts& job) {
  CountSetsByHand<OneRun>(job);
}
#endif

// Lays the tickets out and walks the sets: each ball's tickets in one word
// where they pack so, else in the order of their balls.
void CountAllSets(const WheelPattern& wheel, int count, int most, std::size_t balls, std::size_t sizes,
                  long long* alone, long long* withBall) {
  if (Layout packed; balls > 0 && LayOut(wheel, balls, true, packed)) {
    CountSets<true>({packed, count, most, balls, sizes, alone, withBall});
    return;
  }
  Layout inOrder;
  LayOut(wheel, balls, false, inOrder);
  CountSets<false>({inOrder, count, most, balls, sizes, alone, withBall});
}

}  // namespace

WheelChance::WheelChance(const WheelPattern& wheel, const LotteryShape& shape)
    : wheelSize_(wheel.wheelSize), shape_(shape) {
  // Positions past the lottery's numbers hold no number and are never drawn.
  const int usable = std::min(wheel.wheelSize, shape.highestNumber);
  const int most = std::min(usable, shape.regularDrawn);
  const auto sizes = static_cast<std::size_t>(std::max(most, 0)) + 1;
  const auto balls = static_cast<std::size_t>(shape.powerBall ? wheelSize_ : 0);
  // How many sets of each size give each count: the chance of one set of
  // wheel numbers being exactly the drawn ones depends on its size alone.
  std::vector<long long> alone(sizes * kCounts, 0), withBall(balls * sizes * kCounts, 0);
  if (most >= 0) CountAllSets(wheel, usable, most, balls, sizes, alone.data(), withBall.data());
  const double drawings = Choose(shape.highestNumber, shape.regularDrawn);
  alone_.assign(kCounts, 0.0);
  withBall_.assign(balls * kCounts, 0.0);
  for (std::size_t size = 0; size < sizes; ++size) {
    // Exactly these `size` wheel numbers drawn, the rest from outside the wheel.
    const int drawnSize = static_cast<int>(size);
    const double chance = Choose(shape.highestNumber - usable, shape.regularDrawn - drawnSize) / drawings;
    for (std::size_t x = 0; x < kCounts; ++x) {
      alone_[x] += static_cast<double>(alone[size * kCounts + x]) * chance;
      for (std::size_t q = 0; q < balls; ++q)
        withBall_[q * kCounts + x] += static_cast<double>(withBall[(q * sizes + size) * kCounts + x]) * chance;
    }
  }
}

std::vector<double> WheelChance::DrawingDistribution(std::uint32_t drawableBalls) const {
  std::vector<double> distribution(kCounts, 0.0);
  const bool ball = shape_.powerBall && shape_.powerBallRange > 0;
  const double perBall = ball ? 1.0 / shape_.powerBallRange : 0.0;
  const int drawable = ball ? PositionCount(drawableBalls) : 0;
  const double noBall = 1.0 - perBall * drawable;
  for (std::size_t x = 0; x < kCounts; ++x) distribution[x] = alone_[x] * noBall;
  if (!ball) return distribution;
  for (int q = 1; q <= wheelSize_; ++q) {
    if ((drawableBalls >> (q - 1) & 1u) == 0) continue;
    const double* row = &withBall_[static_cast<std::size_t>(q - 1) * kCounts];
    for (std::size_t x = 0; x < kCounts; ++x) distribution[x] += row[x] * perBall;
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

namespace {

// Distributions of sums up to a cap: entry x the chance of the sum x, the
// entry at `cap` (where one reaches it) that of every sum from cap on, since
// a sum that has got there cannot be taken back by what is added later.
using Capped = std::vector<double>;

// A drawing's distribution capped, its zeros at the end dropped; empty for
// one that gives no count at all.
Capped CapAt(const std::vector<double>& distribution, std::size_t cap) {
  std::size_t top = distribution.size();
  while (top > 0 && distribution[top - 1] == 0.0) --top;
  Capped capped(distribution.begin(), distribution.begin() + static_cast<std::ptrdiff_t>(std::min(top, cap + 1)));
  for (std::size_t x = cap + 1; x < top; ++x) capped[cap] += distribution[x];
  return capped;
}

// at[y] += scale * from[y] for y below `count`, `Lanes` entries to an
// instruction: each entry is worked out as on its own, the same product and
// the same sum (never fused into one rounding).
using TwoEntries = double __attribute__((vector_size(2 * sizeof(double))));
using FourEntries = double __attribute__((vector_size(4 * sizeof(double))));

template <typename Wide>
[[gnu::always_inline]] inline void AddScaledBy(double* at, const double* from, std::size_t count, double scale) {
  constexpr std::size_t Lanes = sizeof(Wide) / sizeof(double);
  const Wide scales = Wide{} + scale;
  std::size_t y = 0;
  for (; y + Lanes <= count; y += Lanes) {
    Wide sum, add;
    std::memcpy(&sum, at + y, sizeof sum);
    std::memcpy(&add, from + y, sizeof add);
    sum += scales * add;
    std::memcpy(at + y, &sum, sizeof sum);
  }
  for (; y < count; ++y) at[y] += scale * from[y];
}

void AddScaledByTwo(double* at, const double* from, std::size_t count, double scale) {
  AddScaledBy<TwoEntries>(at, from, count, scale);
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// Four at once where the processor has the wide instructions (AVX2 brings
// no fused multiply-add along: the products are rounded as above).
__attribute__((target("avx2"))) void AddScaledByFour(double* at, const double* from, std::size_t count, double scale) {
  AddScaledBy<FourEntries>(at, from, count, scale);
}
void AddScaled(double* at, const double* from, std::size_t count, double scale) {
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide) {
    AddScaledByFour(at, from, count, scale);
  } else {
    AddScaledByTwo(at, from, count, scale);
  }
}
#else
void AddScaled(double* at, const double* from, std::size_t count, double scale) {
  AddScaledByTwo(at, from, count, scale);
}
#endif

// The distribution of the sum of two independent counts.
Capped Convolve(const Capped& a, const Capped& b, std::size_t cap) {
  if (a.empty() || b.empty()) return {};
  Capped sum(std::min(a.size() + b.size() - 1, cap + 1), 0.0);
  // fromHere[y]: b's chance of y or more, for the sums carried to the cap.
  std::vector<double> fromHere(b.size() + 1, 0.0);
  for (std::size_t y = b.size(); y-- > 0;) fromHere[y] = fromHere[y + 1] + b[y];
  const double* from = b.data();
  for (std::size_t x = 0; x < a.size(); ++x) {
    const double px = a[x];
    if (px == 0.0) continue;
    // Sums x + y below the cap land on their own entry; the rest on the cap.
    const std::size_t below = x >= cap ? 0 : std::min(b.size(), cap - x);
    AddScaled(sum.data() + x, from, below, px);
    if (below < b.size()) sum[cap] += px * fromHere[below];
  }
  return sum;
}

// The sum of `times` independent counts of one distribution, by squaring.
Capped Power(Capped base, long long times, std::size_t cap) {
  Capped result{1.0};
  while (times > 0) {
    if (times & 1) result = Convolve(result, base, cap);
    times >>= 1;
    if (times > 0) base = Convolve(base, base, cap);
  }
  return result;
}

// The distribution of the run's sum, entries 0..cap. The drawings of a run
// share a few distributions (one per set of drawable balls): the sum of the
// drawings of one distribution is taken by squaring, then those are added.
// Empty when a drawing can have no count at all.
std::vector<double> RunSum(const std::vector<const std::vector<double>*>& drawings, std::size_t cap) {
  std::vector<std::pair<const std::vector<double>*, long long>> shared;
  for (const std::vector<double>* drawing : drawings) {
    auto at = std::find_if(shared.begin(), shared.end(), [&](const auto& s) { return s.first == drawing; });
    if (at == shared.end()) {
      shared.emplace_back(drawing, 1);
    } else {
      ++at->second;
    }
  }
  Capped total{1.0};
  for (const auto& [distribution, times] : shared) total = Convolve(total, Power(CapAt(*distribution, cap), times, cap), cap);
  if (!total.empty()) total.resize(cap + 1, 0.0);
  return total;
}

}  // namespace

double ChanceOfAtLeast(const std::vector<const std::vector<double>*>& drawings, long long observed) {
  return ChancesOfAtLeast(drawings, {observed})[0];
}

std::vector<double> ChancesOfAtLeast(const std::vector<const std::vector<double>*>& drawings,
                                     const std::vector<long long>& observed) {
  std::vector<double> chances(observed.size(), 1.0);
  const long long largest = observed.empty() ? 0 : *std::max_element(observed.begin(), observed.end());
  if (largest <= 0) return chances;
  const auto cap = static_cast<std::size_t>(largest);
  const std::vector<double> sum = RunSum(drawings, cap);
  for (std::size_t i = 0; i < observed.size(); ++i) {
    if (observed[i] <= 0) continue;
    double atLeast = 0.0;
    if (!sum.empty())
      for (std::size_t x = cap + 1; x-- > static_cast<std::size_t>(observed[i]);) atLeast += sum[x];
    chances[i] = std::min(atLeast, 1.0);
  }
  return chances;
}

}  // namespace lottostats
