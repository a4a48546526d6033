// The history editor: the list of stored drawings and its Edit / Insert /
// Delete actions, each saved to the lottery file at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "lottery/numbix/commands.h"
#include "tests/lottery/drawing_script.h"
#include "tests/lottery/numbix_fixture.h"
#include "tests/support/button_looks.h"

namespace {

namespace keys = kit::keys;
using testsupport::NumbixFixture;
using testsupport::Play;

// Slot k holds the date 01/kk/9x and the numbers k, k+1, k+2 (within 1..40).
struct EditorFixture : NumbixFixture {
  EditorFixture() {
    auto& data = app.state.lottery;
    data.fileName = lottery::PadName("PICK3.LOT");
    data.ticketSize = 3;
    data.drawSize = 3;
    data.highestNumber = 40;
    for (int k = 1; k <= 104; ++k) {
      data.drawDates[static_cast<size_t>(k)] = DateOf(k);
      for (int p = 1; p <= 3; ++p) data.drawings[k][p] = static_cast<std::int16_t>((k + p - 2) % 38 + 1);
    }
  }
  static std::string DateOf(int k) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", k % 12 + 1, k % 28 + 1, 88 + k % 12);
    return text;
  }
  lottery::LotteryData OnDisk() {
    lottery::LotteryData disk;
    EXPECT_EQ(lottery::LoadLotteryFile("", app.state.lottery.fileName, disk), lottery::NoticeCode::None);
    return disk;
  }
  int Run(int firstLine) {
    lottery::EditHistory(app, firstLine);
    return firstLine;
  }
};

// The screen line showing `text`, or 0.
int LineOf(const NumbixFixture& f, const std::string& text, int& column) {
  for (int line = 1; line <= 25; ++line) {
    const size_t at = f.TextAt(1, line, 80).find(text);
    if (at != std::string::npos) {
      column = static_cast<int>(at) + 1;
      return line;
    }
  }
  return 0;
}

TEST(EditHistory, ListShowsTheStoredDrawingsFromTheGivenLine) {
  EditorFixture f;
  f.app.state.lottery.drawings[2][3] = 0;
  EXPECT_THROW(f.Run(5), kit::ScriptExhausted);  // waits in the list
  int column = 0;
  EXPECT_NE(LineOf(f, "    " + EditorFixture::DateOf(1) + "   1   2   3", column), 0) << f.Dump();
  EXPECT_NE(LineOf(f, "    " + EditorFixture::DateOf(2) + "   2   3   0", column), 0) << f.Dump();
  const int fifth = LineOf(f, "    " + EditorFixture::DateOf(5) + "   5   6   7", column);
  ASSERT_NE(fifth, 0) << f.Dump();
  EXPECT_EQ(f.AttrAt(column, fifth), 0x4F) << "the list starts on line 5";
  EXPECT_EQ(f.TextAt(6, 20, 16), "PgDn - Next Page");
  EXPECT_EQ(f.AttrAt(6, 20), 0x71);
  EXPECT_NE(f.TextAt(1, 2, 80).find("DATA EDITING MODE"), std::string::npos);

  // A month and day typed with one digit show as typed, without the blank
  // the file keeps after each.
  EditorFixture g;
  g.app.state.lottery.drawDates[1] = "1 /5 /99";
  EXPECT_THROW(g.Run(0), kit::ScriptExhausted);
  EXPECT_NE(LineOf(g, "      1/5/99   1   2   3", column), 0) << g.Dump();
}

// The pointer is held to columns 6 to 20: a click further right on a line
// still chooses that line (the pointer held at the edge is on it too).
TEST(EditHistory, AClickOnALinePastTheMouseLimitsChoosesIt) {
  EditorFixture f;
  f.app.state.handover.mousePresent = -1;
  f.face.kit.MouseReset();
  f.input().Click(60, 5).Key(keys::Esc);  // the third line, then leave the action box
  EXPECT_THROW(f.Run(0), kit::ScriptExhausted);  // back in the list
  int column = 0;
  const int third = LineOf(f, "    " + EditorFixture::DateOf(3), column);
  ASSERT_EQ(third, 5) << f.Dump();
  EXPECT_EQ(f.AttrAt(column, third), 0x4F) << "the clicked line was chosen and stays highlighted";
  EXPECT_EQ(f.input().Remaining(), 0u);
}

