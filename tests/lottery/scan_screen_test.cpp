// The winning-ticket scan through its screens, the scan table dialog and
// the scan history printout.
//
// The handmade lottery: numbers 1..30, five drawn, tickets of five; the only
// stored drawing is 1 2 3 4 5, and RANDOMNO.DAT repeats 1 2 3 4 5, so every
// ticket holds ranking positions 1..5. Every ranking but Lowest Hit puts
// 1..5 first; Lowest Hit puts the never-drawn 6..10 first.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lottery/numbix/commands.h"
#include "lottery/analysis/auto_select.h"
#include "lottery/analysis/scan_history.h"
#include "lottery/numbix/scan_table_screen.h"
#include "tests/support/button_looks.h"
#include "tests/lottery/drawing_script.h"
#include "tests/lottery/numbix_fixture.h"
#include "tests/support/golden_screen.h"

namespace {

namespace keys = kit::keys;
using testsupport::NumbixFixture;
using testsupport::Play;

// The handmade lottery loaded, and its RANDOMNO.DAT in the folder.
void SetUpPick5(lottery::LotteryData& data, const testsupport::TempDir& dir) {
  data.fileName = lottery::PadName("PICK5.LOT");
  data.ticketSize = 5;
  data.drawSize = 5;
  data.highestNumber = 30;
  data.drawDates[1] = "12/30/94";
  data.drawings[1] = {0, 1, 2, 3, 4, 5};
  lottery::DerivePositionOrder(data);
  std::string bytes;
  for (int record = 1; record <= 5009; ++record) {
    const int v = record <= 5000 ? (record - 1) % 5 + 1 : 0;
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>(v >> 8);
  }
  dir.Write("RANDOMNO.DAT", bytes);
}

struct ScanFixture : NumbixFixture {
  ScanFixture() { SetUpPick5(app.state.lottery, dir); }
  // Screen position of a table cell: the main window's interior starts at
  // column 2, line 2, and the five-number table 12 columns in.
  std::string Cell(int s, int w, int h) const {
    const int column = h <= 4 ? 2 + 12 + 10 + 16 * (h - 3) + 4 * (w - 1) : 2 + 12 + 42 + 12 * (h - 5) + 3 * (w - 1);
    return TextAt(column, 2 + 2 * s + 4, h <= 4 ? 3 : 2);
  }
  std::vector<std::string> Lines(const std::string& name) const {
    std::vector<std::string> lines;
    std::string content = dir.Read(name);
    for (size_t at = 0; at < content.size();) {
      size_t end = content.find("\r\n", at);
      if (end == std::string::npos) end = content.size();
      lines.push_back(content.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
};

// Entry of the drawing 1 2 3 6 7, Accept, no further drawing.
const char* kEntry = "01 02 95 01 02 03 06 07 A N";

TEST(WinningTicketScan, TableFillsAsCombinationsAreScanned) {
  struct Case {
    const char* numbers;
    int hits;               // of the tickets of rows 3..7
    const char* shown;      // their cells on the screen
  } cases[] = {
      {"01 02 03 06 07", 3, "200"},
      {"01 02 03 04 09", 4, "200"},
      {"05 04 03 02 01", 5, "20"},  // a two-character cell keeps the leading digits
  };
  for (const auto& c : cases) {
    ScanFixture f;
    Play(f.input(), std::string("01 02 95 ") + c.numbers + " A N N");
    // Stops at "Do You Want to Print the Screen" with the table up.
    EXPECT_THROW(lottery::WinningTicketScan(f.app), kit::ScriptExhausted);
    for (int s = 1; s <= 7; ++s)
      for (int w = 1; w <= 4; ++w)
        for (int h = 3; h <= 5; ++h) {
          const bool won = s >= 3 && h == c.hits;
          EXPECT_EQ(f.app.state.scanTable.at(s, w, h), won ? 200 : 0) << c.numbers << " " << s << w << h;
          // Rows 2 to 4 lie under the print question's box.
          if (s >= 2 && s <= 4) continue;
          EXPECT_EQ(f.Cell(s, w, h), won ? std::string(c.shown) : std::string(h <= 4 ? 3 : 2, ' '))
              << c.numbers << " " << s << w << h << "\n" << f.Dump();
        }
    EXPECT_EQ(f.AttrAt(2 + 12 + 10, 2 + 18), 0x8F);
    EXPECT_NE(f.Dump().find("Do You Want to Print the Screen"), std::string::npos);
    EXPECT_NE(f.TextAt(14, 23, 57).find("SCANNING - High Scatter No Bias - Wheel Size 18"), std::string::npos)
        << f.Dump();
  }
}

// Keeps a copy of the screen at every refresh.
class SnapshotDisplay : public kit::Display {
 public:
  void Show(const kit::CellScreen& screen, const kit::DisplayOptions&) override { shown.push_back(screen); }
  void Beep() override {}
  std::vector<kit::CellScreen> shown;
};

TEST(WinningTicketScan, RefreshesOncePerCombinationWithItsCellsShown) {
  testsupport::TempDir dir;
  SnapshotDisplay display;
  kit::ScriptedInput input;
  kit::WindowKit kit(display, input);
  testsupport::FakeDos dos;
  ::dos::MemoryPrinter printer;
  sound::RecordingOutput audio;
  lottery::NumbixApp app{{kit, dos, printer, audio}, {}, {}};
  SetUpPick5(app.state.lottery, dir);
  // 1 2 3 6 7: every ticket of rows 3 to 7 wins three, 4000 winners in all.
  Play(input, std::string(kEntry) + " N");
  EXPECT_THROW(lottery::WinningTicketScan(app), kit::ScriptExhausted);

  std::vector<std::string> titles;
  for (const kit::CellScreen& screen : display.shown) {
    if (screen.Dump().find("Do You Want to Print the Screen") != std::string::npos) break;  // the scan is over
    const std::string status = screen.TextAt(15, 23, 55);  // inside the status window
    const size_t at = status.find("SCANNING - ");
    if (at == std::string::npos) continue;
    const std::string title = status.substr(at + 11, status.find_last_not_of(' ') - at - 10);
    titles.push_back(title);
    // The combination named on the status line shows its counts already.
    const int s = static_cast<int>(titles.size() - 1) / 4 + 1;
    const int w = static_cast<int>(titles.size() - 1) % 4 + 1;
    const int column = 2 + 12 + 10 + 4 * (w - 1);
    EXPECT_EQ(screen.TextAt(column, 2 + 2 * s + 4, 3), s >= 3 ? "200" : "   ") << title << "\n" << screen.Dump();
  }
  ASSERT_EQ(titles.size(), 28u) << "one refresh per strategy row and wheel size";
  EXPECT_EQ(titles.front(), "Low Hitters with Bias - Wheel Size 12");
  EXPECT_EQ(titles.back(), "High Scatter No Bias - Wheel Size 18");
}

TEST(WinningTicketScan, FiveNumberTableLayout) {
  ScanFixture f;
  Play(f.input(), std::string(kEntry) + " N");
  EXPECT_THROW(lottery::WinningTicketScan(f.app), kit::ScriptExhausted);
  EXPECT_NE(f.TextAt(1, 1, 80).find("SYNAPTOR - WINNING TICKET SCAN MODE - PICK5.LOT"), std::string::npos);
  const std::string rows[] = {
      "         \xB3 3 WINNING #'S \xB3 4 WINNING #'S \xB3" "5 WINNING #\xB3 ",
      "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5",
      "\xB3WHL.SIZE\xB3 12  14  16  18\xB3 12  14  16  18\xB3" "12 14 16 18\xB3 ",
      "\xB3STRATEGY\xB3  \x19   \x19   \x19   \x19\xB3",
      "\xB3LOW +B  \xB3",
      "\xB3SCAT -B \xB3",
  };
  const int lines[] = {2, 3, 4, 6, 8, 20};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(f.TextAt(14, lines[i], static_cast<int>(rows[i].size())), rows[i]) << f.Dump();
  EXPECT_EQ(f.TextAt(14, 21, 1), "\xC0");
  EXPECT_EQ(f.TextAt(14 + 53, 21, 1), "\xD9");
}

TEST(WinningTicketScan, TwoScansEachStartEmptyAndASaveWritesHistoryAndPostsTheDrawing) {
  ScanFixture f;
  // First scan: no printing, no printout of the table, not saved.
  Play(f.input(), std::string(kEntry) + " N N D");
  lottery::WinningTicketScan(f.app);
  EXPECT_EQ(f.app.state.scanTable.at(3, 1, 3), 200);
  EXPECT_FALSE(f.dir.Exists("PICK5.HIS"));
  EXPECT_FALSE(f.dir.Exists("PICK5.LOT"));
  EXPECT_EQ(f.app.state.lottery.drawings[1][5], 5) << "not saved: nothing posted";
  for (const char* name : {"ticket3", "ticket4", "ticket5", "ticket6", "ticket7"})
    EXPECT_FALSE(f.dir.Exists(name)) << name;
  EXPECT_TRUE(f.printer.jobs.empty());

  // Second scan of the same drawing: the same counts, then saved.
  Play(f.input(), std::string(kEntry) + " N N S N");
  lottery::WinningTicketScan(f.app);
  EXPECT_EQ(f.app.state.scanTable.at(3, 1, 3), 200);
  const auto history = f.Lines("PICK5.HIS");
  ASSERT_EQ(history.size(), 84u);
  size_t line = 0;
  for (int s = 1; s <= 7; ++s)
    for (int w = 1; w <= 4; ++w)
      for (int h = 3; h <= 5; ++h, ++line)
        EXPECT_EQ(history[line], s >= 3 && h == 3 ? " 200 " : " 0 ") << "line " << line + 1;

  const auto& data = f.app.state.lottery;
  EXPECT_EQ(data.drawings[1], (decltype(data.drawings[1]){0, 1, 2, 3, 6, 7}));
  EXPECT_EQ(data.drawings[2][5], 5);
  EXPECT_EQ(data.drawDates[1], "01/02/95");
  lottery::LotteryData onDisk;
  ASSERT_EQ(lottery::LoadLotteryFile("", data.fileName, onDisk), lottery::NoticeCode::None);
  EXPECT_EQ(onDisk.drawings[1][4], 6);
  EXPECT_EQ(onDisk.drawDates[1], "01/02/95");
  // The automatic choice ran on the new history: a combination with 200
  // winners of three beats Lowest Hit.
  EXPECT_NE(f.app.state.analysis.strategyName, lottery::NoneMarker);
  EXPECT_NE(f.app.state.analysis.strategyName, "Lowest Hit   ");
  EXPECT_TRUE(f.printer.jobs.empty());
}

TEST(WinningTicketScan, PrintingWritesTicketFilesAndPrintsTheWinners) {
  ScanFixture f;
  Play(f.input(), std::string(kEntry) + " Y Y D");
  lottery::WinningTicketScan(f.app);
  const auto three = f.Lines("ticket3");
  ASSERT_EQ(three.size(), 5u * 4u * 200u);
  EXPECT_EQ(three.front(), "High Hitters with Bias - Wheel Size 12  1 2 3 4 5");
  EXPECT_EQ(three.back(), "High Scatter No Bias - Wheel Size 18  1 2 3 4 5");
  for (const char* name : {"ticket4", "ticket5", "ticket6", "ticket7"}) {
    EXPECT_TRUE(f.dir.Exists(name)) << name;
    EXPECT_EQ(f.dir.Read(name), "") << name;
  }
  ASSERT_EQ(f.printer.jobs.size(), 2u);
  EXPECT_TRUE(f.printer.jobs[0].starts_with("Tickets with  3  Winning Numbers\r\n"
                                            "High Hitters with Bias - Wheel Size 12  1 2 3 4 5\r\n"));
  EXPECT_EQ(f.printer.jobs[0].find("Tickets with  4"), std::string::npos);
  // The table printout follows, with its form feed.
  EXPECT_NE(f.printer.jobs[1].find("\xB3HIGH +B \xB3" "200 200 200 200\xB3  0   0   0   0\xB3 0  0  0  0\xB3"),
            std::string::npos)
      << f.printer.jobs[1];
  EXPECT_NE(f.printer.jobs[1].find('\f'), std::string::npos);
}

TEST(WinningTicketScan, ReviewShowsTheStoredHistory) {
  ScanFixture f;
  // An earlier history: 5 more winners of three for HOT, wheel 14.
  std::string earlier;
  for (int s = 1; s <= 7; ++s)
    for (int w = 1; w <= 4; ++w)
      for (int h = 3; h <= 5; ++h) earlier += (s == 5 && w == 2 && h == 3) ? " 5 \r\n" : " 0 \r\n";
  f.dir.Write("PICK5.HIS", earlier);
  // Save, review, stop at the key the review waits for.
  Play(f.input(), std::string(kEntry) + " N N S Y");
  EXPECT_THROW(lottery::WinningTicketScan(f.app), kit::ScriptExhausted);
  EXPECT_NE(f.TextAt(1, 1, 80).find("SYNAPTOR WINNING TICKET MEMORY SCAN"), std::string::npos) << f.Dump();
  EXPECT_EQ(f.Cell(5, 2, 3), "205");
  EXPECT_EQ(f.Cell(5, 1, 3), "200");
  EXPECT_EQ(f.Cell(1, 1, 3), "   ") << "a stored 0 shows as blanks";
  EXPECT_NE(f.TextAt(14, 23, 57).find("PRESS ANY KEY TO CONTINUE"), std::string::npos) << f.Dump();
}

TEST(WinningTicketScan, TheSavedTableMatchesItsGoldenDump) {
  ScanFixture f;
  // Saved after the scan, the table shows again with the stored counts.
  Play(f.input(), std::string(kEntry) + " N N S Y");
  EXPECT_THROW(lottery::WinningTicketScan(f.app), kit::ScriptExhausted);
  EXPECT_TRUE(testsupport::MatchesGolden(f.face.kit.Screen(), "scan_table"));
}

TEST(WinningTicketScan, LeavingTheEntryRunsTheAutomaticChoiceOnly) {
  ScanFixture f;
  f.input().Key(keys::Esc);
  lottery::WinningTicketScan(f.app);
  EXPECT_EQ(f.app.state.analysis.strategyName, "Lowest Hit   ");
  EXPECT_EQ(f.app.state.analysis.wheelSize, 0);
  EXPECT_FALSE(f.dir.Exists("PICK5.HIS"));
  EXPECT_FALSE(f.dir.Exists("PICK5.LOT"));
}

TEST(WinningTicketScan, TheWheelSizeShownIsTheOneWheeledWhenTheHistoryChoosesNothing) {
  // Wheel size A was chosen; the scan walks every size and leaves 18 behind.
  // With no usable history the automatic choice picks nothing, and the
  // wheel chosen before must be the one in force and on the status.
  struct Case {
    const char* what;
    const char* history;  // nullptr: no file
    const char* script;   // after the drawing form
  };
  std::string zeros;
  for (int i = 0; i < 84; ++i) zeros += " 0 \r\n";
  const Case cases[] = {
      {"no history, Do Not Save", nullptr, "N N D"},
      {"all-zero history, Do Not Save", zeros.c_str(), "N N D"},
      {"damaged history, Do Not Save", " 1 \r\n 2 \r\n", "N N D E"},
      {"no history, Esc at the form", nullptr, ""},
      {"all-zero history, Esc at the form", zeros.c_str(), ""},
      {"damaged history, Esc at the form", " 1 \r\n 2 \r\n", "E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScanFixture f;
    if (c.history) f.dir.Write("PICK5.HIS", c.history);
    auto& analysis = f.app.state.analysis;
    analysis.wheelSize = 12;
    analysis.wheelSizeText = lottery::PadName(" 12 numbers");
    const bool esc = std::string(c.what).find("Esc") != std::string::npos;
    if (esc)
      f.input().Key(keys::Esc);
    else
      Play(f.input(), kEntry);
    Play(f.input(), c.script);
    lottery::WinningTicketScan(f.app);
    EXPECT_EQ(f.input().Remaining(), 0u);
    EXPECT_EQ(analysis.wheelSize, 12);
    EXPECT_EQ(analysis.wheelSizeText, " 12 numbers  ");
  }
}

TEST(WinningTicketScan, WheelsLargerThanTheLotteryAreNeverCounted) {
  // Numbers 1..14: the wheels of 16 and 18 cannot be made, so they win
  // nothing, and the automatic choice never picks them.
  ScanFixture f;
  f.app.state.lottery.highestNumber = 14;
  lottery::DerivePositionOrder(f.app.state.lottery);
  Play(f.input(), std::string(kEntry) + " N N S N");
  lottery::WinningTicketScan(f.app);
  for (int s = 3; s <= 7; ++s) {
    EXPECT_EQ(f.app.state.scanTable.at(s, 1, 3), 200) << s;
    EXPECT_EQ(f.app.state.scanTable.at(s, 2, 3), 200) << s;
    EXPECT_EQ(f.app.state.scanTable.at(s, 3, 3), 0) << s;
    EXPECT_EQ(f.app.state.scanTable.at(s, 4, 3), 0) << s;
  }
  EXPECT_LE(f.app.state.analysis.wheelSize, 14);

  // A history file from elsewhere that favours wheel 18 is passed over too.
  std::string favours18;
  for (int s = 1; s <= 7; ++s)
    for (int w = 1; w <= 4; ++w)
      for (int h = 3; h <= 5; ++h) favours18 += w == 4 && h == 5 ? " 90 \r\n" : (w == 2 && h == 3 ? " 1 \r\n" : " 0 \r\n");
  f.dir.Write("PICK5.HIS", favours18);
  f.app.state.analysis.wheelSize = 0;
  const lottery::AutoSelectResult chosen = lottery::AutoSelectStrategy(f.app.state);
  EXPECT_EQ(chosen.chosenRow, 1);
  EXPECT_EQ(f.app.state.analysis.wheelSize, 14);
}

TEST(PrintScanHistory, PrintsTheFileAndRefusesADamagedOne) {
  ScanFixture f;
  // No history file yet: a box says so, nothing is printed.
  EXPECT_THROW(lottery::PrintScanHistory(f.app), kit::ScriptExhausted);
  EXPECT_NE(f.Dump().find("There is no Synaptor history for PICK5.LOT yet."), std::string::npos) << f.Dump();
  f.input().Key(keys::Enter);
  lottery::PrintScanHistory(f.app);
  EXPECT_TRUE(f.printer.jobs.empty());

  std::string good;
  for (int i = 1; i <= 84; ++i) good += i == 1 ? " 7 \r\n" : " 0 \r\n";
  f.dir.Write("PICK5.HIS", good);
  f.app.state.scanTable.at(2, 2, 4) = 9;
  lottery::PrintScanHistory(f.app);
  lottery::PrintScanHistory(f.app);
  ASSERT_EQ(f.printer.jobs.size(), 2u);
  EXPECT_EQ(f.printer.jobs[0], f.printer.jobs[1]) << "printed twice, the same numbers";
  EXPECT_NE(f.printer.jobs[0].find("\xB3LOW +B  \xB3  7   0   0   0\xB3"), std::string::npos) << f.printer.jobs[0];
  EXPECT_EQ(f.app.state.scanTable.at(2, 2, 4), 0);

  // Short by one line: reported and refused.
  const std::string shortFile = good.substr(0, good.size() - 5);
  f.dir.Write("PICK5.HIS", shortFile);
  f.app.state.scanTable.at(1, 1, 3) = 3;
  f.input().Key(keys::Enter);  // dismisses the message
  lottery::PrintScanHistory(f.app);
  EXPECT_EQ(f.printer.jobs.size(), 2u);
  EXPECT_EQ(f.app.state.scanTable.at(1, 1, 3), 3);
  EXPECT_EQ(f.dir.Read("PICK5.HIS"), shortFile);
}

TEST(WinningTicketScan, AHistorySpelledInOtherCaseIsMergedAndPrinted) {
  // pick5.his belongs to PICK5.LOT: the save adds to its counts instead of
  // replacing them, and the printout finds it.
  ScanFixture f;
  std::string earlier;
  // HIGH +B, wheel 12, three winners: line 25.
  for (int i = 1; i <= 84; ++i) earlier += i == 25 ? " 78 \r\n" : " 0 \r\n";
  f.dir.Write("pick5.his", earlier);
  Play(f.input(), std::string(kEntry) + " N N S N");
  lottery::WinningTicketScan(f.app);
  EXPECT_FALSE(f.dir.Exists("PICK5.HIS"));
  const auto history = f.Lines("pick5.his");
  ASSERT_EQ(history.size(), 84u);
  EXPECT_EQ(history[24], " 278 ") << "78 stored and 200 from this scan";
  EXPECT_EQ(history[27], " 200 ");

  lottery::PrintScanHistory(f.app);
  ASSERT_EQ(f.printer.jobs.size(), 1u);
  EXPECT_NE(f.printer.jobs[0].find("\xB3HIGH +B \xB3" "278 200 200 200\xB3"), std::string::npos) << f.printer.jobs[0];
}

TEST(WinningTicketScan, ADamagedHistoryIsNotWrittenOverButTheDrawingIsPosted) {
  ScanFixture f;
  f.dir.Write("PICK5.HIS", " 1 \r\n 2 \r\n");
  // Save; the damaged history is reported; the automatic choice reports it too.
  Play(f.input(), std::string(kEntry) + " N N S E N E");
  lottery::WinningTicketScan(f.app);
  EXPECT_EQ(f.dir.Read("PICK5.HIS"), " 1 \r\n 2 \r\n");
  EXPECT_EQ(f.app.state.lottery.drawings[1][4], 6);
  EXPECT_TRUE(f.dir.Exists("PICK5.LOT"));
  EXPECT_EQ(f.input().Remaining(), 0u);
}

TEST(WinningTicketScan, TheCurrentButtonOfEachQuestionIsTheOneThatStandsOut) {
  using testsupport::ShownButton;
  const std::vector<ShownButton> yesNo = {{11, " Yes "}, {11, " No "}};
  const std::vector<ShownButton> save = {{16, "Save Entry"}, {16, "Do Not Save Entry"}};
  struct Case {
    const char* script;  // after the entry
    const std::vector<ShownButton>& buttons;
    int current;
    std::uint8_t plain;
  } cases[] = {
      {"", yesNo, 2, 0x1E},          // print the winning tickets?
      {"TAB", yesNo, 1, 0x1E},
      {"N", yesNo, 2, 0x1E},         // print the table?
      {"N N", save, 1, 0x24},
      {"N N TAB", save, 2, 0x24},
  };
  for (kit::ColourDepth depth : testsupport::kEveryDepth)
    for (const Case& c : cases) {
      ScanFixture f;
      f.face.display.depth = depth;
      Play(f.input(), std::string(kEntry) + " " + c.script);
      EXPECT_THROW(lottery::WinningTicketScan(f.app), kit::ScriptExhausted);
      EXPECT_TRUE(testsupport::CurrentButtonStandsOut(f.face, c.buttons, c.current, c.plain))
          << c.script << ", depth " << static_cast<int>(depth);
    }
}

}  // namespace
