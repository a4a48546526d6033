/*
 * Tallies at which ranks the numbers of slot 0 stand, then ages the history; the ranking must come
 * first, since the shift changes its input.
 */
#include "lottery/common/post_drawing.h"

#include <algorithm>

namespace lottery {

void PostDrawingInMemory(LotteryData& data, NumberRanking& ranking, int biasOn, const BiasWeights& weights) {
  CountRanking(ranking, data, RankMode::HighestHit, biasOn, weights);
  const int n = RankedCount(data);
  const int drawSize = std::clamp<int>(data.drawSize, 0, MaxDrawSize);
  for (int j = 1; j <= drawSize; ++j) {
    const auto begin = ranking.rankedNumbers.begin() + 1;
    const auto found = std::find(begin, begin + n, data.drawings[0][j]);
    if (found == begin + n) continue;
    // Ranks count from 1: a number found third has offset 2 and adds to positionHits[3].
    auto& hits = data.positionHits[1 + (found - begin)];
    if (hits < 32767) ++hits;
  }
  // Runs from the oldest slot down, so each is copied before being overwritten; upwards, slot 0
  // would fill them all.
  for (int k = HistorySlots; k >= 1; --k) {
    data.drawDates[k] = data.drawDates[k - 1];
    for (int j = 1; j <= drawSize; ++j) data.drawings[k][j] = data.drawings[k - 1][j];
  }
}

}  // namespace lottery
