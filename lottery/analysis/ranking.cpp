/*
 * Orders the lottery's numbers by strategy and keeps the result in the shared AnalysisState, as
 * ranked numbers with parallel scores counted from index 1. RankNumbers delegates the counting to
 * CountRanking, and RankHighScatter builds on its Highest Hit result by rewriting the lower part
 * in ScatterHighestHit. Picks and swaps change the same arrays directly, so a number and its score
 * must move together.
 */
#include "lottery/analysis/ranking.h"

#include <algorithm>

namespace lottery {

void RankNumbers(AnalysisContext& state, RankMode mode) {
  CountRanking(state.analysis, state.lottery, mode, state.settings.biasOn, state.biasWeights);
  state.analysis.strategyName =
      mode == RankMode::LowestHit ? LowestHitName : mode == RankMode::HighestHit ? HighestHitName : HotNumbersName;
}

bool RankHighScatter(AnalysisContext& state, const std::function<bool()>& askWheelSize) {
  if (state.analysis.wheelSize == 0 && (!askWheelSize || !askWheelSize())) return false;
  // The callback may report success without having set a size, so the size itself is tested again
  // before anything is ranked.
  if (state.analysis.wheelSize == 0) return false;
  RankNumbers(state, RankMode::HighestHit);
  ScatterHighestHit(state);
  return true;
}

void ScatterHighestHit(AnalysisContext& state) {
  AnalysisState& analysis = state.analysis;
  const LotteryData& data = state.lottery;
  analysis.strategyName = HighScatterName;

  const int n = RankedCount(data);
  // The top h ranks stay as they are: a wheel size of 18 keeps the first 9, or all n when there
  // are fewer.
  const int h = std::min<int>(analysis.wheelSize / 2, n);
  // The candidates are copied out first, because the second loop overwrites rankedNumbers from h +
  // 1 on while it still needs the old order.
  std::array<std::int16_t, MaxNumbers + 1> byPlacement{};
  for (int i = 1; i <= n; ++i) {
    const int position = data.positionOrder[i];
    byPlacement[i] = position >= 1 && position <= n ? analysis.rankedNumbers[position] : 0;
  }
  int pos = h + 1;
  for (int i = 1; i <= n && pos <= n; ++i) {
    const auto number = byPlacement[i];
    // Only ranks 1..h are searched. That stretch is not written here, so a number kept there is
    // not listed a second time.
    if (std::find(analysis.rankedNumbers.begin() + 1, analysis.rankedNumbers.begin() + 1 + h, number) !=
        analysis.rankedNumbers.begin() + 1 + h)
      continue;
    analysis.rankedNumbers[pos] = number;
    analysis.numberScores[pos] = data.positionHits[data.positionOrder[i]];
    ++pos;
  }
}

void SwapAdjacentRanks(AnalysisState& analysis, int kind, int j) {
  if (j < 0 || j + 1 > MaxNumbers) return;
  if (kind == 0) {
    std::swap(analysis.rankedNumbers[j], analysis.rankedNumbers[j + 1]);
    std::swap(analysis.numberScores[j], analysis.numberScores[j + 1]);
  } else {
    std::swap(analysis.rankedPowerBalls[j], analysis.rankedPowerBalls[j + 1]);
    std::swap(analysis.powerBallScores[j], analysis.powerBallScores[j + 1]);
  }
}

void ApplyPickedNumbers(AnalysisContext& state, int pass, std::span<const std::int16_t> picks) {
  AnalysisState& analysis = state.analysis;
  const int n = RankedCount(state.lottery);
  auto& ranked = pass == 1 ? analysis.rankedNumbers : analysis.rankedPowerBalls;
  auto& scores = pass == 1 ? analysis.numberScores : analysis.powerBallScores;
  for (int i = 1; i <= n; ++i) {
    analysis.numberScores[i] = 0.0;
    analysis.powerBallScores[i] = 0.0;
    // Starting with number i at rank i lets the picks below use the number itself as the index of
    // its score. A repeated pick just sets the same score again, and one outside 1..n is passed
    // over.
    ranked[i] = static_cast<std::int16_t>(i);
  }
  for (const auto number : picks)
    if (number >= 1 && number <= n) scores[number] = 1.0;
  SortRanking(ranked, scores, n, true);
  analysis.strategyName = PickYourOwnName;
}

std::string PickFieldLabel(int n) {
  const int lastTwo = n % 100;
  const char* suffix = "th";
  // The last two digits decide first, so 11, 12, 13 and 111 take "th" while 21 takes "st".
  if (lastTwo < 11 || lastTwo > 13) {
    if (n % 10 == 1) suffix = "st";
    else if (n % 10 == 2) suffix = "nd";
    else if (n % 10 == 3) suffix = "rd";
  }
  // Fields 13 and 14 have always been labelled with a lower-case n.
  const char* word = n == 13 || n == 14 ? " number:" : " Number:";
  return std::to_string(n) + suffix + word;
}

}  // namespace lottery
