// Printer texts of the drawing history and the popularity report.
#include <gtest/gtest.h>

#include "lottery/numbix/printouts.h"
#include "lottery/analysis/ranking.h"
#include "tests/lottery/analysis_fixture.h"

namespace lottery {
namespace {

// A fixed time keeps the heading the same on every run. Its one-digit parts show the padding: hour
// 9 prints as 09 and month 3 as 03.
const dos::DateTime Now{2024, 3, 7, 9, 5, 1};

std::string Heading(const char* fileName) {
  return "     09:05:01      Ballvane History -      " + PadName(fileName) + "       03-07-2024";
}

LotteryData History(int drawSize, int drawings) {
  LotteryData data;
  data.fileName = PadName("PICK6.LOT");
  data.drawSize = static_cast<std::int16_t>(drawSize);
  data.highestNumber = 49;
  // Drawings and their numbers count from 1.
  for (int k = 1; k <= drawings; ++k) {
    data.drawDates[k] = "01/05/91";
    // A drawing of five becomes 5, 12, 13, 14, 15, so a one-digit number and two-digit numbers
    // stand side by side in each line.
    for (int j = 1; j <= drawSize; ++j) data.drawings[k][j] = static_cast<std::int16_t>(j == 1 ? 5 : 10 + j);
  }
  return data;
}

// The indent is 33 less twice the draw size: 23 for five numbers, 21 for six and 11 for eleven. A
// further number takes four columns, so moving two to the left keeps the line centred.
TEST(HistoryPrintout, DrawingLinesStartFurtherLeftForLargerDrawings) {
  struct Case {
    int drawSize;
    std::string line;
  } cases[] = {
      {5, std::string(23, ' ') + "01/05/91     5  12  13  14  15"},
      {6, std::string(21, ' ') + "01/05/91     5  12  13  14  15  16"},
      {11, std::string(11, ' ') + "01/05/91     5  12  13  14  15  16  17  18  19  20  21"},
  };
  for (const auto& c : cases) {
    const std::string expected = "\r\n" + Heading("PICK6.LOT") + "\r\n\r\n" + c.line + "\r\n" + c.line + "\r\n\f\r\n";
    EXPECT_EQ(HistoryPrintout(History(c.drawSize, 2), Now), expected) << c.drawSize;
  }
}

// Name and blanks share 20 columns before the date. MEGAMILLIONS.LOT has 16 characters and leaves
// four blanks; the longer name is cut to 19 with a tilde in the middle, which leaves one.
TEST(HistoryPrintout, ALongNameTakesTheBlanksBeforeTheDateAndIsShortenedBeyondThem) {
  struct Case {
    const char* fileName;
    const char* heading;
  } cases[] = {
      {"MEGAMILLIONS.LOT", "MEGAMILLIONS.LOT    03-07-2024"},
      {"CALIFORNIA_SUPERLOTTO_PLUS.LOT", "CALIFORNIA_S~O_PLUS 03-07-2024"},
  };
  for (const Case& c : cases) {
    LotteryData data = History(5, 0);
    data.fileName = c.fileName;
    const std::string printout = HistoryPrintout(data, Now);
    // Position 2 skips the line break at the start. The fixed part is 43 characters long, so the
    // name begins at 45.
    EXPECT_EQ(printout.substr(2, 43), "     09:05:01      Ballvane History -      ") << c.fileName;
    EXPECT_EQ(printout.substr(45, 30), c.heading) << c.fileName;
  }
}

TEST(HistoryPrintout, OneDigitDatePartsPrintAsTyped) {
  LotteryData data = History(5, 1);
  // The blanks inside the stored date are dropped and the rest is set to the right in eight
  // columns, which gives "  1/5/99".
  data.drawDates[1] = "1 /5 /99";  // as the form stores a month and day typed with one digit
  EXPECT_EQ(HistoryPrintout(data, Now), "\r\n" + Heading("PICK6.LOT") + "\r\n\r\n" + std::string(23, ' ') +
                                            "  1/5/99     5  12  13  14  15\r\n\f\r\n");
}

TEST(HistoryPrintout, EmptyFilePrintsTheHeadingAndTheFinalPageBreak) {
  EXPECT_EQ(HistoryPrintout(History(6, 0), Now), "\r\n" + Heading("PICK6.LOT") + "\r\n\r\n\f\r\n");
}

TEST(HistoryPrintout, SixtyDrawingsBreakThePageAfterTheFiftyFifth) {
  LotteryData data = History(6, 60);
  // Drawing 56 is made different from the others so that the place of the page break can be seen:
  // the form feed must come right before it, after 55 equal lines.
  data.drawDates[56] = "--/--/--";
  for (int j = 1; j <= 6; ++j) data.drawings[56][j] = 1;
  const std::string line = std::string(21, ' ') + "01/05/91     5  12  13  14  15  16\r\n";
  std::string expected = "\r\n" + Heading("PICK6.LOT") + "\r\n\r\n";
  for (int k = 1; k <= 55; ++k) expected += line;
  expected += "\f\r\n" + std::string(21, ' ') + "--/--/--     1   1   1   1   1   1\r\n";
  for (int k = 57; k <= 60; ++k) expected += line;
  expected += "\f\r\n";
  EXPECT_EQ(HistoryPrintout(data, Now), expected);
}

TEST(HistoryPrintout, StopsAtTheFirstEmptySlotAndWidensThreeDigitNumbers) {
  LotteryData data = History(5, 3);
  data.drawings[1][5] = 104;
  // A zero as first number marks an empty slot and ends the printout, so drawing 3 is left out
  // although it is filled. The 104 keeps its two blanks in front and makes the line one column
  // longer.
  data.drawings[2][1] = 0;
  EXPECT_EQ(HistoryPrintout(data, Now), "\r\n" + Heading("PICK6.LOT") + "\r\n\r\n" + std::string(23, ' ') +
                                            "01/05/91     5  12  13  14  104\r\n\f\r\n");
}

TEST(PopularityReport, ScoreTexts) {
  // Scores of zero or more get a blank where the minus sign would stand, and whole numbers print
  // without a decimal point.
  const std::pair<double, const char*> cases[] = {{0.0, " 0"}, {3.0, " 3"}, {0.5, " 0.5"}, {-2.0, "-2"},
                                                  {1.0 / 3.0, " 0.3333333333333333"}};
  for (const auto& [score, text] : cases) EXPECT_EQ(ScoreText(score), text);
}

TEST(PopularityReport, LinesFollowTheRankingWithScoresCutToEightCharacters) {
  NumbixState state = fixtures::MakeLottery(49, 6, true, 6, {{7, 12, 3, 4, 5, 9}, {7, 12, 40, 41, 42, 9}});
  // Number 7 now leads with 2 + 10 = 12 hits, while 12 has its two hits from the first two
  // drawings.
  for (int k = 3; k <= 12; ++k) state.lottery.drawings[k][1] = 7;
  RankNumbers(state, RankMode::HighestHit);
  // The second argument picks the list: 2 gives the 49 regular numbers, 1 the power balls, where 9
  // was drawn twice.
  const auto lines = PopularityLines(state, 2);
  ASSERT_EQ(lines.size(), 49u);
  EXPECT_EQ(lines[0], " 7   12     ");
  EXPECT_EQ(lines[1], " 12  2      ");
  EXPECT_EQ(lines[48], " 49  0      ");
  const auto balls = PopularityLines(state, 1);
  EXPECT_EQ(balls[0], " 9   2      ");

  state.settings.biasOn = 1;
  // The scores are worked out by the ranking, so it has to run again before the changed setting
  // can show.
  RankNumbers(state, RankMode::HighestHit);
  const auto biased = PopularityLines(state, 2);
  EXPECT_EQ(biased[0].substr(0, 4), " 7  ");
  EXPECT_EQ(biased[0].size(), 12u);
  // A leading blank and seven characters of the weighted count.
  EXPECT_EQ(biased[0].substr(4), ScoreText(state.analysis.numberScores[1]).substr(0, 8));
  EXPECT_EQ(biased[0].substr(4, 3), " 8.");  // 5 full weights and 7 falling ones

  EXPECT_EQ(PopularityPrintout({"a", "b"}), "a\r\nb\r\n\f\r\n");
}

}  // namespace
}  // namespace lottery
