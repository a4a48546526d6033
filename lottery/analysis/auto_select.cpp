/*
 * Scores each scanned combination from the counts in the history file and sets up the best one for
 * play. AutoSelectStrategy reads the file through ReadHistoryValues, weighs each group of counts
 * with CombinationScore, and stores the winner's wheel size and bias in the shared state. The
 * ranking runs last, because it reads that bias, and for High Scatter that wheel size, from the
 * state.
 */
#include "lottery/analysis/auto_select.h"

#include <cmath>
#include <vector>

#include "lottery/analysis/ranking.h"
#include "lottery/analysis/scan_history.h"
#include "lottery/analysis/tickets.h"

namespace lottery {

std::string WheelSizeScreenText(int wheelSize) { return PadName(" " + std::to_string(wheelSize) + " numbers"); }


std::int64_t CombinationScore(const std::int16_t* counts, int ticketSize) {
  std::int64_t score = 0;
  for (int hits = 3; hits <= ticketSize; ++hits) {
    const std::int64_t v = counts[hits - 3];
    if (hits == 3) {
      score += static_cast<std::int64_t>(std::nearbyint(std::sqrt(static_cast<double>(v))));
    } else {
      // v * (hits - 2)^hits is a whole number well inside a double's exact range,
      // so integer arithmetic gives the same rounded term.
      std::int64_t factor = 1;
      // For example, counts {10, 2, 1} with a ticket size of 5 give 3 + 2 * 16 + 1 * 243 = 278.
      for (int i = 0; i < hits; ++i) factor *= hits - 2;
      score += v * factor;
    }
  }
  return score;
}

AutoSelectResult AutoSelectStrategy(AnalysisContext& state) {
  AutoSelectResult result;
  state.settings.biasOn = 1;
  const int ticketSize = state.lottery.ticketSize;
  const std::string path = HistoryFileName(state.dataDrive, state.lottery.fileName);
  if (ticketSize >= 3 && ticketSize <= MaxTicketSize) {
    std::vector<std::int16_t> values;
    const HistoryResult read = ReadHistoryValues(path, ticketSize, values);
    if (read.status == HistoryStatus::Missing) {
      // No history yet: Lowest Hit with the bias on.
    } else if (!read.ok()) {
      result.message = read.message;
    } else {
      const int perCombination = ticketSize - 2;
      for (int row = 1; row <= ScanRows; ++row)
        for (int wheel = 1; wheel <= WheelIndexes; ++wheel) {
          // A wheel larger than the lottery is never chosen, whatever the file holds.
          if (!WheelFits(2 * wheel + 10, state.lottery.highestNumber)) continue;
          // Counts lie row by row, then wheel by wheel: with ticket size 5, row 2 and wheel 3
          // start at (4 + 2) * 3 = 18.
          const std::size_t at = static_cast<std::size_t>(((row - 1) * WheelIndexes + (wheel - 1)) * perCombination);
          const std::int64_t score = CombinationScore(values.data() + at, ticketSize);
          // The strict comparison keeps the earliest combination on a tie and never picks one that
          // scores 0.
          if (result.bestScore < score) {
            result.bestScore = score;
            result.chosenRow = row;
            state.analysis.wheelSize = static_cast<std::int16_t>(2 * wheel + 10);
            state.analysis.wheelSizeText = WheelSizeScreenText(2 * wheel + 10);
            state.settings.biasOn = row == 2 || row == 4 || row == 7 ? 0 : 1;
          }
        }
    }
  }
  switch (result.chosenRow) {
    case 3:
    case 4: RankNumbers(state, RankMode::HighestHit); break;
    case 5: RankNumbers(state, RankMode::HotNumbers); break;
    case 6:
    // A chosen row has already set a wheel size of at least 12, so this callback is not asked.
    case 7: RankHighScatter(state, [] { return false; }); break;
    default: RankNumbers(state, RankMode::LowestHit); break;
  }
  return result;
}

}  // namespace lottery
