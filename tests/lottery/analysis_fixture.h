/*
 * Builds a NumbixState in memory from a list of drawings and reads ranking results back as plain
 * vectors. Tests call MakeLottery, run a ranking on the state, and compare through the readers.
 */
#pragma once
// Small handmade lotteries for the analysis tests.
#include <initializer_list>
#include <vector>

#include "lottery/numbix/numbix_state.h"

namespace lottery::fixtures {

// A lottery whose history holds `drawings`, newest (slot 1) first.
inline NumbixState MakeLottery(int highestNumber, int drawSize, bool powerBall, int ticketSize,
                               const std::vector<std::vector<int>>& drawings) {
  NumbixState state;
  state.lottery.fileName = PadName("TEST.LOT");
  state.lottery.highestNumber = static_cast<std::int16_t>(highestNumber);
  state.lottery.drawSize = static_cast<std::int16_t>(drawSize);
  state.lottery.hasPowerBall = powerBall ? 1 : 0;
  state.lottery.ticketSize = static_cast<std::int16_t>(ticketSize);
  // Slots count from 1, so drawings[0] fills slot 1. Drawings past the 104th are dropped without a
  // word.
  for (std::size_t k = 0; k < drawings.size() && k < 104; ++k)
    for (std::size_t j = 0; j < drawings[k].size(); ++j)
      state.lottery.drawings[k + 1][j + 1] = static_cast<std::int16_t>(drawings[k][j]);
  // Runs last because it works from the filled lottery. Whoever changes positionHits afterwards
  // calls it again.
  DerivePositionOrder(state.lottery);
  return state;
}

// Skips the unused slot 0. The count isn't checked, so it must stay within the array.
inline std::vector<int> Ranked(const NumbixState& state, int count) {
  return {state.analysis.rankedNumbers.begin() + 1, state.analysis.rankedNumbers.begin() + 1 + count};
}
inline std::vector<int> RankedBalls(const NumbixState& state, int count) {
  return {state.analysis.rankedPowerBalls.begin() + 1, state.analysis.rankedPowerBalls.begin() + 1 + count};
}
inline std::vector<double> Scores(const NumbixState& state, int count) {
  return {state.analysis.numberScores.begin() + 1, state.analysis.numberScores.begin() + 1 + count};
}

}  // namespace lottery::fixtures
