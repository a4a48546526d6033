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

CellPair Enumerate(const WheelPattern& wheel, int regular, bool withBall) {
  CellPair cells;
  cells.alone.k = regular;
  cells.alone.guaranteed = regular;
  cells.withBall.k = regular + 1;
  cells.withBall.powerBall = true;
  cells.withBall.guaranteed = regular + 1;
  const int size = wheel.wheelSize;
  ForEachSubset(size, regular, [&](std::uint32_t drawn) {
    // Per ticket the regular numbers it holds; for the ball, the best and
    // the whole holding among the tickets whose ball stands at position b.
    int best = 0;
    bool whole = false;
    std::array<int, 33> bestWithBall{};
    std::array<bool, 33> wholeWithBall{};
    for (std::size_t t = 0; t < wheel.regular.size(); ++t) {
      const int held = PositionCount(wheel.regular[t] & drawn);
      best = std::max(best, held);
      whole = whole || held == regular;
      if (!withBall) continue;
      const std::size_t ball = wheel.powerBall[t];
      bestWithBall[ball] = std::max(bestWithBall[ball], held + 1);
      wholeWithBall[ball] = wholeWithBall[ball] || held == regular;
    }
    cells.alone.guaranteed = std::min(cells.alone.guaranteed, best);
    ++cells.alone.subsets;
    if (whole) ++cells.alone.allHeld;
    if (!withBall) return;
    for (std::size_t ball = 1; ball <= static_cast<std::size_t>(size); ++ball) {
      cells.withBall.guaranteed = std::min(cells.withBall.guaranteed, std::max(best, bestWithBall[ball]));
      ++cells.withBall.subsets;
      if (wholeWithBall[ball]) ++cells.withBall.allHeld;
    }
  });
  return cells;
}

}  // namespace

std::vector<GuaranteeCell> WheelGuarantee(const WheelPattern& wheel, int regularSlots, int regularDrawn,
                                          bool hasPowerBall) {
  const int most = std::min({regularSlots, regularDrawn, wheel.wheelSize});
  std::vector<GuaranteeCell> cells, withBall;
  for (int k = hasPowerBall ? 2 : 3; k <= most; ++k) {
    const CellPair pair = Enumerate(wheel, k, hasPowerBall);
    if (k >= 3) cells.push_back(pair.alone);
    if (hasPowerBall) withBall.push_back(pair.withBall);
  }
  cells.insert(cells.end(), withBall.begin(), withBall.end());
  return cells;
}

}  // namespace lottostats
