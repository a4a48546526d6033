#include "lottery/lottostats/wheel_guarantee.h"

#include <algorithm>
#include <array>

namespace lottostats {

namespace {

// `regular` drawn numbers in the wheel: the cell without the power ball
// and, when asked for, the cell with it at each of the wheel's candidate
// positions as well. Both come from one pass over the same sets.
struct CellPair {
  GuaranteeCell alone, withBall;
};

// The most positions of a set any ticket holds, given the tickets that
// hold at least 1, 2, ... `size` of them; 0 when none holds one. Among all
// tickets, or only those of `among`.
template <std::size_t Levels>
int MostHeld(const std::array<TicketSet, Levels>& reached, int size) {
  for (int j = size; j >= 1; --j)
    if (AnyTicket(reached[static_cast<std::size_t>(j - 1)])) return j;
  return 0;
}

struct BallTickets {
  std::size_t word = 0;
  std::uint64_t bits = 0;
};

template <std::size_t Levels>
int MostHeld(const std::array<TicketSet, Levels>& reached, int size, const std::vector<BallTickets>& among) {
  for (int j = size; j >= 1; --j)
    for (const BallTickets& at : among)
      if ((reached[static_cast<std::size_t>(j - 1)][at.word] & at.bits) != 0) return j;
  return 0;
}

}  // namespace

std::vector<GuaranteeCell> WheelGuarantee(const WheelPattern& wheel, int regularSlots, int regularDrawn,
                                          bool hasPowerBall) {
  constexpr std::size_t kLevels = lottery::MaxTicketSize;
  const int most = std::min({regularSlots, regularDrawn, wheel.wheelSize, static_cast<int>(kLevels)});
  const int least = hasPowerBall ? 2 : 3;
  std::vector<CellPair> pairs;
  for (int k = least; k <= most; ++k) {
    CellPair cells;
    cells.alone.k = k;
    cells.alone.guaranteed = k;
    cells.withBall.k = k + 1;
    cells.withBall.powerBall = true;
    cells.withBall.guaranteed = k + 1;
    pairs.push_back(cells);
  }
  const TicketsByPosition tickets = SortTicketsByPosition(wheel);
  const auto size = static_cast<std::size_t>(wheel.wheelSize);
  // The words each ball position's tickets stand in (a run of bits).
  std::vector<std::vector<BallTickets>> ballTickets(size + 1);
  for (std::size_t ball = 1; ball <= size && hasPowerBall; ++ball)
    for (std::size_t i = 0; i < kTicketWords; ++i)
      if (tickets.ballAt[ball][i] != 0) ballTickets[ball].push_back({i, tickets.ballAt[ball][i]});
  // The ball position (1..size) of the ticket at each bit, 0 for none.
  std::array<std::uint8_t, kTicketWords * 64> ballOfBit{};
  for (std::size_t ball = 1; ball <= size && hasPowerBall; ++ball)
    for (std::size_t bit = 0; bit < ballOfBit.size(); ++bit)
      if (tickets.ballAt[ball][bit / 64] >> (bit % 64) & 1u) ballOfBit[bit] = static_cast<std::uint8_t>(ball);
  // Every set of k drawn positions at once, k up to `most`, depth first with
  // a stack of its own: per set the best ticket, and for the ball the best
  // among the tickets whose ball stands at each position. A set's best is
  // its parent's (the set without its largest position), one more when a
  // ticket holding that many of the parent's also holds the new position;
  // only a set with children of its own, or whose ball cell needs them,
  // works out which tickets hold how many of it.
  using Reached = std::array<TicketSet, kLevels>;
  struct Frame {
    Reached reached;  // [j]: the tickets holding at least j + 1 of the set; levels past its size unset
    int best = 0;
    int next = 0;
  };
  std::array<Frame, kLevels + 1> stack;
  Frame childless;
  const int count = wheel.wheelSize;
  const int deepest = std::max(most, 0);
  // The child's levels 1..k from its parent's (k - 1 positions) and the
  // tickets that hold the new position.
  const auto reach = [](const Frame& from, const TicketSet& holds, int k, Frame& to) {
    const auto top = static_cast<std::size_t>(k - 1);
    if (top == 0) {
      to.reached[0] = holds;
      return;
    }
    for (std::size_t i = 0; i < kTicketWords; ++i) to.reached[0][i] = from.reached[0][i] | holds[i];
    for (std::size_t j = 1; j < top; ++j)
      for (std::size_t i = 0; i < kTicketWords; ++i)
        to.reached[j][i] = from.reached[j][i] | (from.reached[j - 1][i] & holds[i]);
    for (std::size_t i = 0; i < kTicketWords; ++i) to.reached[top][i] = from.reached[top - 1][i] & holds[i];
  };
  stack[0] = Frame{};
  int depth = 0;
  while (depth >= 0) {
    Frame& from = stack[static_cast<std::size_t>(depth)];
    if (depth == deepest || from.next >= count) {
      --depth;
      continue;
    }
    const int p = from.next++;
    const TicketSet& holds = tickets.holding[static_cast<std::size_t>(p)];
    const int k = depth + 1;
    const bool grows =
        AnyTicket(from.best == 0 ? holds : Both(from.reached[static_cast<std::size_t>(from.best - 1)], holds));
    const int best = from.best + (grows ? 1 : 0);
    const bool hasChildren = k < deepest && p + 1 < count;
    Frame& to = hasChildren ? stack[static_cast<std::size_t>(k)] : childless;
    bool reached = false;
    if (k >= least) {
      CellPair& cells = pairs[static_cast<std::size_t>(k - least)];
      cells.alone.guaranteed = std::min(cells.alone.guaranteed, best);
      ++cells.alone.subsets;
      if (best == k) ++cells.alone.allHeld;
      if (hasPowerBall) {
        cells.withBall.subsets += static_cast<long long>(size);
        // The ball at a position gives k + 1 exactly when one of its tickets
        // holds all k. Few tickets do: they are walked bit by bit, and as
        // the tickets stand in the order of their balls, each ball's come
        // one after another.
        const TicketSet allK = k == 1 ? holds : Both(from.reached[static_cast<std::size_t>(k - 2)], holds);
        std::size_t lastBall = 0;
        for (std::size_t i = 0; i < kTicketWords; ++i)
          for (std::uint64_t bits = allK[i]; bits != 0; bits &= bits - 1) {
            const std::size_t ball = ballOfBit[i * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))];
            if (ball != 0 && ball != lastBall) ++cells.withBall.allHeld;
            if (ball != 0) lastBall = ball;
          }
        // The best ticket with the ball can only lower the guarantee where
        // the best without it is already below it.
        if (best < cells.withBall.guaranteed) {
          reach(from, holds, k, to);
          reached = true;
          for (std::size_t ball = 1; ball <= size; ++ball) {
            const std::vector<BallTickets>& at = ballTickets[ball];
            const int withBall = at.empty() ? 0 : MostHeld(to.reached, k, at) + 1;
            cells.withBall.guaranteed = std::min(cells.withBall.guaranteed, std::max(best, withBall));
          }
        }
      }
    }
    if (!hasChildren) continue;
    if (!reached) reach(from, holds, k, to);
    to.best = best;
    to.next = p + 1;
    ++depth;
  }
  std::vector<GuaranteeCell> cells, withBall;
  for (const CellPair& pair : pairs) {
    if (pair.alone.k >= 3) cells.push_back(pair.alone);
    if (hasPowerBall) withBall.push_back(pair.withBall);
  }
  cells.insert(cells.end(), withBall.begin(), withBall.end());
  return cells;
}

}  // namespace lottostats
