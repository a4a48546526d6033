#pragma once
// The winning-ticket scan: the drawing in slot 0 replayed against the 200
// tickets of every strategy row and wheel size, counted into ScanTable.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lottery/analysis/analysis_types.h"

namespace lottery {

// "LOW +B  " .. "SCAT -B " for rows 1..7.
std::string ScanRowLabel(int row);
// Whether strategy row `row` ranks with the bias on (rows 2, 4 and 7 do not).
bool ScanRowBias(int row);
// "Low Hitters with Bias - Wheel Size 12", "High Scatter No Bias - Wheel Size 18".
std::string ScanTitle(int row, int wheelSize);

// Sets the wheel size 2 * wheel + 10 and the bias of strategy row `row`, and runs its ranking.
void ApplyScanCombination(AnalysisContext& state, int row, int wheel);

// Winning numbers of ticket t against the drawing in slot 0 (each ticket
// number counts once; with a power ball a matching power ball adds 1).
int WinningCount(const AnalysisContext& state, int t);

// " 3 5 12 ..." after the title: the regular numbers ascending, then the
// power ball.
std::string WinningTicketLine(const AnalysisContext& state, const std::string& title, int t);

struct ScanCallbacks {
  std::function<void(int row, int wheel, const std::string& title)> onCombination;  // before each ranking's tickets
  std::function<void(int row, int wheel, int hits, int count)> onCell;                 // after each count rises
  std::function<void(int row, int wheel)> onCombinationDone;                         // once its tickets are counted
};

struct ScanResult {
  // Winning ticket lines by number of hits (3..7), kept when asked for.
  std::array<std::vector<std::string>, MaxTicketSize + 1> winningLines;
  std::string error;  // set when the tickets could not be built; the scan stops
};

// The four wheels' tickets for one ticket size, made from the index sequence
// once: every row of a scan wheels the same four, and scans that read one
// sequence (a backtest's, drawing after drawing) can share them.
struct ScanWheels {
  int ticketSize = 0;  // the lottery's, kept within 0..MaxTicketSize
  bool powerBall = false;
  std::string error;  // the sequence could not be read: a scan stops with it at once
  std::array<TicketTable, WheelIndexes + 1> tickets{};
  std::array<std::string, WheelIndexes + 1> ticketsError;  // the wheel's tickets could not be made
  // Per wheel and ticket, its regular ranking positions: bit p - 1 for position p.
  std::array<std::array<std::uint32_t, TicketCount + 1>, WheelIndexes + 1> regularPositions{};
};

// Reads the index sequence of state.settingsPath and makes the four wheels
// for the loaded lottery's ticket size.
ScanWheels MakeScanWheels(const AnalysisContext& state);

// Clears ScanTable and scans all 28 combinations. A combination is passed
// over when none of its tickets can reach three winning numbers, or when its
// wheel is larger than the lottery's numbers. Leaves the
// wheel size, bias and ranking of the last combination in place.
ScanResult RunScan(AnalysisContext& state, bool keepWinningLines, const ScanCallbacks& callbacks = {});
// The same with the wheels made already by MakeScanWheels for a lottery of
// this ticket size and power ball (wheels of another shape are a programming
// fault: std::invalid_argument).
ScanResult RunScan(AnalysisContext& state, const ScanWheels& wheels, bool keepWinningLines,
                   const ScanCallbacks& callbacks = {});

// Writes "ticket3" .. "ticket7" (dataDrive prefixed), one line per winning
// ticket; files without winners are written empty. 0 or an errno value.
int WriteTicketWorkFiles(const std::string& dataDrive, const ScanResult& result);

}  // namespace lottery