TEST(EditHistory, TheCurrentActionIsTheOneThatStandsOutAndLettersDoNothing) {
  const std::vector<testsupport::ShownButton> buttons = {{19, "Edit Line"}, {19, "Insert Line"}, {19, "Delete Line"}};
  for (kit::ColourDepth depth : testsupport::kEveryDepth)
    for (int current : {1, 3}) {
      EditorFixture f;
      f.face.display.depth = depth;
      f.input().Key(keys::Enter).Key('d').Key('e');
      if (current == 3) f.input().Key(keys::Tab).Key(keys::Tab);
      EXPECT_THROW(f.Run(0), kit::ScriptExhausted);
      EXPECT_TRUE(testsupport::CurrentButtonStandsOut(f.face, buttons, current, 0x74)) << static_cast<int>(depth);
      EXPECT_FALSE(f.dir.Exists("PICK3.LOT")) << "nothing was saved";
    }
}

TEST(EditHistory, DeleteInsertAndEscEachSaveOrLeaveTheFileAsTheySay) {
  {
    // Line 1 deleted: the second-newest becomes the newest, slot 104 empties.
    EditorFixture f;
    const auto before = f.app.state.lottery;
    Play(f.input(), "E TAB TAB E X");
    EXPECT_EQ(f.Run(0), 1);
    lottery::LotteryData disk = f.OnDisk();
    for (const lottery::LotteryData* data : {&f.app.state.lottery, &disk}) {
      EXPECT_EQ(data->drawDates[1], before.drawDates[2]);
      EXPECT_EQ(data->drawings[1], before.drawings[2]);
      EXPECT_EQ(data->drawings[103], before.drawings[104]);
      EXPECT_EQ(data->drawDates[104], "        ");
      EXPECT_EQ(data->drawings[104][1], 0);
      EXPECT_EQ(data->drawings[104][3], 0);
    }
  }
  {
    // Inserting at line 104 replaces the oldest drawing by the placeholder.
    EditorFixture f;
    const auto before = f.app.state.lottery;
    Play(f.input(), "E TAB E X");
    EXPECT_EQ(f.Run(104), 104);
    lottery::LotteryData disk = f.OnDisk();
    for (const lottery::LotteryData* data : {&f.app.state.lottery, &disk}) {
      EXPECT_EQ(data->drawDates[104], "--/--/--");
      EXPECT_EQ(data->drawings[104][1], 1);
      EXPECT_EQ(data->drawings[104][3], 1);
      EXPECT_EQ(data->drawings[103], before.drawings[103]);
    }
  }
  {
    // Inserting at line 2 moves the rest one older.
    EditorFixture f;
    const auto before = f.app.state.lottery;
    Play(f.input(), "v E TAB E X");
    EXPECT_EQ(f.Run(0), 2);
    EXPECT_EQ(f.app.state.lottery.drawings[1], before.drawings[1]);
    EXPECT_EQ(f.app.state.lottery.drawDates[2], "--/--/--");
    EXPECT_EQ(f.app.state.lottery.drawings[3], before.drawings[2]);
    EXPECT_EQ(f.app.state.lottery.drawings[104], before.drawings[103]);
  }
  {
    // Esc in the action box goes back to the list; nothing changes.
    EditorFixture f;
    const auto before = f.app.state.lottery;
    Play(f.input(), "v v E X X");
    EXPECT_EQ(f.Run(0), 3);
    EXPECT_EQ(f.app.state.lottery.drawings, before.drawings);
    EXPECT_FALSE(f.dir.Exists("PICK3.LOT"));
  }
}

TEST(EditHistory, AnEditCancelledAfterOneChangeIsStillSaved) {
  EditorFixture f;
  // Line 5 (5 6 7): past the date, 39 into the first number, then Esc; the
  // editor comes back on line 5 and Esc leaves it.
  Play(f.input(), "E E v v v 39 X");
  EXPECT_THROW(f.Run(5), kit::ScriptExhausted);
  int column = 0;
  const int line = LineOf(f, "    " + EditorFixture::DateOf(5) + "  39   6   7", column);
  ASSERT_NE(line, 0) << f.Dump();
  EXPECT_EQ(f.AttrAt(column, line), 0x4F);
  const auto disk = f.OnDisk();
  EXPECT_EQ(disk.drawings[5][1], 39);
  EXPECT_EQ(disk.drawings[5][2], 6);
  EXPECT_EQ(disk.drawDates[5], EditorFixture::DateOf(5));
}

}  // namespace
