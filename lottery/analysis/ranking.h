#pragma once
// The rankings of the loaded lottery's numbers (Lowest Hit, Highest Hit,
// Hot Numbers, High Scatter, the user's own picks) and the posting of a new
// drawing into the history, named as the status window shows them.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "lottery/analysis/analysis_types.h"
#include "lottery/common/post_drawing.h"

namespace lottery {

// Strategy names, 13 characters each.
inline constexpr const char* LowestHitName = "Lowest Hit   ";
inline constexpr const char* HighestHitName = "Highest Hit  ";
inline constexpr const char* HotNumbersName = "Hot Numbers  ";
inline constexpr const char* HighScatterName = "High Scatter ";
inline constexpr const char* PickYourOwnName = "Pick Your Own";

// Recomputes rankedNumbers / rankedPowerBalls with their scores from the
// stored history (slots 1..104) and sets strategyName. Numbers outside
// 1..highestNumber in the history count for nothing.
void RankNumbers(AnalysisContext& state, RankMode mode);

// High Scatter. With no wheel size yet, `askWheelSize` runs first (the wheel
// size screen); when it returns false (Esc) nothing changes and the result is
// false.
bool RankHighScatter(AnalysisContext& state, const std::function<bool()>& askWheelSize);
// The High Scatter step alone, on the Highest Hit ranking in place (as
// RankNumbers left it, with the bias High Scatter ranks with) and the wheel
// size set: half the wheel keeps the highest hitters, the rest follows the
// position hits. A scan that has that ranking already starts from it.
void ScatterHighestHit(AnalysisContext& state);

// kind 0: exchanges positions j and j+1 of rankedNumbers and numberScores;
// kind 1: the same for rankedPowerBalls and powerBallScores.
void SwapAdjacentRanks(AnalysisState& analysis, int kind, int j);

// Applies one pass of the user's own picks: pass 1 ranks the regular
// numbers, pass 2 the power-ball candidates. The picked numbers come first in
// ascending order, then the rest in ascending order. Sets "Pick Your Own".
void ApplyPickedNumbers(AnalysisContext& state, int pass, std::span<const std::int16_t> picks);

// "1st Number:", "2nd Number:", ..., "13th number:", "14th number:", ...
std::string PickFieldLabel(int n);

}  // namespace lottery
