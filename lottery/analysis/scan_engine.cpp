/*
 * Replays the drawing in slot 0 against the tickets of each strategy row and wheel size and counts
 * the tickets with three or more hits. MakeScanWheels prepares the tickets and a bit mask of
 * ranking positions for each; RunScan then ranks a combination, turns the drawing into a mask of
 * the same form and compares the two. Tickets hold ranking positions, not lottery numbers, so the
 * ranking in the state must be in place before they are read. The rows run in ascending order
 * because the High Scatter rows reuse what rows 3 and 4 ranked.
 */
#include "lottery/analysis/scan_engine.h"

#include <algorithm>
#include <stdexcept>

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

// Clamps the sizes so that later loops stay within the limits, then takes the last ticket slot and
// the last drawn position out of the regular ones when there is a power ball. A ticket size of 6
// with a power ball leaves 5 regular slots.
Shape ShapeOf(const LotteryData& data) {
  Shape shape{std::clamp<int>(data.ticketSize, 0, MaxTicketSize), std::clamp<int>(data.drawSize, 0, MaxDrawSize),
              data.hasPowerBall != 0, 0, 0};
  // Without a ticket slot and a drawn position to hold it, the power ball is switched off, which
  // keeps the subtractions below from going under 0.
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

// The ranking positions 1..wheel whose number is drawn, bit p - 1 for
// position p.
std::uint32_t DrawnPositions(const AnalysisContext& state, const Shape& shape, int wheel) {
  std::uint32_t drawn = 0;
  for (int p = 1; p <= wheel; ++p)
    if (IsDrawnRegular(state.lottery, shape, state.analysis.rankedNumbers[p])) drawn |= std::uint32_t{1} << (p - 1);
  return drawn;
}

// The number of positions in a set (the bit count by hand: the processor's
// own instruction cannot be assumed, and the library's fallback is a call).
int PositionsIn(std::uint32_t set) {
  // Adds the bits up in pairs, then in groups of four, then in bytes; the multiplication gathers
  // the four byte sums in the top byte. For binary 1011 the pairs hold 1 and 2, the next step
  // gives 3, and 3 is returned.
  set -= (set >> 1) & 0x55555555u;
  set = (set & 0x33333333u) + ((set >> 2) & 0x33333333u);
  set = (set + (set >> 4)) & 0x0F0F0F0Fu;
  return static_cast<int>((set * 0x01010101u) >> 24);
}

inline constexpr int LargestWheel = 2 * WheelIndexes + 10;
static_assert(LargestWheel <= 32, "a wheel's positions are the bits of one word");

// The most winning numbers any ticket of the current wheel can have: regular
// hits among the wheel's numbers (`drawn`, at most the ticket's regular
// slots) plus the power ball when it is among the wheel's candidates.
int BestPossible(const AnalysisContext& state, const Shape& shape, std::uint32_t drawn) {
  const int wheel = std::clamp<int>(state.analysis.wheelSize, 0, LargestWheel);
  // This is an upper bound, not a count: four drawn positions and a matching ball give 5 with five
  // regular slots, even if no single ticket holds them all. A bound below 3 lets RunScan leave out
  // the ticket loop without losing a winner.
  int best = std::min(PositionsIn(drawn), shape.regularSlots);
  if (shape.powerBall) {
    const int ball = state.lottery.drawings[0][shape.drawSize];
    const auto begin = state.analysis.rankedPowerBalls.begin() + 1;
    if (std::find(begin, begin + wheel, ball) != begin + wheel) ++best;
  }
  return best;
}

// The ranking of each combination. A row's ranking does not depend on the
// wheel size, and the history does not change while a scan runs: each row is
// ranked once, at its first wheel, and the High Scatter rows start from the
// Highest Hit ranking of their bias, which rows 3 and 4 made already.
class ScanRankings {
 public:
  // Must be called for wheel 1 of a row before its other wheels: for rows 1 to 5 the later wheels
  // only change the wheel size and bias and rely on the ranking still standing in the state.
  // Nothing else may rerank between these calls.
  void Apply(AnalysisContext& state, int row, int wheel) {
    const bool scatter = row >= 6;
    const std::size_t bias = ScanRowBias(row) ? 1 : 0;
    if (wheel == 1 && !scatter) {
      ApplyScanCombination(state, row, wheel);
      if (row == 3 || row == 4) {
        // Copies just the NumberRanking part of the analysis. Row 3 fills the entry with the bias
        // on, row 4 the one with it off; rows 6 and 7 pick them up in that order.
        highestHit_[bias] = state.analysis;
        counted_[bias] = true;
      }
      return;
    }
    if (scatter && !counted_[bias]) {
      ApplyScanCombination(state, row, wheel);
      return;
    }
    state.analysis.wheelSize = static_cast<std::int16_t>(2 * wheel + 10);
    state.settings.biasOn = bias == 1 ? 1 : 0;
    if (scatter) {
      // Restored for each wheel, because the scatter step has overwritten the ranks below the top
      // half for the wheel before, and the number of ranks it keeps changes with the wheel size.
      static_cast<NumberRanking&>(state.analysis) = highestHit_[bias];
      ScatterHighestHit(state);
    }
  }

 private:
  std::array<NumberRanking, 2> highestHit_{};  // by bias: off, on
  std::array<bool, 2> counted_{};
};

// Index 0 is a filler, so that rows 1..7 index the table directly.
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

// AutoSelectStrategy holds the same three row numbers in its own test, so a change here must be
// made there too.
bool ScanRowBias(int row) { return row != 2 && row != 4 && row != 7; }

std::string ScanTitle(int row, int wheelSize) {
  if (row < 1 || row > ScanRows) return "";
  return std::string(TitleWords[row]) + (ScanRowBias(row) ? "with Bias" : "No Bias") + " - Wheel Size " +
         std::to_string(wheelSize);
}

// The wheel size and bias go in before the ranking, which reads them. Wheels 1 to 4 give sizes 12,
// 14, 16 and 18.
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

// Translates each regular slot of the ticket from a ranking position to a number and looks it up
// in the drawing. The result depends on the tickets and ranking now in the state, so both must
// belong to the same combination.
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
  // Added after the sort so that the power ball stays last, whatever its value.
  if (shape.powerBall) numbers.push_back(state.analysis.rankedPowerBalls[state.tickets.at(t, shape.ticketSize)]);
  std::string line = title + " ";
  for (const int number : numbers) line += " " + std::to_string(number);
  return line;
}

