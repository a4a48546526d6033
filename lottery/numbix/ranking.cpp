/*
 * Orders the lottery's numbers by score and keeps the result in the analysis state as pairs of
 * arrays, where position i holds a number and its score. Most strategies start by resetting the
 * ranking to 1..n, then add up scores indexed by number, and finally sort, after which the scores
 * are indexed by position. That change of meaning is why scoring has to be finished before
 * sorting. The history is read from slot 1, the newest; slot 0 holds a drawing still to be posted.
 * Posting a drawing and the scatter strategy are both built on the highest-hit ranking.
 */
#include "lottery/numbix/ranking.h"

#include <algorithm>

namespace lottery {

namespace {

int NumberCount(const LotteryData& data) { return std::clamp<int>(data.highestNumber, 0, MaxNumbers); }

// Regular numbers per drawing: the power ball, when there is one, is last.
int RegularCount(const LotteryData& data) {
  const int drawSize = std::clamp<int>(data.drawSize, 0, MaxDrawSize);
  return data.hasPowerBall ? std::max(drawSize - 1, 0) : drawSize;
}

void ResetRanking(AnalysisState& analysis, int n) {
  for (int i = 1; i <= n; ++i) {
    analysis.rankedNumbers[i] = static_cast<std::int16_t>(i);
    analysis.rankedPowerBalls[i] = static_cast<std::int16_t>(i);
    analysis.numberScores[i] = 0.0;
    analysis.powerBallScores[i] = 0.0;
  }
}

// Adds `weight` to the score of `number` when it is a number of the lottery.
void Score(std::array<double, MaxNumbers + 1>& scores, int number, int n, double weight) {
  // The range test also drops the zeros of empty history slots.
  if (number >= 1 && number <= n) scores[number] += weight;
}

// Stable sort of positions 1..n of a ranking by score; equal scores keep
// their order (ascending numbers after a reset).
void SortRanking(std::array<std::int16_t, MaxNumbers + 1>& ranked, std::array<double, MaxNumbers + 1>& scores,
                 int n, bool descending) {
  struct Entry {
    std::int16_t number;
    double score;
  };
  std::array<Entry, MaxNumbers + 1> entries;
  for (int i = 1; i <= n; ++i) entries[i] = {ranked[i], scores[i]};
  // Index 0 is unused, so the sorted range starts one past begin().
  std::stable_sort(entries.begin() + 1, entries.begin() + 1 + n, [&](const Entry& a, const Entry& b) {
    return descending ? a.score > b.score : a.score < b.score;
  });
  for (int i = 1; i <= n; ++i) {
    ranked[i] = entries[i].number;
    scores[i] = entries[i].score;
  }
}

}  // namespace

// Replaces the ranking and the strategy name in force. Callers that want another name must set it
// afterwards.
void RankNumbers(NumbixState& state, RankMode mode) {
  const LotteryData& data = state.lottery;
  AnalysisState& analysis = state.analysis;
  const int n = NumberCount(data);
  const int c = RegularCount(data);
  const int drawSize = std::clamp<int>(data.drawSize, 0, MaxDrawSize);
  ResetRanking(analysis, n);

  if (mode == RankMode::HotNumbers) {
    for (int k = 1; k <= 20; ++k) {
      // Slots 11..20 only add to numbers that hit in the ten newest drawings.
      const bool onlyHit = k > 10;
      for (int j = 1; j <= c; ++j) {
        const int number = data.drawings[k][j];
        // The score so far serves as the record of a recent hit. A number drawn in slots 3 and 15
        // scores 2; one drawn in slots 12 and 15 stays at 0.
        if (number >= 1 && number <= n && (!onlyHit || analysis.numberScores[number] > 0.0))
          analysis.numberScores[number] += 1.0;
      }
      if (data.hasPowerBall) {
        const int ball = data.drawings[k][drawSize];
        if (ball >= 1 && ball <= n && (!onlyHit || analysis.powerBallScores[ball] > 0.0))
          analysis.powerBallScores[ball] += 1.0;
      }
    }
  } else {
    for (int k = 1; k <= HistorySlots; ++k) {
      // With the bias on, a drawing adds the weight of its slot, rounded to single precision;
      // otherwise each drawing counts as 1.
      const double w = state.settings.biasOn == 1 ? static_cast<double>(static_cast<float>(state.biasWeights[k])) : 1.0;
      for (int j = 1; j <= c; ++j) Score(analysis.numberScores, data.drawings[k][j], n, w);
      if (data.hasPowerBall) Score(analysis.powerBallScores, data.drawings[k][drawSize], n, w);
    }
  }

  const bool descending = mode != RankMode::LowestHit;
  SortRanking(analysis.rankedNumbers, analysis.numberScores, n, descending);
  if (data.hasPowerBall) SortRanking(analysis.rankedPowerBalls, analysis.powerBallScores, n, descending);

  analysis.strategyName =
      mode == RankMode::LowestHit ? LowestHitName : mode == RankMode::HighestHit ? HighestHitName : HotNumbersName;
}

bool RankHighScatter(NumbixState& state, const std::function<bool()>& askWheelSize) {
  // A wheel size of 0 means none was chosen. The callback may be empty, and the size is tested
  // again afterwards because its yes alone does not prove that a size was set.
  if (state.analysis.wheelSize == 0 && (!askWheelSize || !askWheelSize())) return false;
  if (state.analysis.wheelSize == 0) return false;
  RankNumbers(state, RankMode::HighestHit);
  AnalysisState& analysis = state.analysis;
  const LotteryData& data = state.lottery;
  analysis.strategyName = HighScatterName;

  const int n = NumberCount(data);
  // Half the wheel stays with the highest-hit numbers: wheel size 12 keeps positions 1 to 6 and
  // refills from position 7.
  const int h = std::min<int>(analysis.wheelSize / 2, n);
  // The numbers are copied out in placement order first, because the loop below overwrites the
  // ranking they come from.
  std::array<std::int16_t, MaxNumbers + 1> byPlacement{};
  for (int i = 1; i <= n; ++i) {
    const int position = data.positionOrder[i];
    byPlacement[i] = position >= 1 && position <= n ? analysis.rankedNumbers[position] : 0;
  }
  int pos = h + 1;
  for (int i = 1; i <= n && pos <= n; ++i) {
    const auto number = byPlacement[i];
    // Skips numbers already kept in the top h positions, which would otherwise appear twice.
    if (std::find(analysis.rankedNumbers.begin() + 1, analysis.rankedNumbers.begin() + 1 + h, number) !=
        analysis.rankedNumbers.begin() + 1 + h)
      continue;
    analysis.rankedNumbers[pos] = number;
    // From here down the score is the hit count of the ranking position, not of the number, so the
    // two parts of the list are on different scales.
    analysis.numberScores[pos] = data.positionHits[data.positionOrder[i]];
    ++pos;
  }
  return true;
}

// Number and score move together, which keeps each position's pair intact. Kind 0 means the
// regular numbers here; another value means the power balls.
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

int PostDrawing(NumbixState& state) {
  // The ranking must be made before the history shifts, so that it shows where the new numbers
  // stood without their own drawing counted. It also replaces the strategy in force.
  RankNumbers(state, RankMode::HighestHit);
  LotteryData& data = state.lottery;
  const int n = NumberCount(data);
  const int drawSize = std::clamp<int>(data.drawSize, 0, MaxDrawSize);
  for (int j = 1; j <= drawSize; ++j) {
    const auto begin = state.analysis.rankedNumbers.begin() + 1;
    const auto found = std::find(begin, begin + n, data.drawings[0][j]);
    if (found == begin + n) continue;
    // The distance counts from 0 and positions from 1: a number found at distance 3 adds a hit to
    // position 4.
    auto& hits = data.positionHits[1 + (found - begin)];
    if (hits < 32767) ++hits;
  }
  // Runs from the oldest slot down so that each is copied before it is overwritten; upwards, slot
  // 0 would fill the whole history. The oldest drawing drops out.
  for (int k = HistorySlots; k >= 1; --k) {
    data.drawDates[k] = data.drawDates[k - 1];
    for (int j = 1; j <= drawSize; ++j) data.drawings[k][j] = data.drawings[k - 1][j];
  }
  return SaveLotteryFile(state.dataDrive, data);
}

void ApplyPickedNumbers(NumbixState& state, int pass, std::span<const std::int16_t> picks) {
  AnalysisState& analysis = state.analysis;
  const int n = NumberCount(state.lottery);
  auto& ranked = pass == 1 ? analysis.rankedNumbers : analysis.rankedPowerBalls;
  auto& scores = pass == 1 ? analysis.numberScores : analysis.powerBallScores;
  for (int i = 1; i <= n; ++i) {
    // Both score arrays are cleared on either pass, but only this pass's ranking is renumbered, so
    // the order from the other pass survives.
    analysis.numberScores[i] = 0.0;
    analysis.powerBallScores[i] = 0.0;
    ranked[i] = static_cast<std::int16_t>(i);
  }
  // Setting 1.0 instead of adding makes a number typed twice count once. Picks 9 and 4 come out as
  // 4, 9, 1, 2, 3 and so on, since the stable sort keeps ascending order among equals.
  for (const auto number : picks)
    if (number >= 1 && number <= n) scores[number] = 1.0;
  SortRanking(ranked, scores, n, true);
  analysis.strategyName = PickYourOwnName;
}

std::string PickFieldLabel(int n) {
  const int lastTwo = n % 100;
  const char* suffix = "th";
  // The last two digits decide first: 11, 12, 13 and 111 take "th", while 21 takes "st".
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
