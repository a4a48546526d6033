// The scan history file, its printed table and the automatic choice of
// strategy and wheel size made from it.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "lottery/analysis/auto_select.h"
#include "lottery/analysis/scan_history.h"
#include "lottery/numbix/printouts.h"
#include "tests/lottery/analysis_fixture.h"
#include "tests/support/temp_dir.h"

namespace lottery {
namespace {

using Cell = std::tuple<int, int, int>;  // s, w, h

// A history file for `ticketSize` holding `values` and 0 elsewhere.
std::string HistoryText(int ticketSize, const std::map<Cell, int>& values) {
  std::string text;
  // The nesting fixes the line order: s outermost, then w, with h changing fastest. Ticket size 5
  // gives 7 * 4 * 3 = 84 lines and size 6 gives 112. A cell in `values` with h above `ticketSize`
  // is never looked up, so it silently drops out of the text.
  for (int s = 1; s <= 7; ++s)
    for (int w = 1; w <= 4; ++w)
      for (int h = 3; h <= ticketSize; ++h) {
        // find() rather than operator[], because the map is const and an absent cell has to count
        // as 0.
        const auto found = values.find({s, w, h});
        text += HistoryLineText(found == values.end() ? 0 : found->second) + "\r\n";
      }
  return text;
}

// Only the ticket size varies between the tests. The tests look for this lottery's history under
// the name TEST.HIS.
NumbixState Lottery(int ticketSize) {
  return fixtures::MakeLottery(20, 6, false, ticketSize, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}});
}

TEST(ScanHistoryFile, NameIsTheLotteryNameWithoutItsExtension) {
  EXPECT_EQ(HistoryFileName("", PadName("PICK6.LOT")), "PICK6.HIS");
  EXPECT_EQ(HistoryFileName("", PadName("pick6.lot")), "pick6.HIS");
  // A dot inside the name stays: FL.V2 and FL are two lotteries.
  EXPECT_EQ(HistoryFileName("a:", PadName("FL.V2.LOT")), "a:FL.V2.HIS");
  // Without a dot there is nothing to cut, so the whole name is kept and .HIS is added.
  EXPECT_EQ(HistoryFileName("b:", PadName("NODOT")), "b:NODOT.HIS");
}

// Mode 1 of ScanHistoryIO writes the table out; mode 0, used further down, adds the file into the
// table.
TEST(ScanHistoryFile, WritesOneCountPerLineInTableOrder) {
  testsupport::TempDir dir;
  NumbixState state = Lottery(5);
  state.scanTable.at(1, 1, 3) = 12;
  state.scanTable.at(1, 1, 5) = 3;
  state.scanTable.at(1, 2, 3) = 200;
  state.scanTable.at(7, 4, 5) = 7;
  state.scanTable.at(1, 1, 6) = 99;  // beyond the ticket size: not stored
  ASSERT_TRUE(ScanHistoryIO(state, 1).ok());
  const std::string text = dir.Read("TEST.HIS");
  EXPECT_EQ(text, HistoryText(5, {{{1, 1, 3}, 12}, {{1, 1, 5}, 3}, {{1, 2, 3}, 200}, {{7, 4, 5}, 7}}));
  // These 18 characters are the cells (1,1,3), (1,1,4) and (1,1,5), then the start of the 200 in
  // (1,2,3). They pin the raw bytes independently of HistoryText, which builds its lines with the
  // library's own HistoryLineText.
  EXPECT_EQ(text.substr(0, 18), " 12 \r\n 0 \r\n 3 \r\n 2");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 84);
  // The last line belongs to the last cell in the order, (7,4,5).
  EXPECT_EQ(text.substr(text.size() - 5), " 7 \r\n");
}