ScanWheels MakeScanWheels(const AnalysisContext& state) {
  const Shape shape = ShapeOf(state.lottery);
  ScanWheels wheels;
  wheels.ticketSize = shape.ticketSize;
  wheels.powerBall = shape.powerBall;
  const auto sequence = ReadCheckedIndexSequence(state.settingsPath, wheels.error);
  if (!wheels.error.empty()) {
    wheels.error += " - no tickets were made to scan.";
    return wheels;
  }
  for (int wheel = 1; wheel <= WheelIndexes; ++wheel) {
    const auto w = static_cast<std::size_t>(wheel);
    TicketTable& table = wheels.tickets[w];
    // A failure is stored for this wheel alone and the others are still made; RunScan stops only
    // when it reaches the wheel that failed.
    wheels.ticketsError[w] = MakeTicketsFrom(sequence, 2 * wheel + 10, shape.ticketSize, table);
    for (int t = 1; t <= TicketCount; ++t)
      for (int j = 1; j <= shape.regularSlots; ++j)
        if (table.at(t, j) >= 1 && table.at(t, j) <= LargestWheel)
          wheels.regularPositions[w][static_cast<std::size_t>(t)] |= std::uint32_t{1} << (table.at(t, j) - 1);
  }
  return wheels;
}

ScanResult RunScan(AnalysisContext& state, bool keepWinningLines, const ScanCallbacks& callbacks) {
  state.scanTable.Clear();
  return RunScan(state, MakeScanWheels(state), keepWinningLines, callbacks);
}

ScanResult RunScan(AnalysisContext& state, const ScanWheels& wheels, bool keepWinningLines,
                   const ScanCallbacks& callbacks) {
  const Shape shape = ShapeOf(state.lottery);
  // Tested before the table is cleared, so a mismatch throws with the earlier counts still in
  // place. The masks mark regular slots only, so wheels made for another shape would give wrong
  // hits.
  if (wheels.ticketSize != shape.ticketSize || wheels.powerBall != shape.powerBall)
    throw std::invalid_argument("RunScan: the wheels were made for a lottery of another shape");
  ScanResult result;
  state.scanTable.Clear();
  if (!wheels.error.empty()) {
    result.error = wheels.error;
    return result;
  }
  // Lives for one scan only, since its saved rankings hold only while the history and bias weights
  // stay the same.
  ScanRankings rankings;
  for (int row = 1; row <= ScanRows; ++row) {
    for (int wheel = 1; wheel <= WheelIndexes; ++wheel) {
      rankings.Apply(state, row, wheel);
      const std::string title = ScanTitle(row, state.analysis.wheelSize);
      if (callbacks.onCombination) callbacks.onCombination(row, wheel, title);
      const auto w = static_cast<std::size_t>(wheel);
      if (!wheels.ticketsError[w].empty()) {
        // The scan ends here with the counts of earlier combinations kept. onCombination has been
        // called for this one, but onCombinationDone is not.
        state.tickets = TicketTable{};
        result.error = wheels.ticketsError[w];
        return result;
      }
      // Must come before the ticket loop, where the power ball test and WinningTicketLine read the
      // tickets from the state.
      state.tickets = wheels.tickets[w];
      // A wheel larger than the lottery would hold numbers it does not have:
      // such a combination is never counted.
      const bool possible = WheelFits(state.analysis.wheelSize, state.lottery.highestNumber);
      const std::uint32_t drawn = possible ? DrawnPositions(state, shape, state.analysis.wheelSize) : 0;
      // With no three hits in reach the ticket loop is skipped, but onCombinationDone still runs,
      // so a caller hears of each combination that gets this far.
      if (possible && BestPossible(state, shape, drawn) >= 3) {
        const auto& positions = wheels.regularPositions[w];
        const int ball = state.lottery.drawings[0][shape.drawSize];
        for (int t = 1; t <= TicketCount; ++t) {
          // As WinningCount counts it: the ticket's positions are different,
          // so its drawn ones are its winning regular numbers.
          int hits = PositionsIn(positions[static_cast<std::size_t>(t)] & drawn);
          if (shape.powerBall && ball == state.analysis.rankedPowerBalls[state.tickets.at(t, shape.ticketSize)]) ++hits;
          if (hits < 3) continue;
          if (keepWinningLines) result.winningLines[hits].push_back(WinningTicketLine(state, title, t));
          auto& cell = state.scanTable.at(row, wheel, hits);
          // The count stops at 32767 instead of overflowing, and onCell is still called with the
          // value it holds.
          if (cell < 32767) ++cell;
          if (callbacks.onCell) callbacks.onCell(row, wheel, hits, cell);
        }
      }
      if (callbacks.onCombinationDone) callbacks.onCombinationDone(row, wheel);
    }
  }
  return result;
}

// Replaces the files one at a time and stops at the first error, so files with fewer hits may
// already be new while the rest are still old.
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
