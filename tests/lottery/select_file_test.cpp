#include <gtest/gtest.h>

#include "lottery/common/sample_lotteries.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "lottery/common/lottery_data.h"
#include "lottery/numbix/commands.h"
#include "lottery/analysis/scan_history.h"
#include "tests/lottery/numbix_fixture.h"

namespace {

namespace keys = kit::keys;
using lottery::NoneMarker;
using testsupport::NumbixFixture;

// List window at 3,3 with a frame: entry n of the pick list (column 2, row 1)
// is on screen column 6, line 4 + n.
constexpr int kListColumn = 6;
int ListLine(int entry) { return 4 + entry; }

void WriteLottery(const NumbixFixture& f, const std::string& name, int ticket = 6, int draw = 6,
                  bool power = true, int highest = 49) {
  f.dir.Write(name, lottery::FormatNewLotteryFile(ticket, draw, power, highest));
}

// Runs the main screen once and leaves it with Esc, so the status window
// shows what the load left behind.
void ShowMainScreen(NumbixFixture& f) {
  f.input().Key(keys::Esc);
  lottery::NumbixExit exit{};
  EXPECT_FALSE(lottery::MainScreenPass(f.app, exit));
}

TEST(SelectLotteryFile, ShowsInstructionsAndTheFilesFoundWithoutTheirExtension) {
  NumbixFixture f;
  WriteLottery(f, "PICK6.LOT");
  WriteLottery(f, "lotto.lot");  // found without regard to case
  f.dir.Write("NOTES.TXT", "x");
  int cancelled = 1;
  f.input().Key(keys::Esc);
  lottery::SelectLotteryFile(f.app, cancelled);

  EXPECT_EQ(f.TextAt(33, 6, 37), "Select the data file that you wish to");
  EXPECT_EQ(f.AttrAt(33, 6), 0x71);
  EXPECT_EQ(f.TextAt(33, 11, 37), "mouse pointer is over the correct    ");
  EXPECT_EQ(f.TextAt(33, 16, 37), "When it is over the correct file,    ");
  EXPECT_EQ(f.TextAt(33, 19, 37), "Press Esc to return to the main menu.");
  EXPECT_NE(f.TextAt(3, 3, 24).find("LOTTERIES"), std::string::npos);
  EXPECT_EQ(f.TextAt(kListColumn, ListLine(1), 12), "PICK6       ");
  EXPECT_EQ(f.TextAt(kListColumn, ListLine(2), 12), "lotto       ");
  EXPECT_EQ(f.TextAt(kListColumn, ListLine(3), 12), "            ");
  EXPECT_EQ(cancelled, 1);
}

TEST(SelectLotteryFile, ChoosingAnEntryLoadsItAndTheStatusShowsThePaddedName) {
  NumbixFixture f;
  WriteLottery(f, "AAA.LOT", 5, 5, false, 30);
  WriteLottery(f, "PICK6.LOT", 6, 6, true, 49);
  int cancelled = 1;
  f.input().Keys({keys::Down, keys::Enter});
  lottery::SelectLotteryFile(f.app, cancelled);

  EXPECT_EQ(cancelled, 0);
  const lottery::LotteryData& data = f.app.state.lottery;
  EXPECT_EQ(data.fileName, "PICK6.LOT    ");
  EXPECT_EQ(data.drawSize, 6);
  EXPECT_EQ(data.hasPowerBall, 1);
  EXPECT_EQ(data.highestNumber, 49);
  EXPECT_EQ(f.app.state.pendingNotice, lottery::NoticeCode::None);
  // The automatic choice ran: with no history it is Lowest Hit.
  EXPECT_NE(f.app.state.analysis.strategyName, NoneMarker);
  EXPECT_NE(f.Dump().find("LOADING DATA FILE"), std::string::npos);

  ShowMainScreen(f);
  EXPECT_EQ(f.TextAt(44, 17, 30), "LOTTERY DATAFILE:PICK6.LOT    ");
}

TEST(SelectLotteryFile, NamesAreListedAndLoadedWhole) {
  // Names made by hand: one with a dot beside the name before it, and one
  // longer than a file name field. Each entry loads exactly its own file.
  struct Case {
    int downs;
    const char* fileName;
    int highest;
    const char* history;
  } cases[] = {
      {0, "A.B.LOT      ", 31, "A.B.HIS"},
      {1, "A.LOT        ", 32, "A.HIS"},
      {2, "LONGERNAME.LOT", 33, "LONGERNAME.HIS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    NumbixFixture f;
    WriteLottery(f, "A.B.LOT", 5, 5, false, 31);
    WriteLottery(f, "A.LOT", 5, 5, false, 32);
    WriteLottery(f, "LONGERNAME.LOT", 5, 5, false, 33);
    for (int i = 0; i < c.downs; ++i) f.input().Key(keys::Down);
    f.input().Key(keys::Enter);
    int cancelled = 1;
    lottery::SelectLotteryFile(f.app, cancelled);
    EXPECT_EQ(f.TextAt(kListColumn, ListLine(1), 12), "A.B         ");
    EXPECT_EQ(f.TextAt(kListColumn, ListLine(2), 12), "A           ");
    EXPECT_EQ(f.TextAt(kListColumn, ListLine(3), 12), "LONGERNAME  ");
    EXPECT_EQ(f.app.state.lottery.fileName, c.fileName);
    EXPECT_EQ(f.app.state.lottery.highestNumber, c.highest);
    EXPECT_EQ(lottery::HistoryFileName("", f.app.state.lottery.fileName), c.history);
  }
}

TEST(SelectLotteryFile, LongNamesAreShortenedInTheListAndTheStatusYetLoadTheirOwnFile) {
  // Two names alike in their first 21 characters: the list (12 columns) and
  // the status window (13 before its frame) keep their ends apart.
  struct Case {
    int downs;
    const char* status;
    int highest;
  } cases[] = {
      {0, "CALIFORN~TTO5", 35},
      {1, "CALIFORN~TTO6", 36},
      {2, "MEGAMILLIONS ", 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    NumbixFixture f;
    WriteLottery(f, "CALIFORNIA_SUPERLOTTO5.LOT", 5, 5, false, 35);
    WriteLottery(f, "CALIFORNIA_SUPERLOTTO6.LOT", 5, 5, false, 36);
    WriteLottery(f, "MEGAMILLIONS.LOT", 5, 6, true, 70);
    for (int i = 0; i < c.downs; ++i) f.input().Key(keys::Down);
    f.input().Key(keys::Enter);
    int cancelled = 1;
    lottery::SelectLotteryFile(f.app, cancelled);
    EXPECT_EQ(f.TextAt(kListColumn, ListLine(1), 13), "CALIFOR~TTO5 ");
    EXPECT_EQ(f.TextAt(kListColumn, ListLine(2), 13), "CALIFOR~TTO6 ");
    EXPECT_EQ(f.TextAt(kListColumn, ListLine(3), 13), "MEGAMILLIONS ");
    EXPECT_EQ(f.app.state.lottery.highestNumber, c.highest);

    ShowMainScreen(f);
    EXPECT_EQ(f.TextAt(44, 17, 30), std::string("LOTTERY DATAFILE:") + c.status);
    // The status window's right frame (column 74) is whole on the name's line.
    EXPECT_EQ(f.TextAt(74, 17, 1), f.TextAt(74, 18, 1));
    EXPECT_EQ(f.AttrAt(74, 17), f.AttrAt(74, 18));
  }
}

TEST(SelectLotteryFile, EscForgetsTheLoadedFileStrategyAndWheelSize) {
  NumbixFixture f;
  WriteLottery(f, "PICK6.LOT");
  int cancelled = 1;
  f.input().Key(keys::Enter);
  lottery::SelectLotteryFile(f.app, cancelled);
  ASSERT_EQ(f.app.state.lottery.fileName, "PICK6.LOT    ");
  f.app.state.analysis.wheelSizeText = lottery::PadName(" 14");

  cancelled = 0;
  f.input().Key(keys::Esc);
  lottery::SelectLotteryFile(f.app, cancelled);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(f.app.state.lottery.fileName, NoneMarker);
  EXPECT_EQ(f.app.state.lottery.highestNumber, 49) << "the data stay in memory";

  ShowMainScreen(f);
  EXPECT_EQ(f.TextAt(44, 17, 30), "LOTTERY DATAFILE:None         ");
  EXPECT_EQ(f.TextAt(44, 18, 22), "STRATEGY:None         ");
  EXPECT_EQ(f.TextAt(44, 19, 24), "WHEEL SIZE:None         ");
}

TEST(SelectLotteryFile, SixtyFilesListFiftyAndTheFiftiethCanBeChosen) {
  NumbixFixture f;
  for (int i = 0; i < 60; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "L%02d.LOT", i);
    WriteLottery(f, name, 5, 5, false, 20 + i);
  }
  int cancelled = 1;
  // End goes to the last listed entry; one more Down cannot pass it.
  f.input().Keys({keys::End, keys::Down, keys::Enter});
  lottery::SelectLotteryFile(f.app, cancelled);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(f.app.state.lottery.fileName, "L49.LOT      ");
  EXPECT_EQ(f.app.state.lottery.highestNumber, 69);
}

TEST(SelectLotteryFile, TheTwentySeventhEntryIsAChoiceNotEsc) {
  // Entry 27 comes back as key 27, the code of Esc.
  NumbixFixture f;
  for (int i = 1; i <= 30; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%02d.LOT", i);
    WriteLottery(f, name);
  }
  int cancelled = 1;
  for (int i = 1; i < 27; ++i) f.input().Key(keys::Down);
  f.input().Key(keys::Enter);
  lottery::SelectLotteryFile(f.app, cancelled);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(f.app.state.lottery.fileName, "F27.LOT      ");
}

TEST(SelectLotteryFile, AClickChoosesAnEntryOnlyWithAMouse) {
  NumbixFixture f;
  WriteLottery(f, "AAA.LOT");
  WriteLottery(f, "BBB.LOT", 5, 5, false, 35);
  int cancelled = 1;
  f.app.state.handover.mousePresent = -1;
  f.input().Click(kListColumn + 1, ListLine(2));
  lottery::SelectLotteryFile(f.app, cancelled);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(f.app.state.lottery.fileName, "BBB.LOT      ");

  // Without a mouse the pointer is never shown and the click is passed over.
  NumbixFixture g;
  WriteLottery(g, "AAA.LOT");
  WriteLottery(g, "BBB.LOT");
  g.input().Click(kListColumn + 1, ListLine(2)).Key(keys::Esc);
  lottery::SelectLotteryFile(g.app, cancelled);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(g.app.state.lottery.fileName, NoneMarker);
}

// The first sample lottery, whole but for its third drawing, which holds
// its first number twice: a file that is not of an older layout but damaged.
std::string SampleWithARepeatedNumber() {
  lottery::LotteryData data;
  if (lottery::ParseLotteryFile(lottery::SampleLotteries()[0].second, data) != lottery::NoticeCode::None) return "";
  data.drawings[3][2] = data.drawings[3][1];
  return lottery::FormatLotteryFile(data);
}

TEST(SelectLotteryFile, LoadFailuresShowTheirNotice) {
  struct Case {
    const char* what;
    bool directory;
    std::string content;
    lottery::NoticeCode notice;
    const char* message;
  };
  const Case cases[] = {
      {"a directory named like a lottery file", true, "", lottery::NoticeCode::LoadError, "Error in loading data files"},
      {"a file cut short", false, "\" 6\",\" 6\",\" 49\"\r\n0\r\n0\r\n", lottery::NoticeCode::OlderFile,
       "It appears that you have an older data file - Convert it."},
      {"a drawing holding a number twice", false, SampleWithARepeatedNumber(), lottery::NoticeCode::OlderFile,
       "It appears that you have an older data file - Convert it."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NumbixFixture f;
    if (c.directory)
      std::filesystem::create_directory(f.dir.Path() / "PICK7.LOT");
    else
      f.dir.Write("PICK7.LOT", c.content);
    int cancelled = 1;
    f.input().Key(keys::Enter);
    // The notice waits for its own Enter; stop there to read it.
    EXPECT_THROW(lottery::SelectLotteryFile(f.app, cancelled), kit::ScriptExhausted);
    EXPECT_NE(f.Dump().find("NOTIFICATION BOX - PRESS ENTER KEY"), std::string::npos);
    EXPECT_NE(f.Dump().find(c.message), std::string::npos);
    EXPECT_EQ(f.app.state.pendingNotice, c.notice);

    // Confirmed, the notice leaves no file loaded and no strategy behind.
    NumbixFixture g;
    if (c.directory)
      std::filesystem::create_directory(g.dir.Path() / "PICK7.LOT");
    else
      g.dir.Write("PICK7.LOT", c.content);
    g.input().Keys({keys::Enter, keys::Enter});
    lottery::SelectLotteryFile(g.app, cancelled);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(g.app.state.pendingNotice, c.notice);
    EXPECT_EQ(g.app.state.lottery.fileName, NoneMarker);
    EXPECT_EQ(g.app.state.analysis.strategyName, NoneMarker);
    EXPECT_EQ(g.face.display.beeps, 1);
  }
}

TEST(SelectLotteryFile, AFileThatFailedToLoadIsNotLoadedAndNeverWrittenOver) {
  // An earlier lottery is loaded, then a broken one is chosen. Every command
  // that needs a file must offer the list again instead of saving the broken
  // file or wheeling the earlier lottery's leftovers.
  const std::string cutShort = "\" 6\",\" 6\",\" 49\"\r\n0\r\n0\r\n";
  struct Command {
    const char* what;
    std::vector<int> keys;  // from the menu bar
  } commands[] = {
      {"FILES > EDIT", {kit::keys::Alt('f'), keys::Down, keys::Down, keys::Down, keys::Enter}},
      {"TICKET > ENTER DRAWING", {kit::keys::Alt('t'), keys::Enter}},
      {"TICKET > PRINT TICKETS", {kit::keys::Alt('t'), keys::Down, keys::Enter}},
  };
  for (const bool directory : {true, false}) {
    for (const Command& c : commands) {
      SCOPED_TRACE(std::string(c.what) + (directory ? ", a directory" : ", a file cut short"));
      NumbixFixture f;
      WriteLottery(f, "AAA.LOT", 5, 5, false, 30);
      if (directory)
        std::filesystem::create_directory(f.dir.Path() / "PICK7.LOT");
      else
        f.dir.Write("PICK7.LOT", cutShort);
      int cancelled = 1;
      f.input().Key(keys::Enter);
      lottery::SelectLotteryFile(f.app, cancelled);
      ASSERT_EQ(f.app.state.lottery.highestNumber, 30);
      // The broken file: its notice, then the status says None.
      f.input().Keys({keys::Down, keys::Enter, keys::Enter});
      lottery::SelectLotteryFile(f.app, cancelled);
      EXPECT_EQ(f.app.state.lottery.fileName, NoneMarker);
      EXPECT_EQ(f.app.state.lottery.highestNumber, 30) << "nothing of the broken header is kept";

      // The command asks for a file; Esc there leaves it.
      for (int key : c.keys) f.input().Key(key);
      f.input().Key(keys::Esc);
      lottery::NumbixExit exit{};
      EXPECT_TRUE(lottery::MainScreenPass(f.app, exit));
      EXPECT_EQ(f.input().Remaining(), 0u);
      EXPECT_EQ(f.app.state.lottery.fileName, NoneMarker);
      if (!directory) {
        EXPECT_EQ(f.dir.Read("PICK7.LOT"), cutShort);
      }
      ShowMainScreen(f);
      EXPECT_EQ(f.TextAt(44, 17, 30), "LOTTERY DATAFILE:None         ");
    }
  }
}

TEST(SelectLotteryFile, AnEmptyListIsLeftOnlyByEsc) {
  NumbixFixture f;
  int cancelled = 1;
  f.input().Keys({keys::Enter, keys::Esc});
  lottery::SelectLotteryFile(f.app, cancelled);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(f.app.state.lottery.fileName, NoneMarker);
}

}  // namespace
