// The ticket wheel and the ticket list texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "lottery/common/settings_file.h"
#include "lottery/analysis/ranking.h"
#include "lottery/analysis/tickets.h"
#include "lottery/numbix/printouts.h"
#include "lottery/common/lottery_data.h"
#include "lottery/common/sample_lotteries.h"
#include "tests/lottery/analysis_fixture.h"
#include "tests/support/temp_dir.h"

namespace lottery {
namespace {

// Checks how a wheel becomes tickets and how those tickets are shown and printed. MakeTicketsFrom
// turns an index sequence into a table of wheel positions, the ranking says which number stands at
// each position, and the text functions put the two together, so both must be filled before a line
// is asked for. Some cases set them by hand to keep the expected text easy to follow, while the
// sample lotteries run the whole path. Cycle supplies short sequences by repeating a pattern and
// cutting it at the asked length, even in mid-pattern; an empty pattern would loop without end.
std::vector<std::int16_t> Cycle(std::initializer_list<int> pattern, std::size_t length) {
  std::vector<std::int16_t> out;
  while (out.size() < length)
    for (const int v : pattern)
      if (out.size() < length) out.push_back(static_cast<std::int16_t>(v));
  return out;
}

// Four wheels and seven ticket sizes give 28 shapes, and the one default sequence has to last for
// 200 tickets in each of them. An entry is a position in the wheel, counted from 1, not a lottery
// number.
TEST(MakeTickets, DefaultSequenceFillsEveryShapeWithDistinctPositionsInTheWheel) {
  const auto sequence = DefaultIndexSequence();
  for (int wheel : {12, 14, 16, 18})
    for (int ticketSize = 1; ticketSize <= 7; ++ticketSize) {
      TicketTable table;
      ASSERT_EQ(MakeTicketsFrom(sequence, wheel, ticketSize, table), "") << wheel << "/" << ticketSize;
      for (int t = 1; t <= TicketCount; ++t) {
        // A set drops repeats, so a position used twice in one ticket shows up as fewer slots than
        // the ticket size.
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
  // The settings file is named without a folder, so the scratch folder must be in place before the
  // file is written and read.
  testsupport::TempDir dir;
  ASSERT_TRUE(WriteDefaultSettingsFile("RANDOMNO.DAT"));
  NumbixState state = fixtures::MakeLottery(49, 6, false, 6, {});
  state.analysis.wheelSize = 14;
  ASSERT_EQ(MakeTickets(state), "");
  const TicketTable first = state.tickets;
  // If reading went on from where the first wheel stopped, this call would start in the middle of
  // the sequence and give other tickets.
  ASSERT_EQ(MakeTickets(state), "");
  EXPECT_EQ(state.tickets, first);
  TicketTable direct;
  // The file was written with the default sequence, so wheeling that sequence directly has to
  // agree with the way through the file.
  MakeTicketsFrom(DefaultIndexSequence(), 14, 6, direct);
  EXPECT_EQ(direct, first);
}

// With a wheel of 12, one ticket uses up the whole pattern: 13 is too high, 1 is taken, the second
// 1 is a repeat, 20 is too high, 2 is taken. The next ticket starts at 13 again, so all of them
// hold 1 and 2.
TEST(MakeTickets, SkipsValuesAboveTheWheelAndRedrawsRepeats) {
  const auto sequence = Cycle({13, 1, 1, 20, 2}, 5000);
  TicketTable small;
  ASSERT_EQ(MakeTicketsFrom(sequence, 12, 2, small), "");
  for (int t : {1, 2, 200}) {
    EXPECT_EQ(small.at(t, 1), 1) << t;
    EXPECT_EQ(small.at(t, 2), 2) << t;
  }
  // A wheel of 18 admits 13, so ticket 1 is done after two values. Ticket 2 goes on from there
  // with 1, passes over 20 and takes 2, and ticket 3 is back at the start of the pattern. The 1 in
  // both of the first two tickets shows that a repeat counts only within a ticket.
  TicketTable large;
  ASSERT_EQ(MakeTicketsFrom(sequence, 18, 2, large), "");
  EXPECT_EQ((std::pair<int, int>{large.at(1, 1), large.at(1, 2)}), (std::pair<int, int>{13, 1}));
  EXPECT_EQ((std::pair<int, int>{large.at(2, 1), large.at(2, 2)}), (std::pair<int, int>{1, 2}));
  EXPECT_EQ((std::pair<int, int>{large.at(3, 1), large.at(3, 2)}), (std::pair<int, int>{13, 1}));
}

TEST(MakeTickets, UnusableOrExhaustedSequencesAreReportedAndMakeNoTickets) {
  std::vector<std::int16_t> lateValues(6000, 0);
  // Usable values begin only after the first 5000, so tickets could come out of this sequence only
  // if the reading ran past its end into the settings records.
  for (std::size_t i = 5000; i < lateValues.size(); ++i) lateValues[i] = static_cast<std::int16_t>(i % 12 + 1);
  // The sequence that runs out has 100 values for tickets of 3: 33 tickets use 99 of them, and the
  // next cannot be filled. Six distinct values can never fill a ticket of 7, however long the
  // sequence is.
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
    // An entry from an earlier wheel is planted here, because a failure must leave the table empty
    // rather than half filled or stale.
    table.at(1, 1) = 9;
    EXPECT_NE(MakeTicketsFrom(c.sequence, c.wheel, c.ticketSize, table), "") << c.what;
    EXPECT_EQ(table, TicketTable{}) << c.what;
  }
}

// Wheel 12 over a 49-number lottery ranked 40 3 17 9 22 1 49 30 11 5 38 27 ...
NumbixState RankedLottery(bool powerBall) {
  NumbixState state = fixtures::MakeLottery(49, 6, powerBall, 6, {});
  // The ranking counts from 1, so position 1 of the wheel is number 40 and position 12 is number
  // 27.
  const int front[] = {40, 3, 17, 9, 22, 1, 49, 30, 11, 5, 38, 27};
  for (int i = 1; i <= 12; ++i) state.analysis.rankedNumbers[i] = static_cast<std::int16_t>(front[i - 1]);
  // The balls are ranked backwards, 12 at position 1 down to 1 at position 12. A text that showed
  // the position in place of the ball, or left out the sorting, would then differ from what is
  // expected.
  for (int i = 1; i <= 12; ++i) state.analysis.rankedPowerBalls[i] = static_cast<std::int16_t>(13 - i);
  state.analysis.wheelSize = 12;
  return state;
}

TEST(MakeTickets, AWheelLargerThanTheLotteryMakesNoTickets) {
  testsupport::TempDir dir;
  ASSERT_TRUE(WriteDefaultSettingsFile("RANDOMNO.DAT"));
  NumbixState st = fixtures::MakeLottery(14, 5, false, 5, {{1, 2, 3, 4, 5}});
  st.analysis.wheelSize = 16;
  // Positions 15 and 16 would have no number to stand for, so the wheel is refused before any
  // ticket is made.
  EXPECT_EQ(MakeTickets(st), "This lottery has 14 numbers, fewer than the wheel of 16.");
  EXPECT_EQ(st.tickets, TicketTable{});
  // A wheel as large as the lottery is the limit and still fits.
  st.analysis.wheelSize = 14;
  EXPECT_EQ(MakeTickets(st), "");
  EXPECT_FALSE(WheelFits(12, 11));
  EXPECT_TRUE(WheelFits(12, 12));
}

TEST(TicketTexts, LinesHoldTwoDigitCellsRegularNumbersAscendingThenThePowerBall) {
  NumbixState plain = RankedLottery(false);
  // Positions 1 to 6 stand for 40, 3, 17, 9, 22 and 1, which the line then puts in ascending
  // order.
  for (int j = 1; j <= 6; ++j) plain.tickets.at(1, j) = static_cast<std::int16_t>(j);
  EXPECT_EQ(TicketLine(plain, 1), " 01  03  09  17  22  40 ");

  NumbixState ball = RankedLottery(true);
  // The last slot is looked up among the ranked balls and the others among the numbers: 12, 2, 7,
  // 4 and 10 give 27, 3, 49, 9 and 5, and position 1 gives ball 12. The ball stays last although
  // 12 is less than 27.
  const int slots[] = {12, 2, 7, 4, 10, 1};
  for (int j = 1; j <= 6; ++j) ball.tickets.at(1, j) = static_cast<std::int16_t>(slots[j - 1]);
  EXPECT_EQ(TicketLine(ball, 1), " 03  05  09  27  49  12 ");
}

TEST(TicketTexts, HeaderListsTheWheelAscendingWithoutLeadingZeros) {
  const NumbixState state = RankedLottery(true);
  // Each number is padded to three columns except the last, which ends the text without trailing
  // blanks.
  EXPECT_EQ(NumbersSelectedText(state), "No's Selected: 1  3  5  9  11 17 22 27 30 38 40 49");
  EXPECT_EQ(PowerBallsSelectedText(state), "Power Ball   : 1  2  3  4  5  6  7  8  9  10 11 12");
}

TEST(TicketTexts, ListEntriesAreSortedAsTextAndLabelledInListOrder) {
  NumbixState state = RankedLottery(false);
  ASSERT_EQ(MakeTicketsFrom(DefaultIndexSequence(), 12, 6, state.tickets), "");
  const auto entries = TicketListEntries(state);
  ASSERT_EQ(entries.size(), 200u);
  // The label takes 15 columns whether the ticket number has one digit or three, so the rest of an
  // entry can be cut off at a fixed place.
  EXPECT_EQ(entries[0].substr(0, 15), "  TICKET #1    ");
  EXPECT_EQ(entries[199].substr(0, 15), "  TICKET #200  ");
  // Multisets keep count of equal lines, so a repeated ticket lost or added by the sorting would
  // be noticed.
  std::multiset<std::string> lines, listed;
  for (int t = 1; t <= TicketCount; ++t) lines.insert(TicketLine(state, t));
  std::string previous;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // A repeat stands for the line above it.
    std::string line = entries[i].substr(15);
    // Sorting puts equal lines next to each other, so the line before a repeat is the one it
    // refers to.
    if (line.rfind(" same as #", 0) == 0) line = previous;
    EXPECT_EQ(line.size(), 24u);
    listed.insert(line);
    // Comparing as text matches the order by number, because every cell has two digits with a
    // leading zero where needed.
    EXPECT_LE(previous, line);
    previous = line;
  }
  EXPECT_EQ(listed, lines);
  // Every cell is one of the twelve wheeled numbers.
  const std::set<std::string> wheel = {"01", "03", "05", "09", "11", "17", "22", "27", "30", "38", "40", "49"};
  for (const auto& entry : entries)
    if (entry.find("same as") == std::string::npos) {
      // A cell is four columns wide with its digits in the second and third, hence the step of 4
      // and the offset of 1.
      for (std::size_t cell = 15; cell < entry.size(); cell += 4) EXPECT_TRUE(wheel.count(entry.substr(cell + 1, 2)));
    }
}

TEST(TicketTexts, PrintoutOfMarkedEntriesPrintsEachTicketOnce) {
  const dos::DateTime now{2024, 3, 7, 9, 5, 1};
  TicketList list;
  list.lines = {" 01  02 ", " 01  02 ", " 01  02 ", " 03  04 "};
  // The value is the number of the entry first showing the same line, counted from 1, and 0 marks
  // a line that is no repeat.
  list.sameAs = {0, 1, 1, 0};
  list.entries = {"  TICKET #1     01  02 ", "  TICKET #2     same as #1", "  TICKET #3     same as #1",
                  "  TICKET #4     03  04 "};
  // With nothing marked there is no heading and no form feed either, so no empty page is printed.
  EXPECT_EQ(TicketsPrintout(list, {}, now), "");
  const std::string head = "TICKETS SELECTED ON 03-07-2024\r\n\r\n";
  // The form feed ends the page after a blank line.
  const std::string tail = "\r\n\f\r\n";
  struct Case {
    std::vector<int> marked;
    std::string body;
  } cases[] = {
      {{1, 4}, "  TICKET #1     01  02 \r\n  TICKET #4     03  04 \r\n"},
      // The repeats of a printed ticket say so, with no numbers to buy again.
      {{1, 2, 3}, "  TICKET #1     01  02 \r\n  TICKET #2     same as #1\r\n  TICKET #3     same as #1\r\n"},
      // A repeat marked without its first is printed with its numbers, once.
      {{2, 3}, "  TICKET #2     01  02 \r\n  TICKET #3     same as #2\r\n"},
  };
  // In the last case entry 2 refers to #1, which is not on the paper. Its numbers must therefore
  // come from the lines, and entry 3 has to point to #2 in place of #1.
  for (const Case& c : cases) EXPECT_EQ(TicketsPrintout(list, c.marked, now), head + c.body + tail);
}

// The wheel of a real lottery: the sample files as shipped, ranked each way.
NumbixState SampleLottery(const std::string& name) {
  NumbixState state;
  for (const auto& [file, bytes] : SampleLotteries())
    if (file == name) {
      EXPECT_EQ(ParseLotteryFile(bytes, state.lottery), NoticeCode::None);
    }
  // A name that matches no sample leaves the lottery unparsed, and the cases after it would prove
  // nothing.
  EXPECT_GT(state.lottery.highestNumber, 0) << name;
  DerivePositionOrder(state.lottery);
  return state;
}

TEST(TicketTexts, RepeatedTicketsOfBothSampleLotteriesShowAsSameAs) {
  for (const char* name : {"FIVE69PB.LOT", "FIVE70PB.LOT"})
    for (const RankMode mode : {RankMode::LowestHit, RankMode::HighestHit, RankMode::HotNumbers})
      for (const int wheel : {12, 14, 16, 18}) {
        NumbixState state = SampleLottery(name);
        state.analysis.wheelSize = static_cast<std::int16_t>(wheel);
        RankNumbers(state, mode);
        ASSERT_EQ(MakeTicketsFrom(DefaultIndexSequence(), wheel, state.lottery.ticketSize, state.tickets), "");
        const TicketList list = MakeTicketList(state);
        ASSERT_EQ(list.entries.size(), 200u);
        // Holds the entry at which each line first appears. Inserting a line that is already there
        // changes nothing, so later repeats still find the first entry and not the nearest one.
        std::map<std::string, int> first;
        for (std::size_t i = 0; i < list.entries.size(); ++i) {
          const int entry = static_cast<int>(i) + 1;
          auto [at, isNew] = first.emplace(list.lines[i], entry);
          const std::string shown = list.entries[i].substr(15);
          const std::string expected = isNew ? list.lines[i] : " same as #" + std::to_string(at->second);
          EXPECT_EQ(shown, expected) << name << " entry " << entry;
        }
        // The count is reached in three ways: from the lines seen here, from the list, and from
        // the table of positions without any text.
        EXPECT_EQ(list.Distinct(), static_cast<int>(first.size()));
        EXPECT_EQ(DistinctTickets(state.tickets, state.lottery.ticketSize, true), list.Distinct())
            << name << " wheel " << wheel;
      }
}

TEST(TicketTexts, TheRepeatsUsersMet) {
  {
    // FIVE69PB as shipped, wheel 12, Lowest Hit with the bias on (a new
    // data folder's settings): #5 and #6 were one ticket.
    NumbixState state = SampleLottery("FIVE69PB.LOT");
    state.settings.biasOn = 1;
    state.analysis.wheelSize = 12;
    RankNumbers(state, RankMode::LowestHit);
    ASSERT_EQ(MakeTicketsFrom(DefaultIndexSequence(), 12, state.lottery.ticketSize, state.tickets), "");
    const TicketList list = MakeTicketList(state);
    // The 30 after 62 is the power ball, which is not sorted in with the five numbers.
    EXPECT_EQ(list.entries[4], "  TICKET #5     01  12  15  33  62  30 ");
    EXPECT_EQ(list.entries[5], "  TICKET #6     same as #5");
    EXPECT_EQ(list.entries[6].substr(0, 16), "  TICKET #7     ") << "the labels go on counting every ticket";
    // Five of the 200 tickets repeat another one.
    EXPECT_EQ(list.Distinct(), 195);
  }
  {
    // A new 5-of-39 lottery (no drawings: the wheel is 1..18), wheel 18.
    NumbixState state = fixtures::MakeLottery(39, 5, false, 5, {});
    state.analysis.wheelSize = 18;
    RankNumbers(state, RankMode::HighestHit);
    ASSERT_EQ(MakeTicketsFrom(DefaultIndexSequence(), 18, 5, state.tickets), "");
    const TicketList list = MakeTicketList(state);
    EXPECT_EQ(list.entries[3], "  TICKET #4     01  02  05  08  15 ");
    EXPECT_EQ(list.entries[4], "  TICKET #5     same as #4");
    // Without a power ball every slot is a regular number, so tickets differing only in the order
    // of their slots count as one.
    EXPECT_EQ(DistinctTickets(state.tickets, 5, false), list.Distinct());
    // Makes sure that repeats are present, since the equal counts above would also hold for a list
    // without them.
    EXPECT_LT(list.Distinct(), 200);
  }
}

}  // namespace
}  // namespace lottery
