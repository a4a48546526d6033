#pragma once
// The counting rankings of a lottery's numbers (Lowest Hit, Highest Hit, Hot
// Numbers): the history counted into scores and sorted. Posting a drawing
// needs the Highest Hit order, so the counting lives beside the lottery data;
// the analysis builds its strategies on it.
#include <array>
#include <cstdint>

#include "lottery/common/lottery_data.h"
#include "lottery/common/startup.h"

namespace lottery {

enum class RankMode { LowestHit = 1, HighestHit = 2, HotNumbers = 3 };

// Position i (from 1) holds the number ranked i-th, its score beside it; the
// same for the power-ball candidates.
struct NumberRanking {
  std::array<std::int16_t, MaxNumbers + 1> rankedNumbers{};
  std::array<double, MaxNumbers + 1> numberScores{};
  std::array<std::int16_t, MaxNumbers + 1> rankedPowerBalls{};
  std::array<double, MaxNumbers + 1> powerBallScores{};
};

// Recomputes both rankings with their scores from the stored history (slots
// 1..104). Numbers outside 1..highestNumber in the history count for
// nothing. The bias weights apply (rounded to single precision) when
// `biasOn` is 1 and the mode is not Hot Numbers.
void CountRanking(NumberRanking& ranking, const LotteryData& data, RankMode mode, int biasOn,
                  const BiasWeights& weights);

// highestNumber kept within 0..MaxNumbers: how many positions a ranking has.
int RankedCount(const LotteryData& data);

// Stable sort of positions 1..n of a ranking by score; equal scores keep
// their order (ascending numbers after a reset).
void SortRanking(std::array<std::int16_t, MaxNumbers + 1>& ranked, std::array<double, MaxNumbers + 1>& scores,
                 int n, bool descending);

}  // namespace lottery
