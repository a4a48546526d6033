// The ticket wheel and the ticket list texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "lottery/common/settings_file.h"
#include "lottery/analysis/tickets.h"
#include "tests/lottery/analysis_fixture.h"
#include "tests/support/temp_dir.h"

namespace lottery {
namespace {

// The inner length test cuts the last turn short: {1, 2, 3} to length 100 gives 33 full turns and
// a final 1. The pattern must not be empty unless the length is 0, or the outer loop never ends.
std::vector<std::int16_t> Cycle(std::initializer_list<int> pattern, std::size_t length) {
  std::vector<std::int16_t> out;
  while (out.size() < length)
    for (const int v : pattern)
      if (out.size() < length) out.push_back(static_cast<std::int16_t>(v));
  return out;
}

TEST(MakeTickets, DefaultSequenceFillsEveryShapeWithDistinctPositionsInTheWheel) {
  const auto sequence = DefaultIndexSequence();
  for (int wheel : {12, 14, 16, 18})
    for (int ticketSize = 1; ticketSize <= 7; ++ticketSize) {
      TicketTable table;
      ASSERT_EQ(MakeTicketsFrom(sequence, wheel, ticketSize, table), "") << wheel << "/" << ticketSize;
      for (int t = 1; t <= TicketCount; ++t) {
        // The set drops repeats, so its size equals the ticket size only if all the positions on
        // the ticket differ.
        std::set<int> slots;
        for (int j = 1; j <= ticketSize; ++j) {
          const int entry = table.at(t, j);
          EXPECT_GE(entry, 1);
          EXPECT_LE(entry, wheel);
          slots.insert(entry);
        }
        EXPECT_EQ(slots.size(), static_cast<std::size_t>(ticketSize)) << "ticket " << t;
      }
    }
}

TEST(MakeTickets, ReadsTheSettingsFileFromTheStartOnEveryCall) {
  testsupport::TempDir dir;
  ASSERT_TRUE(WriteDefaultSettingsFile("RANDOMNO.DAT"));
  NumbixState state = fixtures::MakeLottery(49, 6, false, 6, {});
  state.analysis.wheelSize = 14;
  ASSERT_EQ(MakeTickets(state), "");
  const TicketTable first = state.tickets;
  // A second call that went on from where the first stopped reading would draw other values and
  // give a different table.
  ASSERT_EQ(MakeTickets(state), "");
  EXPECT_EQ(state.tickets, first);
  TicketTable direct;
  // The direct table comes from the built-in sequence, so equality shows that the written settings
  // file carries that same sequence.
  MakeTicketsFrom(DefaultIndexSequence(), 14, 6, direct);
  EXPECT_EQ(direct, first);
}

TEST(MakeTickets, SkipsValuesAboveTheWheelAndRedrawsRepeats) {
  // With wheel 12 one turn of the pattern makes one ticket: 13 is too high, 1 is taken, the second
  // 1 repeats, 20 is too high, 2 is taken. Each ticket is therefore 1, 2, and 200 of them use 1000
  // of the 5000 values.
  const auto sequence = Cycle({13, 1, 1, 20, 2}, 5000);
  TicketTable small;
  ASSERT_EQ(MakeTicketsFrom(sequence, 12, 2, small), "");
  for (int t : {1, 2, 200}) {
    EXPECT_EQ(small.at(t, 1), 1) << t;
    EXPECT_EQ(small.at(t, 2), 2) << t;
  }
  TicketTable large;
  // With wheel 18 the 13 is usable, so ticket 1 takes 13 and 1. The next 1 opens ticket 2, where
  // it is no repeat, because repeats count only within a ticket; 20 is skipped and 2 completes it.
  // Ticket 3 starts the pattern again.
  ASSERT_EQ(MakeTicketsFrom(sequence, 18, 2, large), "");
  EXPECT_EQ((std::pair<int, int>{large.at(1, 1), large.at(1, 2)}), (std::pair<int, int>{13, 1}));
  EXPECT_EQ((std::pair<int, int>{large.at(2, 1), large.at(2, 2)}), (std::pair<int, int>{1, 2}));
  EXPECT_EQ((std::pair<int, int>{large.at(3, 1), large.at(3, 2)}), (std::pair<int, int>{13, 1}));
}

TEST(MakeTickets, UnusableOrExhaustedSequencesAreReportedAndMakeNoTickets) {
  // The first 5000 values are zero and the usable ones, from 1 to 12, only start behind them. A
  // reader that went past the 5000 values of the sequence would find them and wrongly succeed.
  std::vector<std::int16_t> lateValues(6000, 0);
  for (std::size_t i = 5000; i < lateValues.size(); ++i) lateValues[i] = static_cast<std::int16_t>(i % 12 + 1);
  // Two of the cases fail only after some drawing. The 100 values of "runs out" make 33 tickets of
  // three and leave one value, far short of 200 tickets. Six distinct values can never complete a
  // ticket of seven, so the redraws use up the whole sequence.
  struct Case {
    const char* what;
    std::vector<std::int16_t> sequence;
    int wheel;
    int ticketSize;
  } cases[] = {
      {"all zero (missing file)", std::vector<std::int16_t>(5000, 0), 12, 6},
      {"only negative values", std::vector<std::int16_t>(5000, -4), 12, 6},
      {"only values above the wheel", std::vector<std::int16_t>(5000, 19), 18, 6},
      {"runs out", Cycle({1, 2, 3}, 100), 12, 3},
      {"too few distinct values for a ticket", Cycle({1, 2, 3, 4, 5, 6}, 5000), 12, 7},
      {"settings records are not part of the sequence", lateValues, 12, 6},
      {"no wheel size", DefaultIndexSequence(), 0, 6},
      {"ticket size beyond the table", DefaultIndexSequence(), 12, 8},
  };
  for (const auto& c : cases) {
    TicketTable table;
    // The planted 9 shows that a failure clears the table; had the call merely left it alone, the
    // comparison with an empty table would fail.
    table.at(1, 1) = 9;
    EXPECT_NE(MakeTicketsFrom(c.sequence, c.wheel, c.ticketSize, table), "") << c.what;
    EXPECT_EQ(table, TicketTable{}) << c.what;
  }
}

// Wheel 12 over a 49-number lottery ranked 40 3 17 9 22 1 49 30 11 5 38 27 ...
NumbixState RankedLottery(bool powerBall) {
  NumbixState state = fixtures::MakeLottery(49, 6, powerBall, 6, {});
  // The ranks count from 1 and this array from 0, hence the i - 1 below. Only the first twelve
  // ranks are set here, as many as the wheel uses.
  const int front[] = {40, 3, 17, 9, 22, 1, 49, 30, 11, 5, 38, 27};
  for (int i = 1; i <= 12; ++i) state.analysis.rankedNumbers[i] = static_cast<std::int16_t>(front[i - 1]);
  // The Power Balls are ranked backwards, 12 down to 1, so a text that shows them in rank order is
  // told apart from one that sorts them.
  for (int i = 1; i <= 12; ++i) state.analysis.rankedPowerBalls[i] = static_cast<std::int16_t>(13 - i);
  state.analysis.wheelSize = 12;
  return state;
}

TEST(MakeTickets, AWheelLargerThanTheLotteryMakesNoTickets) {
  testsupport::TempDir dir;
  ASSERT_TRUE(WriteDefaultSettingsFile("RANDOMNO.DAT"));
  NumbixState st = fixtures::MakeLottery(14, 5, false, 5, {{1, 2, 3, 4, 5}});
  st.analysis.wheelSize = 16;
  EXPECT_EQ(MakeTickets(st), "This lottery has 14 numbers, fewer than the wheel of 16.");
  EXPECT_EQ(st.tickets, TicketTable{});
  // A wheel as large as the lottery still fits, so 14 of 14 is the highest size that passes.
  st.analysis.wheelSize = 14;
  EXPECT_EQ(MakeTickets(st), "");
  EXPECT_FALSE(WheelFits(12, 11));
  EXPECT_TRUE(WheelFits(12, 12));
}

TEST(TicketTexts, LinesHoldTwoDigitCellsRegularNumbersAscendingThenThePowerBall) {
  NumbixState plain = RankedLottery(false);
  for (int j = 1; j <= 6; ++j) plain.tickets.at(1, j) = static_cast<std::int16_t>(j);
  EXPECT_EQ(TicketLine(plain, 1), " 01  03  09  17  22  40 ");

  NumbixState ball = RankedLottery(true);
  // The first five slots pick ranks 12, 2, 7, 4 and 10, which are 27, 3, 49, 9 and 5 and are shown
  // sorted. The last slot picks from the Power Ball ranking instead: rank 1 is 12, which stays at
  // the end although it is smaller than 27 and 49.
  const int slots[] = {12, 2, 7, 4, 10, 1};
  for (int j = 1; j <= 6; ++j) ball.tickets.at(1, j) = static_cast<std::int16_t>(slots[j - 1]);
  EXPECT_EQ(TicketLine(ball, 1), " 03  05  09  27  49  12 ");
}

TEST(TicketTexts, HeaderListsTheWheelAscendingWithoutLeadingZeros) {
  const NumbixState state = RankedLottery(true);
  EXPECT_EQ(NumbersSelectedText(state), "No's Selected: 1  3  5  9  11 17 22 27 30 38 40 49");
  EXPECT_EQ(PowerBallsSelectedText(state), "Power Ball   : 1  2  3  4  5  6  7  8  9  10 11 12");
}

TEST(TicketTexts, ListEntriesAreSortedAsTextAndLabelledInListOrder) {
  NumbixState state = RankedLottery(false);
  ASSERT_EQ(MakeTicketsFrom(DefaultIndexSequence(), 12, 6, state.tickets), "");
  const auto entries = TicketListEntries(state);
  ASSERT_EQ(entries.size(), 200u);
  EXPECT_EQ(entries[0].substr(0, 15), "  TICKET #1    ");
  EXPECT_EQ(entries[199].substr(0, 15), "  TICKET #200  ");
  // Multisets are used because two tickets may hold the same numbers; each line must be listed as
  // often as it was made.
  std::multiset<std::string> lines, listed;
  for (int t = 1; t <= TicketCount; ++t) lines.insert(TicketLine(state, t));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The label takes 15 characters, and six cells of four characters make up the other 24.
    EXPECT_EQ(entries[i].size(), 15u + 24u);
    listed.insert(entries[i].substr(15));
    if (i > 0) {
      EXPECT_LE(entries[i - 1].substr(15), entries[i].substr(15));
    }
  }
  EXPECT_EQ(listed, lines);
  // Every cell is one of the twelve wheeled numbers.
  const std::set<std::string> wheel = {"01", "03", "05", "09", "11", "17", "22", "27", "30", "38", "40", "49"};
  for (const auto& entry : entries)
    for (std::size_t cell = 15; cell < entry.size(); cell += 4) EXPECT_TRUE(wheel.count(entry.substr(cell + 1, 2)));
}

TEST(TicketTexts, PrintoutOfMarkedEntries) {
  const dos::DateTime now{2024, 3, 7, 9, 5, 1};
  // With nothing marked the printout is empty, without even the heading or the form feed, so no
  // blank page comes out.
  EXPECT_EQ(TicketsPrintout({}, now), "");
  EXPECT_EQ(TicketsPrintout({"  TICKET #1     01 ", "  TICKET #7     02 "}, now),
            "TICKETS SELECTED ON 03-07-2024\r\n\r\n  TICKET #1     01 \r\n  TICKET #7     02 \r\n\r\n\f\r\n");
}

}  // namespace
}  // namespace lottery