// A total of 925 in the 3-hit column and 90 in the 5-hit column still pass; 926 and 91 do not. At
// most one column is halved per merge, the one whose cell went over its limit last in file order,
// and it is halved in every row and wheel size. Halves go to the even neighbour: 7 becomes 4, 5
// becomes 2, 91 becomes 46 and 927 becomes 464. A column that went over earlier keeps its large
// total, such as 931 or 103.
TEST(ScanHistoryFile, MergeAddsAndHalvesTheColumnThatLastPassedItsLimit) {
  struct Case {
    const char* what;
    std::map<Cell, int> table;  // before the merge
    std::map<Cell, int> file;
    std::map<Cell, int> expected;
  } cases[] = {
      {"all zero file", {{{2, 3, 4}, 5}}, {}, {{{2, 3, 4}, 5}}},
      {"plain sums", {{{1, 1, 3}, 5}, {{7, 4, 5}, 1}}, {{{1, 1, 3}, 920}, {{7, 4, 5}, 89}},
       {{{1, 1, 3}, 925}, {{7, 4, 5}, 90}}},
      {"3-hit cell reaches 926",
       {{{1, 1, 3}, 6}, {{2, 1, 3}, 7}, {{3, 1, 3}, 5}, {{4, 1, 4}, 7}},
       {{{1, 1, 3}, 920}},
       {{{1, 1, 3}, 463}, {{2, 1, 3}, 4}, {{3, 1, 3}, 2}, {{4, 1, 4}, 7}}},
      {"a later 5-hit cell passing 90 wins",
       {{{1, 1, 3}, 1}, {{2, 2, 3}, 9}, {{1, 1, 5}, 3}},
       {{{1, 1, 3}, 930}, {{6, 4, 5}, 91}},
       {{{1, 1, 3}, 931}, {{2, 2, 3}, 9}, {{1, 1, 5}, 2}, {{6, 4, 5}, 46}}},
      {"an earlier 5-hit cell loses to a later 4-hit cell",
       {{{1, 1, 5}, 3}},
       {{{1, 1, 5}, 100}, {{5, 1, 4}, 927}},
       {{{1, 1, 5}, 103}, {{5, 1, 4}, 464}}},
  };
  for (const auto& c : cases) {
    // A fresh folder for each case, so that no history left by an earlier case is merged into this
    // one.
    testsupport::TempDir dir;
    NumbixState state = Lottery(5);
    for (const auto& [cell, v] : c.table) state.scanTable.at(std::get<0>(cell), std::get<1>(cell), std::get<2>(cell)) = static_cast<std::int16_t>(v);
    dir.Write("TEST.HIS", HistoryText(5, c.file));
    ASSERT_TRUE(ScanHistoryIO(state, 0).ok()) << c.what;
    ScanTable expected;
    for (const auto& [cell, v] : c.expected) expected.at(std::get<0>(cell), std::get<1>(cell), std::get<2>(cell)) = static_cast<std::int16_t>(v);
    // Comparing the whole table also catches a halving that spills into another column.
    EXPECT_EQ(state.scanTable, expected) << c.what;
  }
}

// The write has to replace the file with the merged table and not add to it again. 6 + 920 = 926
// is halved to 463, and 463 is what must be on disk. The 4 in the 6-hit column stays, since only
// the 3-hit column is halved.
TEST(ScanHistoryFile, MergedTotalsAreWhatTheNextWriteStores) {
  testsupport::TempDir dir;
  NumbixState state = Lottery(6);
  state.scanTable.at(1, 1, 3) = 6;
  dir.Write("TEST.HIS", HistoryText(6, {{{1, 1, 3}, 920}, {{3, 2, 6}, 4}}));
  ASSERT_TRUE(ScanHistoryIO(state, 0).ok());
  ASSERT_TRUE(ScanHistoryIO(state, 1).ok());
  EXPECT_EQ(dir.Read("TEST.HIS"), HistoryText(6, {{{1, 1, 3}, 463}, {{3, 2, 6}, 4}}));
}

