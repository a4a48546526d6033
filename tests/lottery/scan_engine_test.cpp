// The winning-ticket scan: counts, winning ticket lines, work files and the
// screen cell helpers.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "lottery/common/settings_file.h"
#include "lottery/analysis/scan_engine.h"
#include "lottery/numbix/printouts.h"
#include "lottery/numbix/scan_table_screen.h"
#include "lottery/analysis/tickets.h"
#include "tests/lottery/analysis_fixture.h"
#include "tests/support/temp_dir.h"

namespace lottery {
namespace {

// A settings file whose index sequence repeats `pattern`.
void WriteSequence(const testsupport::TempDir& dir, std::initializer_list<int> pattern) {
  std::string bytes;
  // The length is tested only between whole patterns, so the last one may run past 10000 bytes:
  // six values take 12 bytes, and 834 rounds give 10008. The resize then brings the file to 5009
  // two-byte records, and those after the pattern read as 0.
  while (bytes.size() < 5000 * 2)
    for (const int v : pattern) {
      // Each value is a 16-bit record with its low byte first.
      bytes += static_cast<char>(v & 0xFF);
      bytes += static_cast<char>((v >> 8) & 0xFF);
    }
  bytes.resize(5009 * 2, '\0');
  dir.Write("RANDOMNO.DAT", bytes);
}

// Fills row 0 of the drawings, the row the scan compares tickets with, from position 1 on.
// Positions beyond the list keep what they held, so a list must be as long as the draw size to
// replace a former drawing fully. The power ball, if there is one, goes last.
void SetDrawing(NumbixState& state, std::initializer_list<int> numbers) {
  int j = 1;
  for (const int n : numbers) state.lottery.drawings[0][j++] = static_cast<std::int16_t>(n);
}

TEST(ScanTitles, RowLabelsAndTitles) {
  const char* labels[] = {"LOW +B  ", "LOW -B  ", "HIGH +B ", "HIGH -B ", "HOT     ", "SCAT +B ", "SCAT -B "};
  for (int s = 1; s <= 7; ++s) EXPECT_EQ(ScanRowLabel(s), labels[s - 1]);
  EXPECT_EQ(ScanTitle(1, 12), "Low Hitters with Bias - Wheel Size 12");
  EXPECT_EQ(ScanTitle(4, 14), "High Hitters No Bias - Wheel Size 14");
  EXPECT_EQ(ScanTitle(5, 16), "Hot Hitters with Bias - Wheel Size 16");
  EXPECT_EQ(ScanTitle(7, 18), "High Scatter No Bias - Wheel Size 18");
}

// With no history every strategy ranks 1..20 in order, and a sequence of
// 1..6 makes every ticket hold the numbers 1..6.
TEST(RunScan, CountsEveryTicketOfEveryCombination) {
  // Fewer than three hits are no win. The last drawing shares only 1 and 2 with the tickets, so it
  // must leave the table, the winning lines and the cell callback untouched.
  struct Case {
    std::initializer_list<int> drawing;
    int hits;  // 0: no winners
  } cases[] = {{{1, 2, 3, 10, 11, 12}, 3}, {{6, 5, 4, 1, 19, 20}, 4}, {{1, 2, 3, 4, 5, 6}, 6}, {{1, 2, 13, 14, 15, 16}, 0}};
  for (const auto& c : cases) {
    testsupport::TempDir dir;
    WriteSequence(dir, {1, 2, 3, 4, 5, 6});
    NumbixState state = fixtures::MakeLottery(20, 6, false, 6, {});
    SetDrawing(state, c.drawing);
    // The expected table has 200 here for the 3-hit drawing and 0 for the others, so a scan that
    // kept the old count would show 255 or 55.
    state.scanTable.at(1, 1, 3) = 55;  // a previous scan's count
    std::vector<std::string> titles;
    int cellUpdates = 0;
    std::vector<int> done;  // s * 10 + w of each finished combination
    const ScanResult result = RunScan(state, true, {[&](int, int, const std::string& title) { titles.push_back(title); },
                                                    [&](int, int, int, int) { ++cellUpdates; },
                                                    [&](int s, int w) { done.push_back(s * 10 + w); }});
    ASSERT_EQ(result.error, "");
    ScanTable expected;
    if (c.hits)
      for (int s = 1; s <= 7; ++s)
        for (int w = 1; w <= 4; ++w) expected.at(s, w, c.hits) = 200;
    EXPECT_EQ(state.scanTable, expected) << c.hits;
    // The cell callback runs once for each winning ticket, 7 * 4 * 200 = 5600 times, not once per
    // finished cell.
    EXPECT_EQ(cellUpdates, c.hits ? 28 * 200 : 0);
    ASSERT_EQ(titles.size(), 28u);
    // Every combination reports its end, also one passed over without winners.
    ASSERT_EQ(done.size(), 28u);
    EXPECT_EQ(done.front(), 11);
    EXPECT_EQ(done.back(), 74);
    EXPECT_EQ(titles[0], "Low Hitters with Bias - Wheel Size 12");
    EXPECT_EQ(titles[27], "High Scatter No Bias - Wheel Size 18");
    for (int h = 3; h <= 7; ++h)
      EXPECT_EQ(result.winningLines[h].size(), h == c.hits ? 28u * 200u : 0u) << h;
    if (c.hits) {
      EXPECT_EQ(result.winningLines[c.hits][0], "Low Hitters with Bias - Wheel Size 12  1 2 3 4 5 6");
    }
    // The scan leaves the last combination in force.
    EXPECT_EQ(state.analysis.wheelSize, 18);
    // Row 7 is the scatter strategy without bias. A caller that wants its former strategy, bias
    // and wheel size back after a scan has to set them again.
    EXPECT_EQ(state.settings.biasOn, 0);
    EXPECT_EQ(state.analysis.strategyName, "High Scatter ");
  }
}

TEST(RunScan, AgreesWithACountOfEachTicketsNumbers) {
  testsupport::TempDir dir;
  // The scan reads its index sequence from this file, while the recount below takes it from
  // DefaultIndexSequence. The two can agree only if the file holds that same default sequence.
  ASSERT_TRUE(WriteDefaultSettingsFile("RANDOMNO.DAT"));
  std::vector<std::vector<int>> history;
  for (int k = 0; k < 60; ++k) history.push_back({(k * 7) % 30 + 1, (k * 11) % 30 + 1, (k * 13 + 5) % 30 + 1, (k % 5) + 20});
  NumbixState state = fixtures::MakeLottery(30, 4, false, 4, history);
  // The hit counts are set by hand, so the order derived from them has to be rebuilt before the
  // scan ranks anything.
  state.lottery.positionHits[9] = 5;
  state.lottery.positionHits[20] = 3;
  DerivePositionOrder(state.lottery);
  SetDrawing(state, {2, 21, 8, 15});
  ASSERT_EQ(RunScan(state, false).error, "");
  // A copy is kept because the second scan at the end writes to the table in the state again.
  const ScanTable scanned = state.scanTable;

  const std::set<int> drawn = {2, 21, 8, 15};
  const auto sequence = DefaultIndexSequence();
  for (int s = 1; s <= 7; ++s)
    for (int w = 1; w <= 4; ++w) {
      // This has to come before the recount, which reads the ranking that the combination leaves
      // in the state. Index w stands for wheel size 2 * w + 10, so 1..4 give 12, 14, 16 and 18.
      ApplyScanCombination(state, s, w);
      TicketTable tickets;
      ASSERT_EQ(MakeTicketsFrom(sequence, 2 * w + 10, 4, tickets), "");
      int counts[12] = {};
      for (int t = 1; t <= 200; ++t) {
        int hits = 0;
        // A ticket holds positions in the ranking, not lottery numbers, so each entry goes through
        // rankedNumbers before it is looked up among the drawn ones.
        for (int j = 1; j <= 4; ++j) hits += static_cast<int>(drawn.count(state.analysis.rankedNumbers[tickets.at(t, j)]));
        ++counts[hits];
      }
      for (int h = 3; h <= 4; ++h) EXPECT_EQ(scanned.at(s, w, h), counts[h]) << s << "/" << w << "/" << h;
    }
  // A second scan of the same drawing starts from an empty table.
  RunScan(state, false);
  EXPECT_EQ(state.scanTable, scanned);
}

// The scan ranks each row once and makes each wheel once: every
// combination must still see the ranking and the tickets its own steps
// make, and count what WinningCount counts. A power-ball lottery whose
// position hits differ, so that High Scatter differs from Highest Hit.
TEST(RunScan, EachCombinationSeesWhatItsOwnStepsMake) {
  testsupport::TempDir dir;
  ASSERT_TRUE(WriteDefaultSettingsFile("RANDOMNO.DAT"));
  std::vector<std::vector<int>> history;
  for (int k = 0; k < 80; ++k)
    history.push_back({(k * 7) % 40 + 1, (k * 11 + 3) % 40 + 1, (k * 13 + 5) % 40 + 1, (k * 17 + 9) % 40 + 1,
                       (k * 3) % 40 + 1, (k * 5) % 20 + 1});
  NumbixState state = fixtures::MakeLottery(40, 6, true, 6, history);
  for (int p = 10; p <= 40; ++p) state.lottery.positionHits[p] = static_cast<std::int16_t>(7 * p % 11);
  DerivePositionOrder(state.lottery);
  SetDrawing(state, {4, 12, 19, 27, 33, 6});
  const NumbixState before = state;
  int combinations = 0;
  ScanCallbacks callbacks;
  callbacks.onCombinationDone = [&](int s, int w) {
    ++combinations;
    NumbixState own = before;
    ApplyScanCombination(own, s, w);
    ASSERT_EQ(MakeTickets(own), "");
    EXPECT_EQ(state.analysis.rankedNumbers, own.analysis.rankedNumbers) << s << "/" << w;
    EXPECT_EQ(state.analysis.numberScores, own.analysis.numberScores) << s << "/" << w;
    EXPECT_EQ(state.analysis.rankedPowerBalls, own.analysis.rankedPowerBalls) << s << "/" << w;
    EXPECT_EQ(state.analysis.strategyName, own.analysis.strategyName) << s << "/" << w;
    EXPECT_EQ(state.analysis.wheelSize, own.analysis.wheelSize) << s << "/" << w;
    EXPECT_EQ(state.settings.biasOn, own.settings.biasOn) << s << "/" << w;
    EXPECT_EQ(state.tickets, own.tickets) << s << "/" << w;
    int counts[12] = {};
    for (int t = 1; t <= 200; ++t) ++counts[WinningCount(own, t)];
    for (int h = 3; h <= 6; ++h) EXPECT_EQ(state.scanTable.at(s, w, h), counts[h]) << s << "/" << w << "/" << h;
  };
  ASSERT_EQ(RunScan(state, false, callbacks).error, "");
  EXPECT_EQ(combinations, 28);
  // High Scatter does differ from Highest Hit here (else the rows' own
  // rankings would not be told apart).
  NumbixState scatter = before, highest = before;
  ApplyScanCombination(scatter, 6, 1);
  ApplyScanCombination(highest, 3, 1);
  EXPECT_NE(scatter.analysis.rankedNumbers, highest.analysis.rankedNumbers);
  // Wheels made for another shape are refused.
  NumbixState other = before;
  other.lottery.ticketSize = 5;
  EXPECT_THROW(RunScan(other, MakeScanWheels(before), false), std::invalid_argument);
}

TEST(WinningCount, PowerBallTicketCountsItsPowerBallOnce) {
  NumbixState state = fixtures::MakeLottery(30, 6, true, 5, {});
  // The two rankings run in opposite directions, so a slot read through the wrong one gives
  // another number: slot 5 is regular number 5 but power ball 26.
  for (int i = 1; i <= 30; ++i) {
    state.analysis.rankedNumbers[i] = static_cast<std::int16_t>(i);
    state.analysis.rankedPowerBalls[i] = static_cast<std::int16_t>(31 - i);
  }
  const int slots[] = {1, 2, 3, 4, 5};  // numbers 1..4, power ball 26
  for (int j = 1; j <= 5; ++j) state.tickets.at(1, j) = static_cast<std::int16_t>(slots[j - 1]);
  struct Case {
    std::initializer_list<int> drawing;
    int count;
  } cases[] = {
      {{1, 2, 3, 4, 9, 26}, 5},
      {{1, 2, 3, 4, 9, 5}, 4},
      {{4, 3, 10, 11, 12, 26}, 3},
      {{26, 3, 10, 11, 12, 1}, 1},  // a regular 26 is not the power ball; a power ball 1 is not a regular 1
  };
  for (const auto& c : cases) {
    SetDrawing(state, c.drawing);
    EXPECT_EQ(WinningCount(state, 1), c.count);
  }
  // The line shows the numbers behind the slots, and the last slot goes through the power ball
  // ranking, so slot 5 prints as 26.
  SetDrawing(state, {1, 2, 3, 4, 9, 26});
  EXPECT_EQ(WinningTicketLine(state, "T", 1), "T  1 2 3 4 26");
}

// Two regular hits and the power ball make a winning ticket even though
// only two drawn numbers are among the wheel's regular numbers.
TEST(RunScan, PowerBallWinsAreNotSkipped) {
  testsupport::TempDir dir;
  WriteSequence(dir, {1, 2, 3, 4, 5, 6});
  std::vector<std::vector<int>> history;
  // Each pair is a power ball and how often it was drawn. Ranked by most hits they stand as 20,
  // 21, 22, 23, 24, 25, which puts 25 at position 6, the slot that the sequence gives to the
  // ticket's power ball.
  const std::pair<int, int> balls[] = {{20, 6}, {21, 5}, {22, 4}, {23, 3}, {24, 2}, {25, 1}};
  for (const auto& [ball, times] : balls)
    for (int i = 0; i < times; ++i) history.push_back({1, 2, 3, 4, 5, ball});
  NumbixState state = fixtures::MakeLottery(45, 6, true, 6, history);
  SetDrawing(state, {1, 2, 40, 41, 42, 25});
  ASSERT_EQ(RunScan(state, true).error, "");
  // Highest Hit without bias: regular numbers 1..5 and power ball 25 at position 6.
  for (int w = 1; w <= 4; ++w) EXPECT_EQ(state.scanTable.at(4, w, 3), 200) << w;
  // The lowest-hit ranking without bias is the counterpart: the same slots and the same drawing
  // give no 3-hit ticket there.
  EXPECT_EQ(state.scanTable.at(2, 1, 3), 0);
}

TEST(RunScan, UnusableSequenceStopsTheScanWithAMessage) {
  testsupport::TempDir dir;  // no settings file: every record reads 0
  NumbixState state = fixtures::MakeLottery(20, 6, false, 6, {});
  SetDrawing(state, {1, 2, 3, 4, 5, 6});
  const ScanResult result = RunScan(state, false);
  EXPECT_NE(result.error, "");
  // The failed scan leaves only zeros in the table, so no partial counts can be taken for a
  // result.
  EXPECT_EQ(state.scanTable, ScanTable{});
}

TEST(WinningTickets, WorkFilesAndPrintout) {
  testsupport::TempDir dir;
  ScanResult result;
  result.winningLines[3] = {"A  1 2 3", "B  4 5 6"};
  result.winningLines[5] = {"C  1 2 3 4 5"};
  ASSERT_EQ(WriteTicketWorkFiles("", result), 0);
  EXPECT_EQ(dir.Read("ticket3"), "A  1 2 3\r\nB  4 5 6\r\n");
  EXPECT_EQ(dir.Read("ticket5"), "C  1 2 3 4 5\r\n");
  // A hit count without winners still gets its file, with no lines in it. The printout below
  // differs: it leaves out the heading of such a count.
  for (const char* empty : {"ticket4", "ticket6", "ticket7"}) {
    EXPECT_TRUE(dir.Exists(empty)) << empty;
    EXPECT_EQ(dir.Read(empty), "") << empty;
  }
  EXPECT_EQ(WinningTicketsPrintout(result),
            "Tickets with  3  Winning Numbers\r\nA  1 2 3\r\nB  4 5 6\r\n"
            "Tickets with  5  Winning Numbers\r\nC  1 2 3 4 5\r\n");
  EXPECT_EQ(WinningTicketsPrintout(ScanResult{}), "");
}

TEST(ScanCells, PositionsAndTexts) {
  struct Case {
    int ticketSize, w, h, column;
  } cases[] = {{5, 1, 3, 22}, {5, 4, 4, 50}, {5, 2, 5, 57}, {6, 1, 3, 16}, {6, 1, 6, 60}, {7, 4, 7, 75}};
  for (const auto& c : cases) EXPECT_EQ(ScanCellColumn(c.ticketSize, c.w, c.h), c.column);
  EXPECT_EQ(ScanCellRow(1), 6);
  EXPECT_EQ(ScanCellRow(7), 18);
  EXPECT_EQ(ScanCellText(7, 3), "  7");
  // Cells for 3 and 4 hits are three characters wide and those for 5 and more are two. A longer
  // count loses its last digits instead of spilling into the next cell, so 1234 shows as 123 and
  // 200 as 20.
  EXPECT_EQ(ScanCellText(1234, 4), "123");
  EXPECT_EQ(ScanCellText(7, 5), " 7");
  EXPECT_EQ(ScanCellText(200, 6), "20");
}

}  // namespace
}  // namespace lottery
