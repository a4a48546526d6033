#include "lottery/lottostats/chance.h"

#include <algorithm>
#include <cmath>

namespace lottostats {

double Choose(int n, int k) {
  if (k < 0 || n < 0 || k > n) return 0.0;
  k = std::min(k, n - k);
  double value = 1.0;
  for (int i = 1; i <= k; ++i) value = value * (n - k + i) / i;
  return value;
}

namespace {

// Chance that a ticket of `slots` numbers shares exactly m with a drawing of
// `drawn` numbers, both out of `numbers`.
double Hypergeometric(int numbers, int drawn, int slots, int m) {
  const double all = Choose(numbers, slots);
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

// The words each ball position's tickets stand in (a run of bits).
struct BallWords {
  std::size_t count = 0;
  std::array<std::size_t, kTicketWords> word{};
  std::array<std::uint64_t, kTicketWords> bits{};
};

struct SetCounts {
  const TicketsByPosition& tickets;
  int count, most;
  std::size_t balls, sizes;
  const std::vector<BallWords>& ballWords;  // entry q - 1 for ball position q
  long long* alone;                         // sizes rows of kCounts
  long long* withBall;                      // balls * sizes rows of kCounts
  bool inTwoWords;                          // every ball position's run within two words
};

constexpr std::size_t kCounts = lottery::TicketCount + 1;

// Every set of at most `most` of the positions 1..count, each reached from
// the one without its largest position (depth first, with a stack of its
// own so that the whole walk is one function, compiled once for each way
// of counting bits): per set its winners alone, and with the ball at each
// position the winners plus the tickets that hold two of the set and their
// ball there.
template <typename Count>
[[gnu::always_inline]] inline void CountSetsWith(const SetCounts& job) {
  using Reached = std::array<TicketSet, 3>;
  struct Frame {
    Reached reached;
    int next;
  };
  std::array<Frame, 33> stack;
  const auto visit = [&job](std::size_t size, const Reached& reached) {
    std::size_t winners = 0;
    for (std::size_t i = 0; i < kTicketWords; ++i) winners += static_cast<std::size_t>(Count::In(reached[2][i]));
    const std::size_t row = size * kCounts + winners;
    ++job.alone[row];
    if (job.balls == 0) return;
    TicketSet twos;
    for (std::size_t i = 0; i < kTicketWords; ++i) twos[i] = reached[1][i] & ~reached[2][i];
    long long* at = job.withBall + row;
    const std::size_t stride = job.sizes * kCounts;
    for (std::size_t q = 0; q < job.balls; ++q, at += stride) {
      const BallWords& ball = job.ballWords[q];
      std::size_t extra;
      if (job.inTwoWords) {
        // Each run in two words at most (a word of no bits where it is one).
        extra = static_cast<std::size_t>(Count::In(twos[ball.word[0]] & ball.bits[0]) +
                                         Count::In(twos[ball.word[1]] & ball.bits[1]));
      } else {
        extra = 0;
        for (std::size_t w = 0; w < ball.count; ++w)
          extra += static_cast<std::size_t>(Count::In(twos[ball.word[w]] & ball.bits[w]));
      }
      ++at[extra];
    }
  };
  const int most = std::min(job.most, job.count);
  if (most < 0) return;
  stack[0].reached = Reached{};
  stack[0].next = 0;
  visit(0, stack[0].reached);
  int depth = 0;
  while (depth >= 0) {
    Frame& from = stack[static_cast<std::size_t>(depth)];
    if (depth == most || from.next >= job.count) {
      --depth;
      continue;
    }
    const int p = from.next++;
    Frame& to = stack[static_cast<std::size_t>(depth) + 1];
    const TicketSet& holds = job.tickets.holding[static_cast<std::size_t>(p)];
    #pragma GCC unroll 4
    for (std::size_t i = 0; i < kTicketWords; ++i) {
      std::uint64_t below = holds[i];  // the tickets that gain a position here
      #pragma GCC unroll 8
      for (std::size_t j = 0; j < 3; ++j) {
        const std::uint64_t was = from.reached[j][i];
        to.reached[j][i] = was | below;
        below &= was;
      }
    }
    to.next = p + 1;
    ++depth;
    visit(static_cast<std::size_t>(depth), to.reached);
  }
}

void CountSetsByHand(const SetCounts& job) { CountSetsWith<CountByHand>(job); }

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
__attribute__((target("popcnt"))) void CountSetsByProcessor(const SetCounts& job) {
  CountSetsWith<CountByProcessor>(job);
}
void CountSets(const SetCounts& job) {
  static const bool hasCount = __builtin_cpu_supports("popcnt");
  if (hasCount) {
    CountSetsByProcessor(job);
  } else {
    CountSetsByHand(job);
  }
}
#else
void CountSets(const SetCounts& job) { CountSetsByHand(job); }
#endif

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
  const TicketsByPosition tickets = SortTicketsByPosition(wheel);
  std::vector<BallWords> ballWords(balls);
  for (std::size_t q = 1; q <= balls; ++q)
    for (std::size_t i = 0; i < kTicketWords; ++i)
      if (tickets.ballAt[q][i] != 0) {
        BallWords& at = ballWords[q - 1];
        at.word[at.count] = i;
        at.bits[at.count++] = tickets.ballAt[q][i];
      }
  const bool inTwoWords =
      std::all_of(ballWords.begin(), ballWords.end(), [](const BallWords& at) { return at.count <= 2; });
  if (most >= 0) CountSets({tickets, usable, most, balls, sizes, ballWords, alone.data(), withBall.data(), inTwoWords});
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
    double* at = sum.data() + x;
    for (std::size_t y = 0; y < below; ++y) at[y] += px * from[y];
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
