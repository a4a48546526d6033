#pragma once
// The backtest: every stored drawing with at least 20 older drawings before
// it, scanned as the analyser would have scanned it on that day. The file is
// replayed from its oldest drawing on: when a drawing is scanned, the history
// holds exactly the drawings older than it and the position hit counts are
// those of before its posting (position_hits.h), so no ranking sees the
// drawing it is tested on or anything newer.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lottery/analysis/analysis_types.h"
#include "lottery/lottostats/position_hits.h"

namespace lottostats {

inline constexpr int kOlderDrawingsNeeded = 20;

// The wheel's power-ball candidates at positions 1..18, by strategy row and
// wheel index.
using BallCandidates =
    std::array<std::array<std::array<std::int16_t, 19>, lottery::WheelIndexes + 1>, lottery::ScanRows + 1>;

struct BacktestDay {
  int slot = 0;         // where the drawing stands in the file (1 = newest)
  std::string date;
  lottery::ScanTable counts;  // the scan's winning tickets by row, wheel and winning numbers
  BallCandidates ballCandidates{};
  PositionHits positionHits{};  // what High Scatter ranked with that day
};

struct Backtest {
  int heldDrawings = 0;
  PositionHitsPlan hits;  // where each day's position hit counts come from
  std::vector<BacktestDay> days;  // oldest first
  std::string error;              // the tickets could not be built
};

// Runs the backtest with the index sequence of `settingsPath`.
Backtest RunBacktest(const lottery::LotteryData& file, const std::string& settingsPath);

// A slot holding a drawing (its first number is not 0).
bool HoldsDrawing(const lottery::LotteryData& file, int slot);

}  // namespace lottostats
