#pragma once
// The backtest: every stored drawing with at least 20 older drawings before
// it, scanned as the analyser would have scanned it on that day. The file is
// replayed from its oldest drawing on: before each drawing is posted, the
// history holds exactly the drawings older than it and the position hit
// counts are what posting those drawings gave, so no ranking ever sees the
// drawing it is tested on or anything newer.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lottery/analysis/analysis_types.h"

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
  // The position hit counts High Scatter ranked with that day.
  std::array<std::int16_t, lottery::MaxNumbers + 1> positionHits{};
};

// How the position hit counts of each day were had.
struct PositionHitsReplay {
  int postingBias = 0;      // the bias the replayed postings rank with
  bool reproduced = false;  // posting the held drawings from zero gives the file's counts
  long long countsOnFile = 0;  // the sum of the file's counts
  long long countsReplayed = 0;  // the sum of the replayed ones
};

struct Backtest {
  int heldDrawings = 0;
  PositionHitsReplay hits;
  std::vector<BacktestDay> days;  // oldest first
  std::string error;              // the tickets could not be built
};

// The counts the file would hold had its held drawings been posted from an
// empty file, oldest first, each ranked with `biasOn`.
std::array<std::int16_t, lottery::MaxNumbers + 1> ReplayedPositionHits(const lottery::LotteryData& file, int biasOn);

// Which posting bias reproduces the file's counts: off (as the scan's save
// posts), else on (as posting from the drawing entry may); off when neither.
PositionHitsReplay ExaminePositionHits(const lottery::LotteryData& file);

// Runs the backtest with the index sequence of `settingsPath`.
Backtest RunBacktest(const lottery::LotteryData& file, const std::string& settingsPath);

// A slot holding a drawing (its first number is not 0).
bool HoldsDrawing(const lottery::LotteryData& file, int slot);

}  // namespace lottostats
