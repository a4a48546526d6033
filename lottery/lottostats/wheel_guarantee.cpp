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
  // Every set of k drawn positions at once, k up to `most`: per set the
  // best ticket, and for the ball the best among the tickets whose ball
  // stands at each position.
  ForEachHeldSet<kLevels>(tickets, wheel.wheelSize, most, [&](int k, const std::array<TicketSet, kLevels>& reached) {
    if (k < least) return;
    CellPair& cells = pairs[static_cast<std::size_t>(k - least)];
    const int best = MostHeld(reached, k);
    cells.alone.guaranteed = std::min(cells.alone.guaranteed, best);
    ++cells.alone.subsets;
    if (best == k) ++cells.alone.allHeld;
    if (!hasPowerBall) return;
    cells.withBall.subsets += static_cast<long long>(size);
    // The ball at a position gives k + 1 exactly when one of its tickets
    // holds all k.
    const std::size_t level = static_cast<std::size_t>(k - 1);
    if (level >= reached.size()) return;  // k runs from 1 to kLevels; said for the optimiser's bounds check
    const TicketSet& allK = reached[level];
    for (std::size_t ball = 1; ball <= size; ++ball)
      for (const BallTickets& at : ballTickets[ball])
        if ((allK[at.word] & at.bits) != 0) {
          ++cells.withBall.allHeld;
          break;
        }
    // The best ticket with the ball can only lower the guarantee where the
    // best without it is already below it.
    if (best >= cells.withBall.guaranteed) return;
    for (std::size_t ball = 1; ball <= size; ++ball) {
      const std::vector<BallTickets>& at = ballTickets[ball];
      const int withBall = at.empty() ? 0 : MostHeld(reached, k, at) + 1;
      cells.withBall.guaranteed = std::min(cells.withBall.guaranteed, std::max(best, withBall));
    }
  });
  std::vector<GuaranteeCell> cells, withBall;
  for (const CellPair& pair : pairs) {
    if (pair.alone.k >= 3) cells.push_back(pair.alone);
    if (hasPowerBall) withBall.push_back(pair.withBall);
  }
  cells.insert(cells.end(), withBall.begin(), withBall.end());
  return cells;
}

}  // namespace lottostats
