// The frame of the tracker's outside programs: the hand-back to the tracker
// with the block, a tracker that is not there, stock files that cannot be
// read, the palette of the block, and the wrapping of long fault texts.
#include <gtest/gtest.h>

#include "stock/screens/choice_box.h"
#include "tests/support/button_looks.h"
#include "tests/stock/outside_fixture.h"

namespace stock::fixtures {
namespace {
namespace keys = kit::keys;

TEST(OutsideProgram, HandsBackTheStockListAsTheFilesHoldItNowAndKeepsTheRest) {
  OutsideFixture f("tickedit");
  PutStock("OLD", {12, 10, 11.5f, 5000});
  f.app.handover.tradingDate = "04/01/93";
  f.app.handover.palette[3] = 99;
  bool ran = false;
  OutsideExit exit = RunOutsideProgram(f.app, [&](OutsideProgram& app) {
    ran = true;
    EXPECT_EQ(app.stocks.count, 1);  // loaded before the routine runs
    PutStock("NEW", {5, 4, 4.5f, 10});  // a change the routine makes
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(exit, OutsideExit::HandedBack);
  StockHandover block = f.HandedBack();
  EXPECT_EQ(block.count, 2);
  EXPECT_EQ(block.names[1], "NEW");
  EXPECT_EQ(block.names[2], "OLD");
  EXPECT_EQ(block.lastCloses[1], FixedAmount::FromFloat(4.5f));
  EXPECT_EQ(block.inDataDirectory, 1);  // the tracker must not look for stock/ inside stock/
  EXPECT_EQ(block.tradingDate, "04/01/93");
  EXPECT_EQ(block.palette[3], 99);
  EXPECT_FALSE(f.app.db.IsOpen());
}

TEST(OutsideProgram, AMissingTrackerIsReportedAndTheScreenIsLeftClear) {
  OutsideFixture f("HALVER");
  f.dos.startFails = true;
  f.input().Key(keys::Enter);
  EXPECT_EQ(RunOutsideProgram(f.app, [](OutsideProgram&) {}), OutsideExit::TrackerMissing);
  EXPECT_EQ(f.input().Remaining(), 0u);
  EXPECT_EQ(f.face.display.beeps, 1);
  EXPECT_EQ(f.TextAt(1, 1, 80), std::string(80, ' '));
  EXPECT_EQ(f.AttrAt(40, 12), 0x07);

  OutsideFixture g("HALVER");
  g.dos.startFails = true;
  ASSERT_TRUE(g.RunsDry([&] { RunOutsideProgram(g.app, [](OutsideProgram&) {}); }));
  EXPECT_TRUE(g.Shows("The stock tracker cannot be started: The program \"tickex\" is not")) << g.Dump();
}

TEST(OutsideProgram, UnreadableStockFilesAreReportedAndTheRoutineDoesNotRun) {
  OutsideFixture f("quotefeed");
  f.dir.Write("stock.idx", " 7 \r\n");  // names a header record stock.hdr does not hold
  bool ran = false;
  ASSERT_TRUE(f.RunsDry([&] { RunOutsideProgram(f.app, [&](OutsideProgram&) { ran = true; }); }));
  EXPECT_FALSE(ran);
  EXPECT_NE(f.Dump().find("The stock files cannot be read:"), std::string::npos) << f.Dump();
  f.input().Key(keys::Enter);
  OutsideFixture g("quotefeed");
  g.dir.Write("stock.idx", " 7 \r\n");
  g.input().Key(keys::Enter);
  EXPECT_EQ(RunOutsideProgram(g.app, [&](OutsideProgram&) { ran = true; }), OutsideExit::HandedBack);
  EXPECT_FALSE(ran);
  EXPECT_EQ(g.dos.starts.size(), 1u);
}

TEST(OutsideProgram, AnInterruptedChangeIsUndoneAtStartAndToldOnce) {
  for (bool answered : {false, true}) {
    OutsideFixture f("HALVER");
    PutStock("ACME", DayEntry{11, 9, 10, 500});
    const std::string before = f.Files();
    DieDuringPosting(40);  // a kill in the middle of a change leaves its journal
    // The routine loads the stock list once more, as each program's stock
    // choice does: the box comes once.
    auto run = [&] { RunOutsideProgram(f.app, [](OutsideProgram& app) { app.LoadStocks(); }); };
    if (!answered) {
      ASSERT_TRUE(f.RunsDry(run));
      EXPECT_TRUE(f.Shows(" INTERRUPTED CHANGE ")) << f.Dump();
    } else {
      f.input().Key(keys::Enter);
      run();
      EXPECT_EQ(f.input().Remaining(), 0u);
      EXPECT_EQ(f.dos.starts.size(), 1u);
    }
    EXPECT_EQ(f.Files(), before);
  }
}

TEST(OutsideProgram, ScreensTakeTheirColoursFromTheBlockOrTheNumberedFallback) {
  for (bool filled : {false, true}) {
    OutsideFixture f("HALVER");
    if (filled) {
      f.app.handover.palette[15] = 14;       // F15
      f.app.handover.palette[16 + 1] = 0x40;  // B1
    }
    ASSERT_TRUE(f.RunsDry([&] { ChoiceBox(f.app, " Q ", {"A question"}, {"Yes", "No"}); }));
    auto [column, line] = f.Where("A question");
    ASSERT_NE(line, 0) << f.Dump();
    EXPECT_EQ(f.AttrAt(column, line), filled ? 0x4E : 0x1F) << f.Dump();
  }
}

TEST(OutsideProgram, ChoiceBoxAnswersByLetterEnterClickOrEscForTheLast) {
  struct Case {
    std::vector<int> keys;
    int choice;
  } cases[] = {{{'n'}, 2}, {{'Y'}, 1}, {{keys::Enter}, 1}, {{keys::Right, keys::Enter}, 2}, {{keys::Esc}, 2}};
  for (const Case& c : cases) {
    OutsideFixture f("HALVER");
    for (int k : c.keys) f.input().Key(k);
    EXPECT_EQ(ChoiceBox(f.app, " Q ", {"Go on?"}, {"Yes", "No"}), c.choice);
  }
  OutsideFixture f("HALVER");
  ASSERT_TRUE(f.RunsDry([&] { ChoiceBox(f.app, " Q ", {"Go on?"}, {"Yes", "No"}); }));
  auto [column, line] = f.Where("Yes  No");
  ASSERT_NE(line, 0) << f.Dump();
  f.input().Click(column + 5, line);
  EXPECT_EQ(ChoiceBox(f.app, " Q ", {"Go on?"}, {"Yes", "No"}), 2);
}

// Rows past what used to be the tenth still show; past what the screen
// holds, the first and last rows stay with "..." between, and the box
// stays on the screen.
TEST(OutsideProgram, AChoiceBoxOfManyRowsKeepsItsEnd) {
  for (int count : {15, 30}) {
    OutsideFixture f("HALVER");
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("row " + std::to_string(i) + " of the message");
    ASSERT_TRUE(f.RunsDry([&] { ChoiceBox(f.app, " Q ", lines, {"OK"}); }));
    // 18 rows fit: 30 keep rows 1 to 8, "...", and rows 22 to 30.
    for (int i = 1; i <= count; ++i)
      EXPECT_EQ(f.Shows("row " + std::to_string(i) + " of the message"), count <= 18 || i <= 8 || i >= 22)
          << count << " rows, row " << i << "\n" << f.Dump();
    if (count == 30) {
      EXPECT_EQ(f.Where("...").second, f.Where("row 8 of").second + 1) << f.Dump();
    }
    const int buttons = f.Where("OK").second;
    EXPECT_EQ(buttons, f.Where("row " + std::to_string(count) + " of").second + 2) << f.Dump();
    EXPECT_LE(buttons, 23) << "above the frame and the shadow";
  }
}

TEST(OutsideProgram, TheCurrentButtonOfTheChoiceBoxIsTheOneThatStandsOut) {
  for (kit::ColourDepth depth : testsupport::kEveryDepth)
    for (int current : {1, 2}) {
      OutsideFixture f("HALVER");
      f.face.display.depth = depth;
      if (current == 2) f.input().Key(keys::Right);
      ASSERT_TRUE(f.RunsDry([&] { ChoiceBox(f.app, " Q ", {"Go on?"}, {"Yes", "No"}); }));
      const int line = f.Where("Yes  No").second;
      EXPECT_TRUE(testsupport::CurrentButtonStandsOut(f.face, {{line, "Yes"}, {line, "No"}}, current,
                                                      f.app.Colour(15, 1)))
          << static_cast<int>(depth);
    }
}

}  // namespace
}  // namespace stock::fixtures