// A refused file must change nothing, even when its first lines read well: counts may not reach
// the table before the whole file has been accepted.
TEST(ScanHistoryFile, DamagedFilesAreRefusedAndLeaveTheTableAlone) {
  const std::string sound = HistoryText(5, {{{1, 1, 3}, 4}});
  struct Case {
    const char* what;
    std::string text;
    HistoryStatus status;
  } cases[] = {
      {"missing", "", HistoryStatus::Missing},
      {"empty", "", HistoryStatus::Damaged},
      {"short", sound.substr(0, sound.size() / 2), HistoryStatus::Damaged},
      {"garbage", "hello\r\n", HistoryStatus::Damaged},
      {"text inside", " 1 \r\n 2x \r\n" + sound, HistoryStatus::Damaged},
      {"negative count", "-1 \r\n" + sound, HistoryStatus::Damaged},
      {"count beyond 16 bits", " 99999 \r\n" + sound, HistoryStatus::Damaged},
      {"sum beyond 16 bits", " 32767 \r\n" + sound, HistoryStatus::Damaged},
      // The one size limit of history files, whatever follows the counts.
      {"larger than any history", sound + std::string(MaxHistoryFileBytes, '7'), HistoryStatus::Damaged},
  };
  for (const auto& c : cases) {
    testsupport::TempDir dir;
    // "missing" and "empty" carry the same text; they differ only in whether a file is created
    // here.
    if (c.status != HistoryStatus::Missing) dir.Write("TEST.HIS", c.text);
    NumbixState state = Lottery(5);
    // The 10 serves two purposes. It shows whether a refused merge touched the table, and it
    // pushes the stored 32767 to 32777, beyond a 16-bit count, in the "sum beyond 16 bits" case.
    state.scanTable.at(1, 1, 3) = 10;
    const ScanTable before = state.scanTable;
    const HistoryResult result = ScanHistoryIO(state, 0);
    EXPECT_EQ(result.status, c.status) << c.what;
    // A missing file also brings a message here; AutoSelectStrategy, tested below, keeps quiet
    // about it.
    EXPECT_FALSE(result.message.empty()) << c.what;
    EXPECT_EQ(state.scanTable, before) << c.what;
    // Reading must not repair or rewrite a damaged file.
    EXPECT_EQ(dir.Read("TEST.HIS"), c.status == HistoryStatus::Missing ? "" : c.text) << c.what;
  }
}

// The printed table in readable box characters, turned into the printer's bytes.
std::string Cp437(std::string text) {
  // Each box character is several bytes in this source but a single byte on the printer, so widths
  // only agree after the replacement.
  const std::pair<const char*, char> boxes[] = {{"│", '\xB3'}, {"┌", '\xDA'}, {"─", '\xC4'},
                                                {"┼", '\xC5'}, {"┤", '\xB4'}, {"├", '\xC3'},
                                                {"└", '\xC0'}, {"┴", '\xC1'}, {"┘", '\xD9'}};
  // The search starts again from the front after each replacement. It ends because every pass
  // removes one multi-byte sequence and the byte put in cannot begin a new one.
  for (const auto& [from, to] : boxes)
    for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, std::string(from).size(), 1, to);
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// Counts are right-aligned in three characters under 3 and 4 winning numbers and in two under 5. A
// count too wide for its field is printed in full behind a % and pushes the rest of the line to
// the right: 4444 becomes %4444, and 100 in the narrow column becomes %100.
TEST(ScanHistoryPrintout, TableForTicketSizeFive) {
  ScanTable table;
  table.at(1, 1, 3) = 1;
  table.at(1, 2, 3) = 22;
  table.at(1, 3, 3) = 333;
  table.at(1, 4, 3) = 4444;
  table.at(3, 2, 4) = 17;
  table.at(7, 4, 5) = 100;
  table.at(7, 3, 5) = 9;
  table.at(2, 1, 6) = 5;  // no column for 6 winning numbers on a 5-number ticket
  const std::string expected = Cp437(
      "         │ 3 WINNING #'S │ 4 WINNING #'S │5 WINNING #│\n"
      "┌────────┼───────────────┼───────────────┼───────────┤\n"
      "│WHL.SIZE│ 12  14  16  18│ 12  14  16  18│12 14 16 18│\n"
      "├────────┼───────────────┼───────────────┼───────────┤\n"
      "│STRATEGY│               │               │           │\n"
      "├────────┼───────────────┼───────────────┼───────────┤\n"
      "│LOW +B  │  1  22 333 %4444│  0   0   0   0│ 0  0  0  0│\n"
      "├────────┼───────────────┼───────────────┼───────────┤\n"
      "│LOW -B  │  0   0   0   0│  0   0   0   0│ 0  0  0  0│\n"
      "├────────┼───────────────┼───────────────┼───────────┤\n"
      "│HIGH +B │  0   0   0   0│  0  17   0   0│ 0  0  0  0│\n"
      "├────────┼───────────────┼───────────────┼───────────┤\n"
      "│HIGH -B │  0   0   0   0│  0   0   0   0│ 0  0  0  0│\n"
      "├────────┼───────────────┼───────────────┼───────────┤\n"
      "│HOT     │  0   0   0   0│  0   0   0   0│ 0  0  0  0│\n"
      "├────────┼───────────────┼───────────────┼───────────┤\n"
      "│SCAT +B │  0   0   0   0│  0   0   0   0│ 0  0  0  0│\n"
      "├────────┼───────────────┼───────────────┼───────────┤\n"
      "│SCAT -B │  0   0   0   0│  0   0   0   0│ 0  0  9 %100│\n"
      "└────────┴───────────────┴───────────────┴───────────┘\n"
      "\f\n");
  EXPECT_EQ(ScanTablePrintout(table, 5), expected);
}

