/*
 * Counts how often each number occurs in the stored drawings and sorts the numbers by that score.
 * Until the sort, index i of a score array means number i; afterwards it means rank i, so all
 * counting must be finished first. The power ball, read from the last drawn position, is scored in
 * arrays of its own.
 */
#include "lottery/common/number_ranking.h"

#include <algorithm>

namespace lottery {

namespace {

// Regular numbers per drawing: the power ball, when there is one, is last.
int RegularCount(const LotteryData& data) {
  // The clamp keeps every later index inside a drawing's row, whatever size the data hold.
  const int drawSize = std::clamp<int>(data.drawSize, 0, MaxDrawSize);
  return data.hasPowerBall ? std::max(drawSize - 1, 0) : drawSize;
}

void ResetRanking(NumberRanking& ranking, int n) {
  // Entries above n are not cleared, so they may still hold an earlier ranking.
  for (int i = 1; i <= n; ++i) {
    ranking.rankedNumbers[i] = static_cast<std::int16_t>(i);
    ranking.rankedPowerBalls[i] = static_cast<std::int16_t>(i);
    ranking.numberScores[i] = 0.0;
    ranking.powerBallScores[i] = 0.0;
  }
}

// Adds `weight` to the score of `number` when it is a number of the lottery.
void Score(std::array<double, MaxNumbers + 1>& scores, int number, int n, double weight) {
  if (number >= 1 && number <= n) scores[number] += weight;
}

}  // namespace

int RankedCount(const LotteryData& data) { return std::clamp<int>(data.highestNumber, 0, MaxNumbers); }

void SortRanking(std::array<std::int16_t, MaxNumbers + 1>& ranked, std::array<double, MaxNumbers + 1>& scores,
                 int n, bool descending) {
  struct Entry {
    std::int16_t number;
    double score;
  };
  // Number and score are paired so that they move together. Scores 2, 5, 2 for numbers 1, 2, 3
  // sort to 2, 1, 3 descending and 1, 3, 2 ascending.
  std::array<Entry, MaxNumbers + 1> entries;
  for (int i = 1; i <= n; ++i) entries[i] = {ranked[i], scores[i]};
  std::stable_sort(entries.begin() + 1, entries.begin() + 1 + n, [&](const Entry& a, const Entry& b) {
    return descending ? a.score > b.score : a.score < b.score;
  });
  for (int i = 1; i <= n; ++i) {
    ranked[i] = entries[i].number;
    scores[i] = entries[i].score;
  }
}

void CountRanking(NumberRanking& ranking, const LotteryData& data, RankMode mode, int biasOn,
                  const BiasWeights& weights) {
  const int n = RankedCount(data);
  const int c = RegularCount(data);
  const int drawSize = std::clamp<int>(data.drawSize, 0, MaxDrawSize);
  ResetRanking(ranking, n);

  if (mode == RankMode::HotNumbers) {
    // Newest slots must come first, because the later ones test the scores built so far. A number
    // drawn in slots 3 and 15 scores 2; one drawn only in 12 and 15 stays at 0.
    for (int k = 1; k <= 20; ++k) {
      // Slots 11..20 only add to numbers that hit in the ten newest drawings.
      const bool onlyHit = k > 10;
      for (int j = 1; j <= c; ++j) {
        const int number = data.drawings[k][j];
        if (number >= 1 && number <= n && (!onlyHit || ranking.numberScores[number] > 0.0))
          ranking.numberScores[number] += 1.0;
      }
      if (data.hasPowerBall) {
        const int ball = data.drawings[k][drawSize];
        if (ball >= 1 && ball <= n && (!onlyHit || ranking.powerBallScores[ball] > 0.0))
          ranking.powerBallScores[ball] += 1.0;
      }
    }
  } else {
    for (int k = 1; k <= HistorySlots; ++k) {
      const double w = biasOn == 1 ? static_cast<double>(static_cast<float>(weights[k])) : 1.0;
      for (int j = 1; j <= c; ++j) Score(ranking.numberScores, data.drawings[k][j], n, w);
      if (data.hasPowerBall) Score(ranking.powerBallScores, data.drawings[k][drawSize], n, w);
    }
  }

  // Ascending order puts numbers that were never drawn at the front.
  const bool descending = mode != RankMode::LowestHit;
  SortRanking(ranking.rankedNumbers, ranking.numberScores, n, descending);
  // Without a power ball these arrays keep the reset state: numbers in ascending order, scores 0.
  if (data.hasPowerBall) SortRanking(ranking.rankedPowerBalls, ranking.powerBallScores, n, descending);
}

}  // namespace lottery
