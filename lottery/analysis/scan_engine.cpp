#include "lottery/analysis/scan_engine.h"

#include <algorithm>

#include "kits/dos/dos.h"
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

std::string ScanRowLabel(int s) { return s >= 1 && s <= ScanRows ? RowLabels[s] : ""; }

bool ScanRowBias(int s) { return s != 2 && s != 4 && s != 7; }

std::string ScanTitle(int s, int wheelSize) {
  if (s < 1 || s > ScanRows) return "";
  return std::string(TitleWords[s]) + (ScanRowBias(s) ? "with Bias" : "No Bias") + " - Wheel Size " +
         std::to_string(wheelSize);
}

void ApplyScanCombination(AnalysisContext& state, int s, int w) {
  state.analysis.wheelSize = static_cast<std::int16_t>(2 * w + 10);
  state.settings.biasOn = ScanRowBias(s) ? 1 : 0;
  switch (s) {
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

int ScanCellRow(int s) { return 2 * s + 4; }

int ScanCellColumn(int ticketSize, int w, int h) {
  const int offset = ticketSize <= 5 ? 12 : ticketSize == 6 ? 6 : 0;
  if (h <= 4) return offset + 10 + 16 * (h - 3) + 4 * (w - 1);
  return offset + 42 + 12 * (h - 5) + 3 * (w - 1);
}

std::string ScanCellText(int count, int h) {
  const std::size_t width = h <= 4 ? 3 : 2;
  std::string digits = std::to_string(count);
  if (digits.size() > width) return digits.substr(0, width);
  return std::string(width - digits.size(), ' ') + digits;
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
  for (int s = 1; s <= ScanRows; ++s) {
    for (int w = 1; w <= WheelIndexes; ++w) {
      ApplyScanCombination(state, s, w);
      const std::string title = ScanTitle(s, state.analysis.wheelSize);
      if (callbacks.onCombination) callbacks.onCombination(s, w, title);
      result.error = MakeTicketsFrom(sequence, state.analysis.wheelSize, shape.ticketSize, state.tickets);
      if (!result.error.empty()) return result;
      // A wheel larger than the lottery would hold numbers it does not have:
      // such a combination is never counted.
      const bool possible = WheelFits(state.analysis.wheelSize, state.lottery.highestNumber);
      if (possible && BestPossible(state, shape) >= 3) {
        for (int t = 1; t <= TicketCount; ++t) {
          const int h = WinningCount(state, t);
          if (h < 3) continue;
          if (keepWinningLines) result.winningLines[h].push_back(WinningTicketLine(state, title, t));
          auto& cell = state.scanTable.at(s, w, h);
          if (cell < 32767) ++cell;
          if (callbacks.onCell) callbacks.onCell(s, w, h, cell);
        }
      }
      if (callbacks.onCombinationDone) callbacks.onCombinationDone(s, w);
    }
  }
  return result;
}

int WriteTicketWorkFiles(const std::string& dataDrive, const ScanResult& result) {
  for (int h = 3; h <= MaxTicketSize; ++h) {
    std::string content;
    for (const auto& line : result.winningLines[h]) content += line + "\r\n";
    const int error = dos::WriteFileAtomically(dataDrive + "ticket" + std::to_string(h), content);
    if (error != 0) return error;
  }
  return 0;
}

std::string WinningTicketsPrintout(const ScanResult& result) {
  std::string out;
  for (int h = 3; h <= MaxTicketSize; ++h) {
    if (result.winningLines[h].empty()) continue;
    out += "Tickets with  " + std::to_string(h) + "  Winning Numbers\r\n";
    for (const auto& line : result.winningLines[h]) out += line + "\r\n";
  }
  return out;
}

}  // namespace lottery