// One table serves both sizes: the 12 stored under 7 winning numbers must stay out of the size 6
// printout and appear in the size 7 one.
TEST(ScanHistoryPrintout, ExtraColumnsForTicketSizesSixAndSeven) {
  ScanTable table;
  table.at(5, 2, 6) = 3;
  table.at(5, 4, 7) = 12;
  const std::string six = Cp437(
      "         │ 3 WINNING #'S │ 4 WINNING #'S │5 WINNING #│6 WINNING #│\n"
      "┌────────┼───────────────┼───────────────┼───────────┼───────────┤\n"
      "│WHL.SIZE│ 12  14  16  18│ 12  14  16  18│12 14 16 18│12 14 16 18│\n"
      "├────────┼───────────────┼───────────────┼───────────┼───────────┤\n"
      "│STRATEGY│               │               │           │           │\n");
  const std::string sixHot = Cp437("│HOT     │  0   0   0   0│  0   0   0   0│ 0  0  0  0│ 0  3  0  0│\n");
  const std::string sixEnd = Cp437("└────────┴───────────────┴───────────────┴───────────┴───────────┘\n\f\n");
  const std::string sixText = ScanTablePrintout(table, 6);
  EXPECT_EQ(sixText.substr(0, six.size()), six);
  EXPECT_NE(sixText.find(sixHot), std::string::npos);
  EXPECT_EQ(sixText.substr(sixText.size() - sixEnd.size()), sixEnd);
  // 5 heading lines, 7 strategies of 2 lines each, the bottom border and the form feed line make
  // 21.
  EXPECT_EQ(std::count(sixText.begin(), sixText.end(), '\n'), 21);

  const std::string seven = Cp437(
      "         │ 3 WINNING #'S │ 4 WINNING #'S │5 WINNING #│6 WINNING #│7 WINNING #│\n"
      "┌────────┼───────────────┼───────────────┼───────────┼───────────┼───────────┤\n"
      "│WHL.SIZE│ 12  14  16  18│ 12  14  16  18│12 14 16 18│12 14 16 18│12 14 16 18│\n"
      "├────────┼───────────────┼───────────────┼───────────┼───────────┼───────────┤\n"
      "│STRATEGY│               │               │           │           │           │\n"
      "├────────┼───────────────┼───────────────┼───────────┼───────────┼───────────┤\n"
      "│LOW +B  │  0   0   0   0│  0   0   0   0│ 0  0  0  0│ 0  0  0  0│ 0  0  0  0│\n");
  const std::string sevenHot =
      Cp437("│HOT     │  0   0   0   0│  0   0   0   0│ 0  0  0  0│ 0  3  0  0│ 0  0  0 12│\n");
  const std::string sevenEnd =
      Cp437("│SCAT -B │  0   0   0   0│  0   0   0   0│ 0  0  0  0│ 0  0  0  0│ 0  0  0  0│\n"
            "└────────┴───────────────┴───────────────┴───────────┴───────────┴───────────┘\n\f\n");
  const std::string sevenText = ScanTablePrintout(table, 7);
  EXPECT_EQ(sevenText.substr(0, seven.size()), seven);
  EXPECT_NE(sevenText.find(sevenHot), std::string::npos);
  EXPECT_EQ(sevenText.substr(sevenText.size() - sevenEnd.size()), sevenEnd);
}

// The 3-hit count enters as its whole-number square root, so 6 gives 2 and 900 gives 30. Higher
// hits count in full, each ticket worth 16 for four, 243 for five and 78125 for seven. Thus {4, 2,
// 3} scores 2 + 2 * 16 + 3 * 243 = 763. The last case comes to 2559921875, which needs the 64-bit
// score.
TEST(AutoSelectStrategy, CombinationScores) {
  struct Case {
    int ticketSize;
    std::vector<std::int16_t> counts;  // h = 3, 4, ...
    std::int64_t score;
  } cases[] = {
      {3, {0}, 0},          {3, {2}, 1},          {3, {6}, 2},     {3, {900}, 30},
      {4, {0, 1}, 16},      {5, {0, 0, 1}, 243},  {5, {4, 2, 3}, 2 + 32 + 729},
      {7, {0, 0, 0, 0, 1}, 78125},                {7, {0, 0, 0, 0, 32767}, 78125LL * 32767},
  };
  for (const auto& c : cases) EXPECT_EQ(CombinationScore(c.counts.data(), c.ticketSize), c.score);
}

