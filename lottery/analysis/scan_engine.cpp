#include "lottery/analysis/scan_engine.h"

#include <algorithm>

#include "kits/dos/file_io.h"
#include "lottery/common/settings_file.h"
#include "lottery/analysis/ranking.h"
#include "lottery/analysis/tickets.h"

namespace lottery {

namespace {

struct Shape {
  int ticketSize;
  int drawSize;
  bool powerBall;
  int regularSlots;  // ticket slots holding regular numbers
  int regularDrawn;  // drawn positions holding regular numbers
};

Shape ShapeOf(const LotteryData& data) {
  Shape shape{std::clamp<int>(data.ticketSize, 0, MaxTicketSize), std::clamp<int>(data.drawSize, 0, MaxDrawSize),
              data.hasPowerBall != 0, 0, 0};
  shape.powerBall = shape.powerBall && shape.ticketSize > 0 && shape.drawSize > 0;
  shape.regularSlots = shape.powerBall ? shape.ticketSize - 1 : shape.ticketSize;
  shape.regularDrawn = shape.powerBall ? shape.drawSize - 1 : shape.drawSize;
  return shape;
}

bool IsDrawnRegular(const LotteryData& data, const Shape& shape, int number) {
  for (int d = 1; d <= shape.regularDrawn; ++d)
    if (data.drawings[0][d] == number) return true;
  return false;
}

// The most winning numbers any ticket of the current wheel can have: regular
// hits among the wheel's numbers (at most the ticket's regular slots) plus
// the power ball when it is among the wheel's candidates.
int BestPossible(const AnalysisContext& state, const Shape& shape) {
  const int wheel = std::clamp<int>(state.analysis.wheelSize, 0, MaxNumbers);
  int regular = 0;
  for (int i = 1; i <= wheel; ++i) regular += IsDrawnRegular(state.lottery, shape, state.analysis.rankedNumbers[i]);
  int best = std::min(regular, shape.regularSlots);
  if (shape.powerBall) {
    const int ball = state.lottery.drawings[0][shape.drawSize];
    const auto begin = state.analysis.rankedPowerBalls.begin() + 1;
    if (std::find(begin, begin + wheel, ball) != begin + wheel) ++best;
  }
  return best;
}

const char* const TitleWords[ScanRows + 1] = {"",
                                               "Low Hitters ",
                                               "Low Hitters ",
                                               "High Hitters ",
                                               "High Hitters ",
                                               "Hot Hitters ",
                                               "High Scatter ",
                                               "High Scatter "};
const char* const RowLabels[ScanRows + 1] = {"",         "LOW +B  ", "LOW -B  ", "HIGH +B ",
                                              "HIGH -B ", "HOT     ", "SCAT +B ", "SCAT -B "};

}  // namespace

std::string ScanRowLabel(int row) { return row >= 1 && row <= ScanRows ? RowLabels[row] : ""; }

bool ScanRowBias(int row) { return row != 2 && row != 4 && row != 7; }

std::string ScanTitle(int row, int wheelSize) {
  if (row < 1 || row > ScanRows) return "";
  return std::string(TitleWords[row]) + (ScanRowBias(row) ? "with Bias" : "No Bias") + " - Wheel Size " +
         std::to_string(wheelSize);
}

void ApplyScanCombination(AnalysisContext& state, int row, int wheel) {
  state.analysis.wheelSize = static_cast<std::int16_t>(2 * wheel + 10);
  state.settings.biasOn = ScanRowBias(row) ? 1 : 0;
  switch (row) {
    case 1:
    case 2: RankNumbers(state, RankMode::LowestHit); break;
    case 3:
    case 4: RankNumbers(state, RankMode::HighestHit); break;
    case 5: RankNumbers(state, RankMode::HotNumbers); break;
    default: RankHighScatter(state, [] { return false; }); break;
  }
}

int WinningCount(const AnalysisContext& state, int t) {
  const Shape shape = ShapeOf(state.lottery);
  int count = 0;
  for (int j = 1; j <= shape.regularSlots; ++j)
    count += IsDrawnRegular(state.lottery, shape, state.analysis.rankedNumbers[state.tickets.at(t, j)]);
  if (shape.powerBall &&
      state.lottery.drawings[0][shape.drawSize] == state.analysis.rankedPowerBalls[state.tickets.at(t, shape.ticketSize)])
    ++count;
  return count;
}

std::string WinningTicketLine(const AnalysisContext& state, const std::string& title, int t) {
  const Shape shape = ShapeOf(state.lottery);
  std::vector<int> numbers;
  for (int j = 1; j <= shape.regularSlots; ++j) numbers.push_back(state.analysis.rankedNumbers[state.tickets.at(t, j)]);
  std::sort(numbers.begin(), numbers.end());
  if (shape.powerBall) numbers.push_back(state.analysis.rankedPowerBalls[state.tickets.at(t, shape.ticketSize)]);
  std::string line = title + " ";
  for (const int number : numbers) line += " " + std::to_string(number);
  return line;
}

ScanResult RunScan(AnalysisContext& state, bool keepWinningLines, const ScanCallbacks& callbacks) {
  ScanResult result;
  state.scanTable.Clear();
  // The sequence does not change during a scan: read it once for all 28 builds.
  const auto sequence = ReadCheckedIndexSequence(state.settingsPath, result.error);
  if (!result.error.empty()) {
    result.error += " - no tickets were made to scan.";
    return result;
  }
  const Shape shape = ShapeOf(state.lottery);
  for (int row = 1; row <= ScanRows; ++row) {
    for (int wheel = 1; wheel <= WheelIndexes; ++wheel) {
      ApplyScanCombination(state, row, wheel);
      const std::string title = ScanTitle(row, state.analysis.wheelSize);
      if (callbacks.onCombination) callbacks.onCombination(row, wheel, title);
      result.error = MakeTicketsFrom(sequence, state.analysis.wheelSize, shape.ticketSize, state.tickets);
      if (!result.error.empty()) return result;
      // A wheel larger than the lottery would hold numbers it does not have:
      // such a combination is never counted.
      const bool possible = WheelFits(state.analysis.wheelSize, state.lottery.highestNumber);
      if (possible && BestPossible(state, shape) >= 3) {
        for (int t = 1; t <= TicketCount; ++t) {
          const int hits = WinningCount(state, t);
          if (hits < 3) continue;
          if (keepWinningLines) result.winningLines[hits].push_back(WinningTicketLine(state, title, t));
          auto& cell = state.scanTable.at(row, wheel, hits);
          if (cell < 32767) ++cell;
          if (callbacks.onCell) callbacks.onCell(row, wheel, hits, cell);
        }
      }
      if (callbacks.onCombinationDone) callbacks.onCombinationDone(row, wheel);
    }
  }
  return result;
}

int WriteTicketWorkFiles(const std::string& dataDrive, const ScanResult& result) {
  for (int hits = 3; hits <= MaxTicketSize; ++hits) {
    std::string content;
    for (const auto& line : result.winningLines[hits]) content += line + "\r\n";
    const int error = dos::WriteFileAtomically(dataDrive + "ticket" + std::to_string(hits), content);
    if (error != 0) return error;
  }
  return 0;
}

}  // namespace lottery
