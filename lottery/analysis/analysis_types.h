#pragma once
// What the analysis routines read and change: the loaded lottery, the
// settings, the current ranking, the recency weights, the scan's counts and
// the tickets. A program keeps one AnalysisContext among its state; a tool
// can build one on its own.
#include <array>
#include <cstdint>
#include <string>

#include "lottery/common/lottery_data.h"
#include "lottery/common/number_ranking.h"
#include "lottery/common/settings_file.h"
#include "lottery/common/startup.h"

namespace lottery {

inline constexpr int TicketCount = 200;
inline constexpr int ScanRows = 7;     // strategy and bias rows of the scan
inline constexpr int WheelIndexes = 4; // wheel sizes 12, 14, 16, 18

// The current ranking. The bias flag is not kept here: it is
// Settings::biasOn, which the automatic choice and the scan change in memory.
struct AnalysisState : NumberRanking {
  std::string strategyName{NoneMarker};
  std::int16_t wheelSize = 0;  // 12, 14, 16 or 18; 0 = none chosen
  std::string wheelSizeText{NoneMarker};
};

// Winning-ticket counts by strategy row 1..7, wheel index 1..4 (wheel size
// 2 * wheel + 10) and number of winning numbers (hits) 0..11.
struct ScanTable {
  std::array<std::array<std::array<std::int16_t, 12>, WheelIndexes + 1>, ScanRows + 1> cells{};

  std::int16_t& at(int row, int wheel, int hits) { return cells[row][wheel][hits]; }
  std::int16_t at(int row, int wheel, int hits) const { return cells[row][wheel][hits]; }
  void Clear() { cells = {}; }
  bool operator==(const ScanTable&) const = default;
};

// 200 tickets of ranking positions 1..wheelSize, slots 1..ticketSize. With a
// power ball the last slot indexes rankedPowerBalls.
struct TicketTable {
  std::array<std::array<std::int16_t, MaxTicketSize + 1>, TicketCount + 1> entries{};

  std::int16_t& at(int t, int j) { return entries[t][j]; }
  std::int16_t at(int t, int j) const { return entries[t][j]; }
  bool operator==(const TicketTable&) const = default;
};

// `AnalysisContext context;` is a fresh start: no file, no strategy, no
// wheel size, weights built.
struct AnalysisContext {
  LotteryData lottery;
  Settings settings;
  AnalysisState analysis;
  BiasWeights biasWeights = BuildBiasWeights();
  ScanTable scanTable;
  TicketTable tickets;
  std::string dataDrive;  // "", "a:" or "b:"
  std::string settingsPath = SettingsFileName;  // RANDOMNO.DAT in the working directory
};

}  // namespace lottery