// Row 0 means that nothing scored above zero: the strategy falls back to Lowest Hit with bias on,
// and the wheel size in force is kept while its text becomes None. Otherwise w gives the wheel
// size as 10 + 2 * w. In the tie, (1,3,3) comes before (2,1,3) in file order, so an equal score
// must not replace the best so far. In the 5-hit case 900 three-hit tickets score 30 against 243
// for a single five-hit one.
TEST(AutoSelectStrategy, ChoosesTheBestCombinationOfTheHistoryFile) {
  struct Case {
    const char* what;
    bool file;
    std::map<Cell, int> values;
    const char* strategy;
    int wheelSize;  // 16 was in force before
    const char* wheelText;
    int biasOn;
    int row;
  } cases[] = {
      {"no file", false, {}, "Lowest Hit   ", 16, "None         ", 1, 0},
      {"all zero", true, {}, "Lowest Hit   ", 16, "None         ", 1, 0},
      {"row 4 wheel 2", true, {{{4, 2, 3}, 9}}, "Highest Hit  ", 14, " 14 numbers  ", 0, 4},
      {"tie goes to the first read", true, {{{2, 1, 3}, 4}, {{1, 3, 3}, 4}}, "Lowest Hit   ", 16, " 16 numbers  ", 1, 1},
      {"one 5-hit ticket beats many 3-hit ones", true, {{{1, 1, 3}, 900}, {{3, 2, 5}, 1}}, "Highest Hit  ", 14,
       " 14 numbers  ", 1, 3},
      {"hot row", true, {{{5, 4, 4}, 1}}, "Hot Numbers  ", 18, " 18 numbers  ", 1, 5},
      {"scatter without bias", true, {{{7, 1, 3}, 1}}, "High Scatter ", 12, " 12 numbers  ", 0, 7},
  };
  for (const auto& c : cases) {
    testsupport::TempDir dir;
    if (c.file) dir.Write("TEST.HIS", HistoryText(5, c.values));
    NumbixState state = Lottery(5);
    // A size already in force shows whether the choice left it alone or set it.
    state.analysis.wheelSize = 16;
    // Bias starts off, so the cases that expect 1 prove that it was switched on.
    state.settings.biasOn = 0;
    const AutoSelectResult result = AutoSelectStrategy(state);
    EXPECT_EQ(result.chosenRow, c.row) << c.what;
    // Having no history yet is a normal state and is not reported.
    EXPECT_EQ(result.message, "") << c.what;
    EXPECT_EQ(state.analysis.strategyName, c.strategy) << c.what;
    EXPECT_EQ(state.analysis.wheelSize, c.wheelSize) << c.what;
    EXPECT_EQ(state.analysis.wheelSizeText, c.wheelText) << c.what;
    EXPECT_EQ(state.settings.biasOn, c.biasOn) << c.what;
  }
}

// The texts are padded to 13 characters, like the strategy names, so comparisons have to include
// the trailing blanks.
TEST(AutoSelectStrategy, WheelSizeTexts) {
  EXPECT_EQ(WheelSizeScreenText(12), " 12 numbers  ");
  EXPECT_EQ(WheelSizeScreenText(18), " 18 numbers  ");
}

TEST(AutoSelectStrategy, DamagedHistoryIsReportedAndNotUsed) {
  testsupport::TempDir dir;
  // 40 bytes are 8 whole lines of " 0 ". Each line reads well, so only the shortage of lines gives
  // the damage away. The 9 of row 4 lies beyond the cut.
  dir.Write("TEST.HIS", HistoryText(5, {{{4, 2, 3}, 9}}).substr(0, 40));
  NumbixState state = Lottery(5);
  state.settings.biasOn = 0;
  const AutoSelectResult result = AutoSelectStrategy(state);
  EXPECT_NE(result.message, "");
  EXPECT_EQ(result.chosenRow, 0);
  EXPECT_EQ(state.analysis.strategyName, "Lowest Hit   ");
  EXPECT_EQ(state.settings.biasOn, 1);
  // No wheel size was set beforehand, so the untouched value is 0.
  EXPECT_EQ(state.analysis.wheelSize, 0);
}

}  // namespace
}  // namespace lottery
