// Rankings, posting a drawing and the user's own picks.
#include <gtest/gtest.h>

#include "lottery/analysis/ranking.h"
#include "lottery/analysis/scan_save.h"
#include "tests/lottery/analysis_fixture.h"
#include "tests/support/temp_dir.h"

namespace lottery {
namespace {

using fixtures::MakeLottery;
using fixtures::Ranked;
using fixtures::RankedBalls;
using fixtures::Scores;

// Scores: 1:1, 2:3, 3:1, 4:0, 5:1, 6:0.
NumbixState SixNumbers() { return MakeLottery(6, 2, false, 2, {{1, 2}, {2, 3}, {2, 5}}); }

// Equal scores keep ascending number order in both directions, so Lowest Hit is not Highest Hit
// reversed: 4 comes before 6, and 1, 3, 5 stay in that order. Hot Numbers matches Highest Hit here
// because all three drawings are among the ten newest.
TEST(RankNumbers, EachModeOrdersStablyAndNamesTheStrategy) {
  struct Case {
    RankMode mode;
    std::vector<int> order;
    // Scores are listed by rank, not by number: under Highest Hit the leading 3 belongs to number
    // 2.
    std::vector<double> scores;
    const char* name;
  } cases[] = {
      {RankMode::LowestHit, {4, 6, 1, 3, 5, 2}, {0, 0, 1, 1, 1, 3}, "Lowest Hit   "},
      {RankMode::HighestHit, {2, 1, 3, 5, 4, 6}, {3, 1, 1, 1, 0, 0}, "Highest Hit  "},
      {RankMode::HotNumbers, {2, 1, 3, 5, 4, 6}, {3, 1, 1, 1, 0, 0}, "Hot Numbers  "},
  };
  for (const auto& c : cases) {
    NumbixState state = SixNumbers();
    RankNumbers(state, c.mode);
    EXPECT_EQ(Ranked(state, 6), c.order) << c.name;
    EXPECT_EQ(Scores(state, 6), c.scores) << c.name;
    // The names are padded to 13 characters, and the blanks are part of the comparison.
    EXPECT_EQ(state.analysis.strategyName, c.name);
  }
}

TEST(RankNumbers, BiasMakesRecentDrawingsCountMore) {
  // Number 2 drawn once in slot 1, number 1 once in slot 6.
  NumbixState state = MakeLottery(3, 1, false, 1, {{2}, {}, {}, {}, {}, {1}});
  // With the bias off both numbers score 1, which gives the tie that the bias must then break.
  state.settings.biasOn = 0;
  RankNumbers(state, RankMode::HighestHit);
  EXPECT_EQ(Ranked(state, 3), (std::vector<int>{1, 2, 3}));  // a tie keeps ascending order

  state.settings.biasOn = 1;
  RankNumbers(state, RankMode::HighestHit);
  EXPECT_EQ(Ranked(state, 3), (std::vector<int>{2, 1, 3}));
  // Rank 2 is now number 1. Its hit in slot 6, the oldest of the six, still counts as exactly 1.
  EXPECT_EQ(state.analysis.numberScores[1], 1.0);
  // The weight is used at single precision.
  EXPECT_EQ(state.analysis.numberScores[2], static_cast<double>(static_cast<float>(state.biasWeights[6])));
  // The weight must not be exact in single precision. If it were, the check above would pass with
  // or without the rounding.
  EXPECT_NE(state.analysis.numberScores[2], state.biasWeights[6]);

  // Hot Numbers ignores the bias.
  RankNumbers(state, RankMode::HotNumbers);
  EXPECT_EQ(Scores(state, 3), (std::vector<double>{1, 1, 0}));
}

TEST(RankNumbers, EmptySlotsAndStrayValuesCountForNothing) {
  NumbixState gaps = MakeLottery(5, 2, false, 2, {{1, 2}, {0, 0}, {3, 2}, {0, 0}, {4, 99}, {-3, 5}});
  // The same hits without gaps: 99 is above the highest number 5 and -3 is below 1, so each
  // becomes 0, which counts as no number. Both histories give number 2 a score of 2 and the other
  // four a score of 1.
  NumbixState packed = MakeLottery(5, 2, false, 2, {{1, 2}, {3, 2}, {4, 0}, {0, 5}});
  for (const RankMode mode : {RankMode::LowestHit, RankMode::HighestHit}) {
    RankNumbers(gaps, mode);
    RankNumbers(packed, mode);
    EXPECT_EQ(Ranked(gaps, 5), Ranked(packed, 5));
    EXPECT_EQ(Scores(gaps, 5), Scores(packed, 5));
  }
}

TEST(RankNumbers, HotNumbersCountOlderDrawingsOnlyForRecentHitters) {
  // Twenty drawings that start out empty. Index i is slot i + 1, and slot 1 is the newest.
  std::vector<std::vector<int>> history(20, std::vector<int>{0});
  history[0] = {1};   // slot 1
  history[4] = {1};   // slot 5
  history[14] = {1};  // slot 15
  history[11] = {2};  // slot 12: number 2 never hit in the ten newest
  history[19] = {2};
  history[2] = {3};
  NumbixState state = MakeLottery(4, 1, false, 1, history);
  RankNumbers(state, RankMode::HotNumbers);
  EXPECT_EQ(Ranked(state, 4), (std::vector<int>{1, 3, 2, 4}));
  // Number 1 hit in slots 1 and 5, so its hit in slot 15 counts too and makes 3. Number 2 has two
  // hits, but in slots 12 and 20, so it scores 0 and ties with number 4, which was never drawn.
  EXPECT_EQ(Scores(state, 4), (std::vector<double>{3, 1, 0, 0}));
}

TEST(RankNumbers, PowerBallIsRankedApartOverTheWholeNumberRange) {
  // The last value of each drawing is the power ball. Ball 5 comes twice and ball 6 once, and
  // neither adds to the regular scores, where 5 and 6 stay at 0.
  NumbixState state = MakeLottery(6, 3, true, 3, {{1, 2, 5}, {1, 3, 5}, {4, 2, 6}});
  RankNumbers(state, RankMode::HighestHit);
  EXPECT_EQ(Ranked(state, 6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Scores(state, 6), (std::vector<double>{2, 2, 1, 1, 0, 0}));
  EXPECT_EQ(RankedBalls(state, 6), (std::vector<int>{5, 6, 1, 2, 3, 4}));
  // Power ball scores also go by rank: entry 1 is the score of ball 5, not of ball 1.
  EXPECT_EQ(state.analysis.powerBallScores[1], 2.0);

  RankNumbers(state, RankMode::LowestHit);
  // Balls 1 to 4 were never drawn and lead in ascending order, then 6 with one hit and 5 with two.
  EXPECT_EQ(RankedBalls(state, 6), (std::vector<int>{1, 2, 3, 4, 6, 5}));
}

// Highest Hit ranks numbers 1..13 in order (number i drawn 14 - i times);
// the position hits put positions 3, 9, 1, 12, 8 first.
NumbixState ScatterLottery() {
  std::vector<std::vector<int>> history;
  for (int number = 1; number <= 13; ++number)
    for (int times = 0; times < 14 - number; ++times) history.push_back({number});
  NumbixState state = MakeLottery(13, 1, false, 1, history);
  const std::pair<int, int> hits[] = {{3, 50}, {9, 40}, {1, 30}, {12, 20}, {8, 10}};
  for (const auto& [position, count] : hits) state.lottery.positionHits[position] = static_cast<std::int16_t>(count);
  // The order is derived from the position hits, so this has to come after they are set.
  DerivePositionOrder(state.lottery);
  return state;
}

// Position p stands for the number at rank p of Highest Hit, here p itself. A wheel of 12 keeps 1
// to 6; of positions 3, 9, 1, 12, 8 the 3 and 1 are already in, so 9, 12, 8 follow, then 7, 10,
// 11, 13. A wheel of 16 keeps 1 to 8, which leaves 9 and 12.
TEST(RankHighScatter, KeepsHalfTheWheelOfHighHittersThenFollowsPositionHits) {
  struct Case {
    int wheelSize;
    std::vector<int> order;
  } cases[] = {
      {12, {1, 2, 3, 4, 5, 6, 9, 12, 8, 7, 10, 11, 13}},
      {16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 10, 11, 13}},
  };
  for (const auto& c : cases) {
    NumbixState state = ScatterLottery();
    state.analysis.wheelSize = static_cast<std::int16_t>(c.wheelSize);
    bool asked = false;
    // The callback is there to ask for a wheel size. One is already set, so it must not be called.
    EXPECT_TRUE(RankHighScatter(state, [&] { return asked = true; }));
    EXPECT_FALSE(asked);
    EXPECT_EQ(Ranked(state, 13), c.order) << c.wheelSize;
    EXPECT_EQ(state.analysis.strategyName, "High Scatter ");
  }
  NumbixState state = ScatterLottery();
  state.analysis.wheelSize = 12;
  RankHighScatter(state, {});
  // The six kept numbers carry their hit counts, 13 down to 8. Those after them carry position
  // hits instead: number 9 shows 40 although it was drawn five times.
  EXPECT_EQ(Scores(state, 9), (std::vector<double>{13, 12, 11, 10, 9, 8, 40, 20, 10}));
}

TEST(RankHighScatter, AsksForAWheelSizeFirstAndEscChangesNothing) {
  NumbixState state = ScatterLottery();
  // Lowest Hit gives a ranking and a name that differ from those of High Scatter, so a change made
  // before the refusal would show.
  RankNumbers(state, RankMode::LowestHit);
  const AnalysisState before = state.analysis;
  int asked = 0;
  EXPECT_FALSE(RankHighScatter(state, [&] { return ++asked, false; }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(state.analysis.rankedNumbers, before.rankedNumbers);
  EXPECT_EQ(state.analysis.numberScores, before.numberScores);
  EXPECT_EQ(state.analysis.strategyName, "Lowest Hit   ");

  // The callback sets the size itself and returns true. The size must therefore be read after the
  // call: half of 12 keeps 1 to 6, and 9 follows.
  EXPECT_TRUE(RankHighScatter(state, [&] {
    state.analysis.wheelSize = 12;
    return true;
  }));
  EXPECT_EQ(Ranked(state, 7), (std::vector<int>{1, 2, 3, 4, 5, 6, 9}));
}

TEST(SwapAdjacentRanks, ExchangesANumberWithItsScore) {
  NumbixState state = MakeLottery(6, 3, true, 3, {{1, 2, 5}, {1, 3, 5}});
  RankNumbers(state, RankMode::HighestHit);
  // The second argument picks the list, 0 for the numbers and 1 for the power balls. The third is
  // the upper of the two ranks, so 1 exchanges ranks 1 and 2.
  SwapAdjacentRanks(state.analysis, 0, 1);
  EXPECT_EQ(Ranked(state, 3), (std::vector<int>{2, 1, 3}));
  // The score moves with its number, so the scores need no longer descend after a swap.
  EXPECT_EQ(Scores(state, 2), (std::vector<double>{1, 2}));
  EXPECT_EQ(RankedBalls(state, 2), (std::vector<int>{5, 1}));
  SwapAdjacentRanks(state.analysis, 1, 1);
  EXPECT_EQ(RankedBalls(state, 2), (std::vector<int>{1, 5}));
  EXPECT_EQ(state.analysis.powerBallScores[2], 2.0);
}

TEST(PostDrawing, CountsRankPositionsShiftsTheHistoryAndSaves) {
  testsupport::TempDir dir;
  // Highest Hit order before posting: 2, 1, 3, 5, 4, 6.
  NumbixState state = SixNumbers();
  state.lottery.positionHits[1] = 4;
  // Slot 0 holds the drawing to be posted, and its date and numbers must be in place before the
  // call.
  state.lottery.drawDates[0] = "02/02/22";
  state.lottery.drawings[0][1] = 5;
  state.lottery.drawings[0][2] = 2;
  state.lottery.drawDates[104] = "old     ";
  // The stored drawings carry dates, so the saved file loads.
  for (int k = 1; k <= 3; ++k) state.lottery.drawDates[static_cast<std::size_t>(k)] = "01/0" + std::to_string(4 - k) + "/22";
  // No ranking was made beforehand: PostDrawing ranks by Highest Hit itself. The checks below rest
  // on its success, so a failure ends the test here.
  ASSERT_EQ(PostDrawing(state), 0);

  EXPECT_EQ(state.lottery.positionHits[1], 5);  // number 2 stood at rank 1
  EXPECT_EQ(state.lottery.positionHits[4], 1);  // number 5 at rank 4
  EXPECT_EQ(state.lottery.positionHits[2] + state.lottery.positionHits[3] + state.lottery.positionHits[5], 0);
  EXPECT_EQ(state.analysis.strategyName, "Highest Hit  ");
  // After the shift number 5 would have two hits and stand at rank 2, giving 2, 5, 1, 3, 4, 6. The
  // position hits must come from the order as it was before the new drawing counted.
  EXPECT_EQ(Ranked(state, 6), (std::vector<int>{2, 1, 3, 5, 4, 6}));  // the ranking before the shift

  EXPECT_EQ(state.lottery.drawDates[1], "02/02/22");
  EXPECT_EQ(state.lottery.drawings[1][1], 5);
  EXPECT_EQ(state.lottery.drawings[2][1], 1);  // the former slot 1
  EXPECT_EQ(state.lottery.drawings[0][1], 5);  // slot 0 keeps its drawing
  // Slot 104 is the last one. It takes over the blank date of slot 103, and its own has nowhere to
  // go.
  EXPECT_EQ(state.lottery.drawDates[104], "        ");  // the oldest drawing is dropped

  LotteryData saved;
  // Reading the file back shows that it was written after both the position count and the shift.
  ASSERT_EQ(LoadLotteryFile("", state.lottery.fileName, saved), lottery::NoticeCode::None);
  EXPECT_EQ(saved.positionHits, state.lottery.positionHits);
  EXPECT_EQ(saved.drawings[1], state.lottery.drawings[1]);
  EXPECT_EQ(saved.drawDates[1], "02/02/22");
}

TEST(PickYourOwn, PicksComeFirstAscendingThenTheRest) {
  NumbixState state = MakeLottery(49, 6, true, 6, {{1, 2, 3, 4, 5, 7}});
  RankNumbers(state, RankMode::HighestHit);
  const std::vector<std::int16_t> picks = {40, 3, 17, 9, 22, 1, 49, 30, 11, 5, 38, 27};
  ApplyPickedNumbers(state, 1, picks);
  std::vector<int> expected = {1, 3, 5, 9, 11, 17, 22, 27, 30, 38, 40, 49};
  for (int n = 1; n <= 49; ++n)
    if (std::find(picks.begin(), picks.end(), n) == picks.end()) expected.push_back(n);
  EXPECT_EQ(Ranked(state, 49), expected);
  // Picks score 1 and the rest 0, so the step lies between rank 12, the last pick, and rank 13.
  EXPECT_EQ(state.analysis.numberScores[12], 1.0);
  EXPECT_EQ(state.analysis.numberScores[13], 0.0);
  EXPECT_EQ(state.analysis.strategyName, "Pick Your Own");

  const auto ballsBefore = state.analysis.rankedPowerBalls;
  // The second argument 2 sends the picks to the power balls. They are sorted to 2, 7 and the
  // others follow. The number scores are cleared although the order of the numbers stays.
  ApplyPickedNumbers(state, 2, std::vector<std::int16_t>{7, 2});
  EXPECT_EQ(Ranked(state, 49), expected);  // the regular picks stay in place
  EXPECT_EQ(state.analysis.numberScores[1], 0.0);
  EXPECT_EQ(RankedBalls(state, 4), (std::vector<int>{2, 7, 1, 3}));
  EXPECT_NE(state.analysis.rankedPowerBalls, ballsBefore);
}

TEST(PickYourOwn, FieldLabels) {
  // 11, 12 and 13 take "th", unlike 1, 2 and 3. The labels for 13 and 14 have a small "n", and the
  // comparison is exact, so that spelling is fixed here too.
  const std::pair<int, const char*> cases[] = {{1, "1st Number:"},   {2, "2nd Number:"},   {3, "3rd Number:"},
                                               {4, "4th Number:"},   {11, "11th Number:"}, {12, "12th Number:"},
                                               {13, "13th number:"}, {14, "14th number:"}, {15, "15th Number:"},
                                               {18, "18th Number:"}};
  for (const auto& [n, label] : cases) EXPECT_EQ(PickFieldLabel(n), label);
}

}  // namespace
}  // namespace lottery
