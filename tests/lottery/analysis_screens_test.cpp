// The analysis screens through scripted input: wheel size, strategy, own
// picks, the drawing history printout and the popularity report.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "kits/window_kit/keys.h"
#include "lottery/numbix/commands.h"
#include "lottery/numbix/numbix_app.h"
#include "lottery/numbix/screen_helpers.h"
#include "lottery/numbix/pick_your_own.h"
#include "lottery/numbix/printouts.h"
#include "lottery/analysis/ranking.h"
#include "tests/support/button_looks.h"
#include "tests/lottery/analysis_fixture.h"
#include "tests/lottery/numbix_fixture.h"

namespace lottery {
namespace {

namespace keys = kit::keys;
using testsupport::NumbixFixture;

// Eight drawings of a 6 from 49 lottery whose rankings differ by wheel size.
const std::vector<std::vector<int>> kHistory = {
    {1, 2, 3, 4, 5, 6},     {1, 2, 3, 7, 8, 9},      {1, 2, 10, 11, 12, 13}, {1, 14, 15, 16, 17, 18},
    {19, 20, 21, 22, 23, 24}, {25, 26, 27, 28, 29, 30}, {31, 32, 33, 34, 35, 36}, {37, 38, 39, 40, 41, 42}};

// Only the lottery part of the state is replaced. Wheel size, strategy and ranking stay as the
// fixture made them, so a test that needs a ranking has to ask for it after this call.
void Load(NumbixFixture& f, bool powerBall = false) {
  // A power ball raises the second argument from 6 to 7, while the drawings in kHistory keep their
  // six numbers each.
  NumbixState made = fixtures::MakeLottery(49, powerBall ? 7 : 6, powerBall, 6, kHistory);
  // Position hits that put High Scatter's back half in a different order.
  for (int r = 1; r <= 49; ++r) made.lottery.positionHits[r] = static_cast<std::int16_t>((r * 7) % 11);
  // Must follow the loop, as the order is derived from the lottery handed over here. The hits run
  // 7, 3, 10 for numbers 1, 2, 3 and repeat after eleven numbers, so 1 and 12 are level.
  DerivePositionOrder(made.lottery);
  f.app.state.lottery = made.lottery;
}

// The loaded lottery with a wheel of twelve, ready for the user's own picks.
void LoadForPicks(NumbixFixture& f, bool powerBall = false) {
  Load(f, powerBall);
  // With a size that fits the 49 numbers already set, PickYourOwn goes straight to its entry
  // fields, and the typed keys are not taken by the wheel size screen.
  f.app.state.analysis.wheelSize = 12;
  f.app.state.analysis.wheelSizeText = " 12";
}

// Asks for as many places as the lottery has numbers, so a comparison also covers the order behind
// the wheel, not just the numbers that would be wheeled.
std::vector<int> AllRanked(const NumbixState& s) { return fixtures::Ranked(s, s.lottery.highestNumber); }

TEST(WheelSizeScreen, ShowsItsTextsAndList) {
  NumbixFixture f;
  // With no keys in the script the screen draws itself, waits for input and throws
  // ScriptExhausted. What it drew stays on the display for the checks below; other tests here use
  // the same trick to look at a screen in mid-wait.
  EXPECT_THROW(
      {
        int cancel = 0;
        WheelSizeScreen(f.app, cancel);
      },
      kit::ScriptExhausted);
  // TextAt takes column, row and the number of cells to read, so the last argument has to match
  // the length of the expected text, here 36.
  EXPECT_EQ(f.TextAt(23, 8, 36), "SELECT THE DESIRED SIZE OF THE WHEEL");
  EXPECT_EQ(f.AttrAt(23, 8), 0x71);
  EXPECT_EQ(f.TextAt(15, 17, 51), "THIS SELECTION WILL DETERMINE THE AMOUNT OF NUMBERS");
  EXPECT_EQ(f.TextAt(24, 18, 33), "THAT ARE WHEELED BY THE COMPUTER.");
  // The four entries stand on rows 10 to 13 and the sizes go up in steps of two: A is 12 on row
  // 10, D is 18 on row 13.
  EXPECT_EQ(f.TextAt(31, 10, 15), " A. 12 Numbers ");
  EXPECT_EQ(f.TextAt(31, 13, 15), " D. 18 Numbers ");
}

TEST(WheelSizeScreen, LettersEnterAndClicksChooseTheSize) {
  struct Case {
    std::vector<int> keys;
    int wheelSize;
  };
  // Letters work in either case, and Enter takes the entry the cursor is on: the first at the
  // start, the third (16) after two Downs. In the last case neither x nor Up ends the screen, so
  // the c still gets through and gives 16.
  const std::vector<Case> cases = {
      {{'a'}, 12}, {{'B'}, 14}, {{'d'}, 18}, {{keys::Enter}, 12}, {{keys::Down, keys::Down, keys::Enter}, 16},
      {{'x', keys::Up, 'c'}, 16}};
  for (const Case& c : cases) {
    NumbixFixture f;
    for (int k : c.keys) f.input().Key(k);
    int cancel = 0;
    WheelSizeScreen(f.app, cancel);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(f.app.state.analysis.wheelSize, c.wheelSize);
    EXPECT_EQ(f.app.state.analysis.wheelSizeText, " " + std::to_string(c.wheelSize) + " numbers  ");
    // One blank, two digits and the ten characters of " numbers  " make 13, so the text has the
    // same width for each of the four sizes.
    EXPECT_EQ(f.app.state.analysis.wheelSizeText.size(), 13u);
    // Nothing left in the script shows that the screen did not return early on one of the first
    // keys.
    EXPECT_EQ(f.input().Remaining(), 0u);
  }

  // The mouse gets a fixture of its own. Row 12 is two below the first entry, which makes the size
  // 12 + 2 * 2 = 16.
  NumbixFixture f;
  f.app.state.handover.mousePresent = -1;
  f.input().Click(31, 12);  // " C. 16 Numbers"
  int cancel = 0;
  WheelSizeScreen(f.app, cancel);
  EXPECT_EQ(f.app.state.analysis.wheelSize, 16);
}

TEST(WheelSizeScreen, EscChangesNothing) {
  NumbixFixture f;
  Load(f);
  f.app.state.analysis.wheelSize = 14;
  f.app.state.analysis.wheelSizeText = " 14";
  RankNumbers(f.app.state, RankMode::HotNumbers);
  // Taken after the ranking, so that it holds the hot numbers order the screen must leave alone.
  const AnalysisState before = f.app.state.analysis;
  // Down moves off the first entry before Esc, which shows that moving through the list does not
  // write a size by itself.
  f.input().Key(keys::Down).Key(keys::Esc);
  int cancel = 0;
  WheelSizeScreen(f.app, cancel);
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(f.app.state.analysis.wheelSize, 14);
  EXPECT_EQ(f.app.state.analysis.wheelSizeText, " 14");
  EXPECT_EQ(f.app.state.analysis.rankedNumbers, before.rankedNumbers);
  EXPECT_EQ(f.app.state.analysis.strategyName, HotNumbersName);
}

// High Scatter depends on the wheel size, so a ranking made for 12 is out of date once 16 is
// chosen. The screen has to rank again by itself, under the same strategy name.
TEST(WheelSizeScreen, ANewSizeRecomputesHighScatter) {
  NumbixFixture f;
  Load(f);
  f.app.state.analysis.wheelSize = 12;
  ASSERT_TRUE(RankHighScatter(f.app.state, [] { return false; }));
  const std::vector<int> for12 = AllRanked(f.app.state);

  // The expected order is worked out on a copy, which leaves the app with its ranking for 12 until
  // the screen changes it.
  NumbixState reference = f.app.state;
  reference.analysis.wheelSize = 16;
  ASSERT_TRUE(RankHighScatter(reference, [] { return false; }));
  ASSERT_NE(AllRanked(reference), for12);  // the fixture tells the sizes apart

  f.input().Type("C");
  int cancel = 0;
  WheelSizeScreen(f.app, cancel);
  EXPECT_EQ(f.app.state.analysis.strategyName, HighScatterName);
  EXPECT_EQ(AllRanked(f.app.state), AllRanked(reference));
}

// Own picks cannot be worked out again from the history, so going from 12 to 18 must change the
// size only. The order of all 49 numbers has to stay as ApplyPickedNumbers left it.
TEST(WheelSizeScreen, OwnPicksSurviveANewSize) {
  NumbixFixture f;
  Load(f);
  f.app.state.analysis.wheelSize = 12;
  std::vector<std::int16_t> picks = {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 1, 2};
  ApplyPickedNumbers(f.app.state, 1, picks);
  const std::vector<int> picked = AllRanked(f.app.state);
  f.input().Type("D");
  int cancel = 0;
  WheelSizeScreen(f.app, cancel);
  EXPECT_EQ(f.app.state.analysis.wheelSize, 18);
  EXPECT_EQ(f.app.state.analysis.strategyName, PickYourOwnName);
  EXPECT_EQ(AllRanked(f.app.state), picked);
}

TEST(WheelSizeScreen, AWheelLargerThanTheLotteryIsRefusedWithAWord) {
  // 14 numbers: wheels of 16 and 18 would hold numbers the lottery lacks.
  NumbixFixture f;
  f.app.state.lottery = fixtures::MakeLottery(14, 5, false, 5, {{1, 2, 3, 4, 5}}).lottery;
  f.input().Type("C");
  int cancel = 0;
  // C asks for 16 out of 14 numbers. The script runs out while the message box waits for a key, so
  // the box is still on the display for the search below.
  EXPECT_THROW(WheelSizeScreen(f.app, cancel), kit::ScriptExhausted);
  EXPECT_NE(f.Dump().find("TEST.LOT has only 14 numbers: a wheel of 16 cannot be made."), std::string::npos)
      << f.Dump();
  EXPECT_EQ(f.face.display.beeps, 1);
  // The refused size is not stored, not even while the box is up.
  EXPECT_EQ(f.app.state.analysis.wheelSize, 0);

  // Run again: D is refused too, and after the box B is taken.
  f.input().Type("D").Key(keys::Enter).Type("B");
  // D opens the box, Enter closes it and the list takes keys again. B is the edge case: a wheel of
  // 14 uses up the 14 numbers exactly and is allowed. The beep count runs on from the first call,
  // hence 2 below.
  WheelSizeScreen(f.app, cancel);
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(f.app.state.analysis.wheelSize, 14);
  EXPECT_EQ(f.face.display.beeps, 2);
}

TEST(WheelSizeScreen, ALotteryBelowTheSmallestWheelIsToldSoOnceByEveryWayIn) {
  // Ten numbers (a file built elsewhere): no wheel fits, so no list of
  // wheels to refuse one by one. One box says why, and the command ends.
  struct Way {
    const char* what;
    // A plain function pointer is enough, since the lambda captures nothing. It only gives
    // WheelSizeScreen the same signature as the two commands, which are entered as they are.
    void (*run)(NumbixApp&);
  } ways[] = {
      {"wheel size screen", [](NumbixApp& app) {
         int cancel = 0;
         WheelSizeScreen(app, cancel);
         // Reached in the second run only; in the first the exception leaves the lambda before
         // this check.
         EXPECT_EQ(cancel, 1);
       }},
      {"print tickets", PrintTickets},
      {"pick your own", PickYourOwn},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    NumbixFixture f;
    f.app.state.lottery = fixtures::MakeLottery(10, 5, false, 5, {{1, 2, 3, 4, 5}}).lottery;
    f.app.state.analysis.strategyName = PadName("Lowest Hit");
    // The first run has no keys and stops inside the box, which lets its text be read. The second
    // run gets the Enter that closes it.
    EXPECT_THROW(way.run(f.app), kit::ScriptExhausted);
    const std::string box = f.Dump();
    EXPECT_NE(box.find("TEST.LOT has only 10 numbers: the smallest wheel holds 12."), std::string::npos) << box;
    EXPECT_NE(box.find("No tickets can be wheeled for it."), std::string::npos) << box;
    EXPECT_EQ(box.find("SELECT THE DESIRED SIZE OF THE WHEEL"), std::string::npos) << box;

    f.input().Key(keys::Enter);
    way.run(f.app);
    EXPECT_EQ(f.input().Remaining(), 0u);
    EXPECT_EQ(f.app.state.analysis.wheelSize, 0);
    // One beep from each run. A second box in the second run would raise the count, and would also
    // find no key left to close it.
    EXPECT_EQ(f.face.display.beeps, 2);
  }
}

// The size check needs a lottery to compare with, so without one the largest wheel is accepted.
// The loaded case sits on the limit: 18 numbers for a wheel of 18.
TEST(WheelSizeScreen, EveryWheelWithoutALotteryOrWithEnoughNumbers) {
  for (const bool loaded : {false, true}) {
    NumbixFixture f;
    if (loaded) f.app.state.lottery = fixtures::MakeLottery(18, 5, false, 5, {{1, 2, 3, 4, 5}}).lottery;
    f.input().Type("D");
    int cancel = 0;
    WheelSizeScreen(f.app, cancel);
    EXPECT_EQ(f.app.state.analysis.wheelSize, 18) << loaded;
    EXPECT_EQ(f.face.display.beeps, 0) << loaded;
  }
}

TEST(PickYourOwn, AWheelLargerThanTheLotteryIsAskedAgainFirst) {
  // An 18 chosen before this 14-number lottery was in use: the entry would
  // ask for more numbers than exist, so the wheel size screen comes first.
  NumbixFixture f;
  f.app.state.lottery = fixtures::MakeLottery(14, 5, false, 5, {{1, 2, 3, 4, 5}}).lottery;
  f.app.state.analysis.wheelSize = 18;
  f.app.state.analysis.wheelSizeText = PadName(" 18 numbers");
  // The one key answers the wheel size screen with 12. The entry window then opens and finds the
  // script empty, which is the exception expected next.
  f.input().Type("A");
  EXPECT_THROW(PickYourOwn(f.app), kit::ScriptExhausted);
  EXPECT_EQ(f.app.state.analysis.wheelSize, 12);
  EXPECT_NE(f.Dump().find("12th Number:"), std::string::npos);
  // The labels change from "Number" to "number" at the 13th, and the search minds the case, so
  // this text has to keep the small n.
  EXPECT_EQ(f.Dump().find("13th number:"), std::string::npos);
}

// The explanation holds bytes outside ASCII, so it is compared as raw bytes. Row 17 is written as
// two literals because a hex escape takes in each hex digit that follows, and the c of
// "computation" is one.
TEST(StrategyScreen, ShowsTheExplanationByteForByte) {
  NumbixFixture f;
  Load(f);
  // Starts at a value that is neither 0 nor 1, so the 0 below proves that the screen set it before
  // it waited for a key.
  int cancel = 7;
  EXPECT_THROW(StrategyScreen(f.app, cancel), kit::ScriptExhausted);
  EXPECT_EQ(cancel, 0);  // the list is up
  // Window interior starts at column 6, line 4; the explanation at column 2.
  const std::vector<std::pair<int, std::string>> rows = {
      {7, " Since individual betting strategy varies widely we have included"},
      {12, "C - The \x60HOT' numbers. The most selected numbers in the last  "},
      {15, "D - High Scatter - \xAB the numbers are picked from the high in "},
      {16, "\xFF\xFF\xFF\xFFselection B -  \xAB come from a special historical placement"},
      {17, "\xFF\xFF\xFF\xFF" "computation exclusive with Tessaro(tm) Ballvane.  "},
      {18, "E - Pick your own set of numbers. After all, who knows better!"}};
  // Column 8 is the interior's 6 plus 2, and row 7 of the text lands on screen row 11. One cell
  // more than the text is read, which must be blank, so a line that runs on too long is noticed.
  for (const auto& [row, text] : rows)
    EXPECT_EQ(f.TextAt(8, 4 + row, static_cast<int>(text.size()) + 1), text + " ") << row;
  EXPECT_EQ(f.AttrAt(8, 22), 0x71);
  EXPECT_EQ(f.TextAt(6, 13, 69), std::string(69, ' '));  // row 9 stays empty
  EXPECT_EQ(f.TextAt(20, 4, 39), " A. Numbers with a LOW \x60hit' ratio.    ");
  EXPECT_EQ(f.TextAt(20, 8, 39), " E. Select your own numbers.           ");
  EXPECT_NE(f.Dump().find("SELECT DESIRED SORT STRATEGY"), std::string::npos);
}

TEST(StrategyScreen, LettersAndTheListChooseTheRanking) {
  struct Case {
    std::vector<int> keys;
    const char* name;
    RankMode mode;
  };
  const std::vector<Case> cases = {{{'a'}, LowestHitName, RankMode::LowestHit},
                                   {{'B'}, HighestHitName, RankMode::HighestHit},
                                   {{keys::Down, keys::Down, keys::Enter}, HotNumbersName, RankMode::HotNumbers}};
  for (const Case& c : cases) {
    NumbixFixture f;
    Load(f);
    // The ranking is made with the bias switched on. The reference further down is a copy of this
    // state, so it is ranked under the same setting.
    f.app.state.settings.biasOn = 1;
    for (int k : c.keys) f.input().Key(k);
    // Starts at 1 so that the check for 0 shows a choice clearing an earlier cancel.
    int cancel = 1;
    StrategyScreen(f.app, cancel);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(f.app.state.analysis.strategyName, c.name);
    // Ranking the copy again with the expected mode gives the order to compare with. The strategy
    // name alone would not show that the numbers were ranked to match it.
    NumbixState reference = f.app.state;
    RankNumbers(reference, c.mode);
    EXPECT_EQ(AllRanked(f.app.state), AllRanked(reference)) << c.name;
  }
}

TEST(StrategyScreen, HighScatterWithoutAWheelSizeAsksForOneAndEscKeepsTheRanking) {
  NumbixFixture f;
  Load(f);
  RankNumbers(f.app.state, RankMode::LowestHit);
  const std::vector<int> before = AllRanked(f.app.state);
  // D leads on to the wheel size screen because no size is set yet. The Esc answers that screen,
  // and StrategyScreen then returns with the earlier ranking intact.
  f.input().Type("D").Key(keys::Esc);
  int cancel = 1;
  StrategyScreen(f.app, cancel);
  EXPECT_EQ(f.app.state.analysis.strategyName, LowestHitName);
  EXPECT_EQ(AllRanked(f.app.state), before);
  EXPECT_EQ(f.app.state.analysis.wheelSize, 0);
}

TEST(StrategyScreen, EscReportsCancel) {
  NumbixFixture f;
  Load(f);
  f.input().Key(keys::Esc);
  int cancel = 0;
  StrategyScreen(f.app, cancel);
  EXPECT_EQ(cancel, 1);
  // No ranking was made before or during the screen, so the name still is the marker for none.
  EXPECT_EQ(f.app.state.analysis.strategyName, NoneMarker);
}

// Types the numbers; a field of two digits ends by itself once full.
void TypeNumbers(NumbixFixture& f, const std::vector<int>& numbers) {
  // This only queues keys, so call it before the screen runs. It suits numbers of one or two
  // digits: 8 becomes "8" and Enter, 17 just its two digits.
  for (int n : numbers) {
    f.input().Type(std::to_string(n));
    if (n < 10) f.input().Key(keys::Enter);
  }
}

TEST(StrategyScreen, OwnPicksAlwaysAskForTheWheelSizeFirst) {
  NumbixFixture f;
  Load(f);
  // A valid size is set on purpose: choosing E asks for the size again all the same, and the
  // answer A replaces 18 by 12.
  f.app.state.analysis.wheelSize = 18;
  f.app.state.analysis.wheelSizeText = " 18 numbers  ";
  f.input().Type("E").Type("A");  // strategy E, then wheel size A (12)
  const std::vector<int> picks = {49, 3, 17, 8, 22, 31, 5, 44, 10, 12, 28, 1};
  TypeNumbers(f, picks);
  int cancel = 1;
  StrategyScreen(f.app, cancel);
  EXPECT_EQ(f.input().Remaining(), 0u);
  EXPECT_EQ(f.app.state.analysis.wheelSize, 12);
  EXPECT_EQ(f.app.state.analysis.strategyName, PickYourOwnName);
  // The picks come first in the ranking in ascending order, whatever order they were typed in.
  std::vector<int> sorted = picks;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(fixtures::Ranked(f.app.state, 12), sorted);
}

TEST(PickYourOwn, ShowsOnlyTheFieldsOfTheWheel) {
  NumbixFixture f;
  Load(f);
  f.app.state.analysis.wheelSize = 14;
  f.app.state.analysis.wheelSizeText = " 14";
  EXPECT_THROW(PickYourOwn(f.app), kit::ScriptExhausted);
  // Interior from column 16, line 3.
  EXPECT_EQ(f.TextAt(18, 5, 11), "1st Number:");
  EXPECT_EQ(f.TextAt(52, 9, 11), "9th Number:");
  // Labels from the 10th on are one character longer and start one column further left, so their
  // colons line up: 18 + 11 and 17 + 12 both end at column 29.
  EXPECT_EQ(f.TextAt(17, 11, 12), "10th Number:");
  EXPECT_EQ(f.TextAt(17, 13, 12), "13th number:");
  EXPECT_EQ(f.TextAt(34, 13, 12), "14th number:");
  EXPECT_EQ(f.TextAt(51, 13, 12), std::string(12, ' '));  // no 15th
  EXPECT_NE(f.Dump().find("Enter U-PickLottery Drawing"), std::string::npos);
  EXPECT_NE(f.Dump().find("Enter your Lottery Drawing numbers"), std::string::npos);
}

TEST(PickYourOwn, RejectsOutOfRangeAndDuplicateEntries) {
  struct Case {
    const char* typed;
    const char* message;
  };
  // 0 needs an Enter because it is a single digit; 50 is complete with its second digit and lies
  // just above 49. An empty field counts as out of range. The last case shows that values are
  // compared, not text: 07 is the 7 already entered.
  const std::vector<Case> cases = {{"0\r", "Number Selected Out of Range"},
                                   {"50", "Number Selected Out of Range"},
                                   {"\r", "Number Selected Out of Range"},
                                   {"7\r07", "Duplicate Number Selected   "}};
  for (const Case& c : cases) {
    NumbixFixture f;
    LoadForPicks(f);
    f.input().Type(c.typed);
    EXPECT_THROW(PickYourOwn(f.app), kit::ScriptExhausted);
    // Both messages are 28 characters wide. The three blanks after the duplicate message cover the
    // end of the longer one if that was shown before.
    EXPECT_EQ(f.TextAt(27, 17, 28), c.message) << c.typed;
    EXPECT_EQ(f.AttrAt(27, 17), 0x7C);
    EXPECT_EQ(f.face.display.beeps, 1);
  }
}

TEST(PickYourOwn, AnEnterRightAfterAFieldFinishedByItselfIsPassedOver) {
  struct Case {
    const char* typed;
    int beeps;
    bool outOfRange;  // the message shows
    int current;      // the field the cursor waits in
  };
  // Only an Enter that comes directly after a field filled itself is forgiven. In the first case
  // 12 fills field 1, the Enter is dropped, 34 fills field 2, the next Enter is dropped and the
  // cursor waits in field 3. In the last case x costs one beep and ends the grace, so the Enter on
  // the empty field costs another.
  const std::vector<Case> cases = {
      {"12\r34\r", 0, false, 3},  // two digits and an Enter out of habit, each time
      {"12\r\r", 1, true, 2},     // a second Enter is a mistake again
      {"5\r\r", 1, true, 2},      // after a field ended with Enter, an Enter on an empty one is refused
      {"12x\r", 2, true, 2},      // a refused key between: the Enter counts again
  };
  for (const Case& c : cases) {
    NumbixFixture f;
    LoadForPicks(f);
    f.input().Type(c.typed);
    EXPECT_THROW(PickYourOwn(f.app), kit::ScriptExhausted);
    EXPECT_EQ(f.face.display.beeps, c.beeps) << c.typed;
    EXPECT_EQ(f.TextAt(27, 17, 28) == "Number Selected Out of Range", c.outOfRange) << c.typed;
    EXPECT_EQ(f.face.kit.CurrentControl(), c.current) << c.typed;
  }
}

TEST(PickYourOwn, RejectionsDoNotAdvanceAndTheRankingPutsThePicksFirst) {
  NumbixFixture f;
  LoadForPicks(f);
  // 0, 50 and the second 9 are refused, which accounts for the three beeps, and only one 9 is
  // kept. The eleven numbers that follow fill the wheel of 12 exactly; had a refusal moved on a
  // field, keys would be left over.
  f.input().Type("0\r").Type("50").Type("9\r").Type("9\r");
  TypeNumbers(f, {48, 2, 30, 11, 25, 7, 40, 16, 33, 21, 4});
  PickYourOwn(f.app);
  EXPECT_EQ(f.input().Remaining(), 0u);
  EXPECT_EQ(f.face.display.beeps, 3);
  // The picks in ascending order, followed by the other 37 numbers, also ascending. The loop
  // searches the first twelve entries only and fetches its iterators anew each time, as push_back
  // may move the vector's storage.
  std::vector<int> expected = {2, 4, 7, 9, 11, 16, 21, 25, 30, 33, 40, 48};
  for (int n = 1; n <= 49; ++n)
    if (std::find(expected.begin(), expected.begin() + 12, n) == expected.begin() + 12) expected.push_back(n);
  EXPECT_EQ(AllRanked(f.app.state), expected);
  EXPECT_EQ(f.app.state.analysis.strategyName, PickYourOwnName);
  // Scores go by place in the ranking, not by number: 12 was not picked, but place 12 holds the
  // last pick, 48. Place 13 is the first number that was not picked.
  EXPECT_EQ(f.app.state.analysis.numberScores[12], 1.0);
  EXPECT_EQ(f.app.state.analysis.numberScores[13], 0.0);
}

TEST(PickYourOwn, EscInThePowerBallPassKeepsTheRegularPicks) {
  NumbixFixture f;
  LoadForPicks(f, true);
  RankNumbers(f.app.state, RankMode::HighestHit);
  const auto powerBallsBefore = f.app.state.analysis.rankedPowerBalls;
  const std::vector<int> picks = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  TypeNumbers(f, picks);
  // These keys belong to the second pass, which opens once the twelve regular numbers are in. Its
  // one entry, 3, is dropped by the Esc: power balls are ranked only when their pass is completed.
  f.input().Type("3\r").Key(keys::Esc);
  PickYourOwn(f.app);
  EXPECT_EQ(f.input().Remaining(), 0u);
  std::vector<int> expected(49);
  // Picks 12 down to 1 are sorted and the rest follow, so the whole ranking is simply 1 to 49.
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(AllRanked(f.app.state), expected);
  EXPECT_EQ(f.app.state.analysis.rankedPowerBalls, powerBallsBefore);
  EXPECT_EQ(f.app.state.analysis.strategyName, PickYourOwnName);
}

TEST(PickYourOwn, EscInTheFirstPassLeavesTheRankingAlone) {
  NumbixFixture f;
  LoadForPicks(f);
  RankNumbers(f.app.state, RankMode::HotNumbers);
  const std::vector<int> before = AllRanked(f.app.state);
  // Three of twelve fields are filled when Esc comes. An unfinished set is not applied, so both
  // the order and the strategy name stay.
  TypeNumbers(f, {5, 6, 7});
  f.input().Key(keys::Esc);
  PickYourOwn(f.app);
  EXPECT_EQ(AllRanked(f.app.state), before);
  EXPECT_EQ(f.app.state.analysis.strategyName, HotNumbersName);
}

TEST(PrintHistory, PrintsAfterAKeyAndNotAfterEsc) {
  NumbixFixture f;
  Load(f);
  f.input().Key(keys::Esc);
  PrintHistory(f.app);
  EXPECT_TRUE(f.printer.jobs.empty());

  f.input().Type(" ");
  PrintHistory(f.app);
  ASSERT_EQ(f.printer.jobs.size(), 1u);
  // The printout carries the time, so the expected text is built with the fixture's clock. The
  // next check then pins how that time is printed.
  EXPECT_EQ(f.printer.jobs[0], HistoryPrintout(f.app.state.lottery, f.dos.now));
  EXPECT_NE(f.printer.jobs[0].find("     09:05:07"), std::string::npos);
}

TEST(PrintHistory, SaysWhereTheJobWentOnTheMainScreen) {
  NumbixFixture f;
  Load(f);
  // The full path is what the printer reports; the line shown to the user starts at the printouts
  // folder.
  f.printer.destination = "/home/user/suite/printouts/20261220-090507-drawing-history.txt";
  f.input().Type(" ");
  PrintHistory(f.app);
  const std::vector<std::string> expected = {"Printed to printouts/20261220-090507-drawing-history.txt"};
  EXPECT_EQ(f.app.state.printedLines, expected);
  // Shown in the menu's window when the main screen is built again, once.
  NumbixExit exit = NumbixExit::Escape;
  f.input().Key(keys::Esc);
  EXPECT_FALSE(MainScreenPass(f.app, exit));
  EXPECT_TRUE(f.Shows(expected[0])) << f.Dump();
  EXPECT_TRUE(f.app.state.printedLines.empty());
  // A job that did not print says nothing of where it went.
  f.printer.failure = "The print queue \"x\" did not take the job.\nThe job is kept as printouts/a.txt.";
  // The blank answers the printer prompt and Enter closes the box about the failure. The
  // destination from the first job is still set, so the missing line is due to the failure and not
  // to an empty destination.
  f.input().Type(" ").Key(keys::Enter);
  PrintHistory(f.app);
  EXPECT_TRUE(f.app.state.printedLines.empty());
}

TEST(PrintHistory, TheWhereLineNamesTheQueueOrTheFileUnderPrintouts) {
  struct Case {
    const char* destination;
    const char* line;
  } cases[] = {
      {"lp", "Lottery tickets went to the print queue."},
      {"/data/printouts/20261220-090507-lottery-tickets-2.txt",
       "Printed to printouts/20261220-090507-lottery-tickets-2.txt"},
      {"", "Lottery tickets printed."},
  };
  // A bare name is taken as a queue, a path is cut down to start at printouts, and with no
  // destination the line only says that the job was printed.
  for (const Case& c : cases) EXPECT_EQ(PrintedWhereLine("Lottery tickets", c.destination), c.line);
}

TEST(PrintHistory, ShowsThePrinterPrompt) {
  NumbixFixture f;
  Load(f);
  EXPECT_THROW(PrintHistory(f.app), kit::ScriptExhausted);
  EXPECT_NE(f.Dump().find("PLEASE SET PRINTER AT THE TOP OF THE PAGE AND PRESS ANY KEY."), std::string::npos);
  EXPECT_NE(f.Dump().find("PRESS Esc TO CANCEL AND RETURN TO THE MAIN MENU."), std::string::npos);
}

TEST(PopularityReport, PrinterGetsEveryNumberAndAPageBreak) {
  NumbixFixture f;
  Load(f);
  RankNumbers(f.app.state, RankMode::HighestHit);
  f.input().Key(keys::Tab).Key(keys::Enter);  // "Printer"
  PopularityReport(f.app);
  ASSERT_EQ(f.printer.jobs.size(), 1u);
  const std::string& job = f.printer.jobs[0];
  std::string expected;
  // The 2 asks for the regular numbers; the power ball test below uses 1.
  for (const auto& line : PopularityLines(f.app.state, 2)) expected += line + "\r\n";
  EXPECT_EQ(job, expected + "\f\r\n");
  // 49 lines, one for each number, and one more line end after the form feed.
  EXPECT_EQ(std::count(job.begin(), job.end(), '\n'), 50);
  // Number 1 is in the first four drawings of kHistory, hence the 4. The line is 12 characters
  // wide, and its line end makes 14.
  EXPECT_EQ(job.substr(0, 14), " 1   4      \r\n");  // the most drawn number first
}

TEST(PopularityReport, ScreenListsTheLinesUntilEsc) {
  NumbixFixture f;
  Load(f);
  RankNumbers(f.app.state, RankMode::HighestHit);
  // Enter takes "Screen", which is current at the start. Down moves within the list and the first
  // line stays on its row, so the rows below can still be read at fixed places.
  f.input().Key(keys::Enter).Key(keys::Down).Key(keys::Esc);
  PopularityReport(f.app);
  EXPECT_TRUE(f.printer.jobs.empty());
  EXPECT_EQ(f.input().Remaining(), 0u);
  // Window interior from column 10, line 5; the list at column 21 of row 1.
  EXPECT_EQ(f.TextAt(31, 6, 12), " 1   4      ");
  // Number 2 is in the first three drawings only.
  EXPECT_EQ(f.TextAt(31, 7, 12), " 2   3      ");
  EXPECT_EQ(f.AttrAt(31, 6), 0x17);
  EXPECT_NE(f.Dump().find("USE ARROW KEYS OR MOUSE TO MOVE UP AND DOWN"), std::string::npos);
  EXPECT_NE(f.Dump().find("LOTTERY NUMBER POPULARITY"), std::string::npos);
}

TEST(PopularityReport, PowerBallLotteriesAskForTheKindFirst) {
  NumbixFixture f;
  Load(f, true);
  RankNumbers(f.app.state, RankMode::HighestHit);
  // The prompt opens on the regular numbers, the second button, so Tab goes round to the first
  // one.
  f.input().Key(keys::Tab).Key(keys::Enter);  // " Power Ball "
  f.input().Key(keys::Tab).Key(keys::Enter);  // "Printer"
  PopularityReport(f.app);
  ASSERT_EQ(f.printer.jobs.size(), 1u);
  std::string expected;
  for (const auto& line : PopularityLines(f.app.state, 1)) expected += line + "\r\n";
  EXPECT_EQ(f.printer.jobs[0], expected + "\f\r\n");
  // Guards the comparison above: if both kinds gave the same lines, it could not tell which one
  // was printed.
  EXPECT_NE(PopularityLines(f.app.state, 1), PopularityLines(f.app.state, 2));
}

TEST(PopularityReport, TheKindWindowsTitleCanBeRead) {
  NumbixFixture f;
  Load(f, true);
  RankNumbers(f.app.state, RankMode::HighestHit);
  EXPECT_THROW(PopularityReport(f.app), kit::ScriptExhausted);
  const size_t at = f.TextAt(1, 9, 80).find("Popularity Selection Screen");
  ASSERT_NE(at, std::string::npos) << f.Dump();
  // find counts from 0 and screen columns from 1, hence the + 1. The assertion before it has to
  // stop the test when the title is missing, as the position would be meaningless.
  EXPECT_EQ(f.AttrAt(static_cast<int>(at) + 1, 9), 0x71) << "blue on the window's grey";
}

TEST(PopularityReport, WithoutAPowerBallThereIsNoKindPrompt) {
  NumbixFixture f;
  Load(f);
  RankNumbers(f.app.state, RankMode::LowestHit);
  EXPECT_THROW(PopularityReport(f.app), kit::ScriptExhausted);
  EXPECT_EQ(f.Dump().find("Popularity Selection Screen"), std::string::npos);
  EXPECT_NE(f.Dump().find("Select Output Mode"), std::string::npos);
}

}  // namespace
TEST(LetteredLists, TheCurrentEntryIsTheOneThatStandsOut) {
  using testsupport::ShownButton;
  const std::vector<ShownButton> sizes = {
      {10, " A. 12 Numbers "}, {11, " B. 14 Numbers "}, {12, " C. 16 Numbers "}, {13, " D. 18 Numbers "}};
  // Parts of the labels are enough here, as each entry has a row of its own.
  const std::vector<ShownButton> strategies = {{4, " A. Numbers with a LOW"}, {5, " B."}, {6, " C."},
                                               {7, " D."}, {8, " E. Select your own numbers."}};
  for (kit::ColourDepth depth : testsupport::kEveryDepth) {
    for (int current : {1, 3}) {
      NumbixFixture f;
      f.face.display.depth = depth;
      // The cursor opens on entry 1, so two Downs bring it to 3. When the script then runs out,
      // the screen is left with that entry current.
      if (current == 3) f.input().Key(keys::Down).Key(keys::Down);
      int cancel = 0;
      EXPECT_THROW(WheelSizeScreen(f.app, cancel), kit::ScriptExhausted);
      EXPECT_TRUE(testsupport::CurrentButtonStandsOut(f.face, sizes, current, 0x71)) << static_cast<int>(depth);
    }
    for (int current : {1, 5}) {
      NumbixFixture f;
      f.face.display.depth = depth;
      Load(f);
      // End jumps from the first entry straight to the fifth and last.
      if (current == 5) f.input().Key(keys::End);
      int cancel = 0;
      EXPECT_THROW(StrategyScreen(f.app, cancel), kit::ScriptExhausted);
      EXPECT_TRUE(testsupport::CurrentButtonStandsOut(f.face, strategies, current, 0x71)) << static_cast<int>(depth);
    }
  }
}

TEST(PopularityReport, TheCurrentButtonOfEachChoiceIsTheOneThatStandsOut) {
  using testsupport::ShownButton;
  // The two buttons of a prompt share a row, so they are told apart by their text.
  const std::vector<ShownButton> kind = {{11, " Power Ball "}, {11, " Regular No's "}};
  const std::vector<ShownButton> output = {{12, "Screen"}, {12, "Printer"}};
  struct Case {
    std::vector<int> keys;
    // A reference to one of the two vectors above, which must therefore be declared before the
    // cases and outlive them.
    const std::vector<ShownButton>& buttons;
    int current;
    std::uint8_t plain;
  } cases[] = {
      {{}, kind, 2, 0x74},
      {{keys::Tab}, kind, 1, 0x74},
      {{keys::Enter}, output, 1, 0x47},
      {{keys::Enter, keys::Tab}, output, 2, 0x47},
  };
  for (kit::ColourDepth depth : testsupport::kEveryDepth)
    for (const Case& c : cases) {
      NumbixFixture f;
      f.face.display.depth = depth;
      // The power ball is needed for the kind prompt to appear at all. Cases that start with Enter
      // accept its default and so reach the output prompt, which opens on "Screen".
      Load(f, true);
      RankNumbers(f.app.state, RankMode::HighestHit);
      for (int key : c.keys) f.input().Key(key);
      EXPECT_THROW(PopularityReport(f.app), kit::ScriptExhausted);
      EXPECT_TRUE(testsupport::CurrentButtonStandsOut(f.face, c.buttons, c.current, c.plain)) << static_cast<int>(depth);
    }
}

}  // namespace lottery
