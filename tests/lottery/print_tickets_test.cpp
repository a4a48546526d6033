// TICKET > PRINT TICKETS through scripted input: the list, its marks and
// what reaches the printer.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "kits/window_kit/keys.h"
#include "lottery/screens/play_sound_clip.h"
#include "lottery/common/settings_file.h"
#include "lottery/numbix/commands.h"
#include "lottery/analysis/ranking.h"
#include "lottery/analysis/tickets.h"
#include "lottery/numbix/ticket_texts.h"
#include "tests/lottery/analysis_fixture.h"
#include "tests/lottery/numbix_fixture.h"

namespace lottery {
namespace {

namespace keys = kit::keys;
using testsupport::NumbixFixture;

constexpr int kListColumn = 20;  // interior column 5 + list column 27 - 2 * 6
constexpr int kListLine = 9;     // interior line 3 + row 6

// A 6 from 49 lottery, Highest Hit, wheel size 12, the shipped index sequence.
void Prepare(NumbixFixture& f, bool powerBall = false) {
  // ASSERT_TRUE returns from Prepare alone, not from the calling test. A failed write is reported,
  // but the test goes on with an unprepared state.
  ASSERT_TRUE(WriteDefaultSettingsFile("RANDOMNO.DAT"));
  NumbixState made = fixtures::MakeLottery(
      49, powerBall ? 7 : 6, powerBall, 6,
      {{3, 9, 14, 22, 31, 40, 5}, {3, 9, 15, 23, 32, 41, 5}, {3, 8, 16, 24, 33, 42, 6}, {2, 8, 17, 25, 34, 43, 7}});
  f.app.state.lottery = made.lottery;
  // The size is kept both as a number and as text, and both must be set. A test below blanks just
  // the text, and PrintTickets then treats the wheel size as not chosen.
  f.app.state.analysis.wheelSize = 12;
  f.app.state.analysis.wheelSizeText = " 12 numbers  ";
  // Ranking comes last because it reads the drawings set above. It fills rankedNumbers and sets
  // the strategy name, without which PrintTickets would first ask for a strategy. Number 3 is
  // drawn three times, 8 and 9 twice.
  RankNumbers(f.app.state, RankMode::HighestHit);
}

TEST(PrintTickets, ListsTheSortedLabelledTicketsOfTheTwelveNumbers) {
  NumbixFixture f;
  Prepare(f);
  // Keys are queued before the call because PrintTickets runs until its input ends it. With the
  // script used up it throws ScriptExhausted instead of returning.
  f.input().Key(keys::F1);
  PrintTickets(f.app);
  EXPECT_TRUE(f.printer.jobs.empty());  // F1 with nothing marked

  std::set<std::string> wheeled;
  // rankedNumbers counts from 1, so the wheel is entries 1 to 12. Two digits with a leading zero
  // match the way the list prints a number.
  for (int i = 1; i <= 12; ++i) {
    char cell[8];
    std::snprintf(cell, sizeof cell, "%02d", f.app.state.analysis.rankedNumbers[i]);
    wheeled.insert(cell);
  }
  std::string previous;
  for (int i = 0; i < 10; ++i) {
    // An entry is 39 characters wide: a 15 character label, then six cells of four (blank, two
    // digits, blank).
    const std::string entry = f.TextAt(kListColumn, kListLine + i, 39);
    std::string label = "  TICKET #" + std::to_string(i + 1);
    // Padding to 15 makes "#1" and "#10" equally long, so the numbers start at offset 15 in all
    // ten entries.
    label.resize(15, ' ');
    EXPECT_EQ(entry.substr(0, 15), label);
    const std::string line = entry.substr(15);
    if (line.rfind(" same as #", 0) == 0) continue;  // a repeat: TicketTexts tests those
    // Comparing as text gives numeric order because each number has two digits. A repeat is
    // skipped above without touching previous, so the next full ticket is compared with the last
    // full one.
    EXPECT_LE(previous, line) << "entry " << i + 1;
    previous = line;
    std::set<std::string> numbers;
    for (int cell = 0; cell < 6; ++cell) {
      EXPECT_EQ(line[static_cast<size_t>(cell * 4)], ' ');
      EXPECT_EQ(line[static_cast<size_t>(cell * 4 + 3)], ' ');
      const std::string number = line.substr(static_cast<size_t>(cell * 4 + 1), 2);
      EXPECT_TRUE(wheeled.count(number)) << number;
      numbers.insert(number);
    }
    // The set drops duplicates, so a size of six shows that no number occurs twice on a ticket.
    EXPECT_EQ(numbers.size(), 6u);
  }
  // The header names the twelve without leading zeros, ascending.
  EXPECT_NE(f.TextAt(5, 6, 73).find(NumbersSelectedText(f.app.state)), std::string::npos);
  EXPECT_NE(NumbersSelectedText(f.app.state).find(" 2  3 "), std::string::npos);
  // The heading window above throws no shadow over that line.
  const int start = 5 + static_cast<int>(f.TextAt(5, 6, 73).find("No's Selected:"));
  // TextAt began reading at column 5, hence the 5 added to the found offset in start. The loop
  // covers just the text itself and stops at the first column with another attribute.
  for (int column = start; column < start + static_cast<int>(NumbersSelectedText(f.app.state).size()); ++column)
    ASSERT_EQ(f.AttrAt(column, 6), 0x1E) << "column " << column;
  EXPECT_EQ(f.TextAt(25, 4, 31), "LOTTERY TICKET DRAWING PRINTOUT");
  EXPECT_EQ(f.TextAt(10, 21, 63), "USE ARROW KEYS OR MOUSE TO MOVE THE TICKET SELECTION UP OR DOWN");
  EXPECT_EQ(f.AttrAt(10, 21), 0x17);
}

TEST(PrintTickets, EscLeavesWithNothingPrintedAndADoubleMarkLeavesAnEntryUnmarked) {
  NumbixFixture f;
  Prepare(f);
  // Enter marks #1, "q" changes nothing, the second Enter takes the mark off again, then Down and
  // Enter mark #2.
  f.input().Key(keys::Enter).Type("q").Key(keys::Enter).Key(keys::Down).Key(keys::Enter);
  // The script ends while the list is still open. The exception gets the test out with the screen
  // as it stood, so the marks can be read.
  EXPECT_THROW(PrintTickets(f.app), kit::ScriptExhausted);
  // char may be signed, and 0xFB would then read back as a negative value that never equals the
  // int 0xFB. The cast makes the comparison hold on either kind of platform.
  EXPECT_NE(static_cast<unsigned char>(f.TextAt(kListColumn, kListLine, 1)[0]), 0xFB);
  EXPECT_EQ(static_cast<unsigned char>(f.TextAt(kListColumn, kListLine + 1, 1)[0]), 0xFB);
  EXPECT_TRUE(f.printer.jobs.empty());
  f.input().Key(keys::Enter).Key(keys::Esc);  // a mark, then Esc: nothing goes out
  PrintTickets(f.app);
  EXPECT_EQ(f.input().Remaining(), 0u);
  EXPECT_TRUE(f.printer.jobs.empty());

  NumbixFixture g;
  Prepare(g);
  // Two Enters on the same entry cancel out, so F1 finds nothing marked and sends no job.
  g.input().Key(keys::Enter).Key(keys::Enter).Key(keys::F1);
  PrintTickets(g.app);
  EXPECT_TRUE(g.printer.jobs.empty());
}

TEST(PrintTickets, ANewLotterySaysItHasNoDrawingsAndPrintsARepeatOnce) {
  // 5 of 39, no drawings, wheel 18: the wheel is 1..18 and #4 and #5 are
  // one ticket. Both marked, the numbers are printed once.
  NumbixFixture f;
  ASSERT_TRUE(WriteDefaultSettingsFile("RANDOMNO.DAT"));
  f.app.state.lottery = fixtures::MakeLottery(39, 5, false, 5, {}).lottery;
  f.app.state.analysis.wheelSize = 18;
  f.app.state.analysis.wheelSizeText = " 18 numbers  ";
  RankNumbers(f.app.state, RankMode::HighestHit);
  // The selection starts on #1, so three Downs reach #4 and one more reaches #5.
  f.input().Keys({keys::Down, keys::Down, keys::Down, keys::Enter, keys::Down, keys::Enter, keys::F1});
  PrintTickets(f.app);
  // Both marked (the mark in the label's first column).
  EXPECT_EQ(f.TextAt(kListColumn + 2, kListLine + 3, 35), "\xFB TICKET #4     01  02  05  08  15 ");
  // Five numbers make an entry 15 + 5 * 4 = 35 wide, and the list starts at 5 + 27 - 2 * 5 = 22,
  // two columns right of kListColumn. The mark takes the place of the label's first blank.
  EXPECT_EQ(f.TextAt(kListColumn + 2, kListLine + 4, 26), "\xFB TICKET #5     same as #4");
  EXPECT_TRUE(f.Shows("NO DRAWINGS YET: THE WHEEL IS THE NUMBERS 1 TO 18 IN ORDER.")) << f.Dump();
  EXPECT_TRUE(f.Shows("1 TICKET IS A REPEAT, SHOWN AS \"SAME AS\" AND NEVER PRINTED TWICE.")) << f.Dump();
  ASSERT_EQ(f.printer.jobs.size(), 1u);
  // The printed lines have blanks where the screen shows the mark. The repeat still gets its line,
  // but it refers to #4 instead of giving the numbers again.
  EXPECT_EQ(f.printer.jobs[0], "TICKETS SELECTED ON 12-20-2026\r\n\r\n  TICKET #4     01  02  05  08  15 \r\n"
                               "  TICKET #5     same as #4\r\n\r\n\f\r\n");
}

TEST(PrintTickets, ALotteryWithDrawingsSaysNothingOfThem) {
  NumbixFixture f;
  Prepare(f);
  f.input().Key(keys::F1);
  PrintTickets(f.app);
  EXPECT_FALSE(f.Shows("NO DRAWINGS YET"));
}

TEST(PrintTickets, PrintsTheMarkedEntriesInListOrder) {
  NumbixFixture f;
  Prepare(f);
  f.app.state.handover.mousePresent = -1;
  // Entry 3 by the keyboard, entry 2 by a click, then F1.
  f.input().Key(keys::Down).Key(keys::Down).Key(keys::Enter).Click(30, kListLine + 1).Key(keys::F1);
  PrintTickets(f.app);
  ASSERT_EQ(f.printer.jobs.size(), 1u);
  // The vector counts from 0, so entries[1] is ticket #2. It was marked after #3 but must be
  // printed before it.
  const std::vector<std::string> entries = TicketListEntries(f.app.state);
  EXPECT_EQ(f.printer.jobs[0], "TICKETS SELECTED ON 12-20-2026\r\n\r\n" + entries[1] + "\r\n" + entries[2] +
                                   "\r\n\r\n\f\r\n");
  // The job was compared with TicketListEntries itself, so the label and the width are also
  // checked against fixed values.
  EXPECT_EQ(entries[1].substr(0, 15), "  TICKET #2    ");
  EXPECT_EQ(entries[1].size(), 39u);
}

TEST(PrintTickets, TwoRunsListTheSameTickets) {
  // Each run has its own fixture and writes the index sequence anew. Equal lists show that the
  // tickets depend on that input and not on chance or on an earlier run.
  std::vector<std::string> runs[2];
  for (auto& run : runs) {
    NumbixFixture f;
    Prepare(f);
    f.input().Key(keys::F1);
    PrintTickets(f.app);
    for (int i = 0; i < 10; ++i) run.push_back(f.TextAt(kListColumn, kListLine + i, 39));
  }
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(PrintTickets, PowerBallColumnAndHeader) {
  NumbixFixture f;
  Prepare(f, true);
  f.input().Key(keys::F1);
  PrintTickets(f.app);
  // The heading stands one line above the first entry. The sixth cell starts at column 20 + 15 + 5
  // * 4 = 55, so its digits in columns 56 and 57 lie under the heading.
  EXPECT_EQ(f.TextAt(54, 8, 8), "Pwr Ball");
  EXPECT_EQ(f.AttrAt(54, 8), 0xFC);
  EXPECT_NE(f.TextAt(5, 7, 73).find(PowerBallsSelectedText(f.app.state)), std::string::npos);
  // The text is centred in 73 columns from column 5, and the first character's attribute is read.
  // A text of 51 characters would start at 5 + 22 / 2 = 16.
  EXPECT_EQ(f.AttrAt(5 + (73 - static_cast<int>(PowerBallsSelectedText(f.app.state).size())) / 2, 7), 0x1C);
  // Five regular cells, then the power ball from the first twelve candidates.
  std::set<int> balls(f.app.state.analysis.rankedPowerBalls.begin() + 1,
                      f.app.state.analysis.rankedPowerBalls.begin() + 13);
  for (int i = 0; i < 10; ++i) {
    const std::string entry = f.TextAt(kListColumn, kListLine + i, 39);
    // The ball's digits are at 15 + 5 * 4 + 1 = 36. A "same as" entry has no number there and stoi
    // would throw, so the prepared lottery must give ten different tickets.
    EXPECT_TRUE(balls.count(std::stoi(entry.substr(36, 2)))) << entry;
  }
}

TEST(PrintTickets, AnUnusableIndexSequenceIsReportedAndMakesNoList) {
  NumbixFixture f;
  Prepare(f);
  // This must follow Prepare, which writes a usable file of the same name.
  f.dir.Write("RANDOMNO.DAT", std::string(40, '\0'));
  // The message waits for a key and the script is empty, so the exception leaves it on the screen
  // for the checks below.
  EXPECT_THROW(PrintTickets(f.app), kit::ScriptExhausted);
  // The message wraps at a whole word and keeps its end.
  EXPECT_NE(f.Dump().find("RANDOMNO.DAT is 40 bytes long, too short for the 5000 records of "), std::string::npos)
      << f.Dump();
  EXPECT_NE(f.Dump().find(" the index sequence - no tickets were made. "), std::string::npos) << f.Dump();
  f.input().Key(keys::Enter);  // dismisses the message
  PrintTickets(f.app);
  // The one Enter was read and no further key was asked for, so the call ends after the message
  // without opening the list.
  EXPECT_EQ(f.input().Remaining(), 0u);
  EXPECT_TRUE(f.printer.jobs.empty());
  EXPECT_EQ(f.Dump().find("TICKET #1"), std::string::npos);
  EXPECT_GT(f.face.display.beeps, 0);
}

TEST(PrintTickets, EachMissingChoicePlaysItsHelpClipWhenSoundIsOn) {
  struct Case {
    bool wheelMissing;
    const char* clip;
  };
  for (const Case& c : {Case{true, "wheel"}, Case{false, "strategy"}}) {
    for (int soundOn : {0, 1}) {
      NumbixFixture f;
      Prepare(f);
      // The working directory starts fresh, so the clip file has to be brought in. It is there
      // with sound off too, so silence then comes from the setting and not from a missing file.
      std::filesystem::copy_file(std::string(SUITE_SOURCE_DIR) + "/assets/sounds/help.slb", "help.slb");
      f.app.state.settings.soundOn = static_cast<std::int16_t>(soundOn);
      // Just the text is set to the marker and wheelSize stays 12, so the text decides whether a
      // choice is missing.
      if (c.wheelMissing) f.app.state.analysis.wheelSizeText = std::string(NoneMarker);
      else f.app.state.analysis.strategyName = std::string(NoneMarker);
      f.input().Key(keys::Esc);  // leaves the wheel size or strategy screen
      PrintTickets(f.app);
      EXPECT_TRUE(f.printer.jobs.empty());
      // The expected sound is made by playing the same clip into a second recorder. With sound off
      // that recorder stays empty, so nothing at all may have been played.
      sound::RecordingOutput expected;
      if (soundOn == 1) PlaySoundClip(expected, 4864, 4449, "help.slb", c.clip);
      EXPECT_EQ(f.audio.played, expected.played) << c.clip << " sound " << soundOn;
      // Two empty recordings would also compare equal, so the clip must have produced some sound.
      if (soundOn == 1) {
        EXPECT_FALSE(f.audio.played.empty());
      }
    }
  }
}

TEST(PrintTickets, NoFileAndTheFileListCancelledEndsAtOnce) {
  NumbixFixture f;
  // Without Prepare no lottery is loaded and the file list comes up first. One Esc has to be
  // enough, as a second key request would throw.
  f.input().Key(keys::Esc);
  PrintTickets(f.app);
  EXPECT_TRUE(f.printer.jobs.empty());
  EXPECT_EQ(f.Dump().find("TICKET #1"), std::string::npos);
}

TEST(PrintTickets, AWheelLargerThanTheLotteryIsAskedAgainBeforeAnyTicket) {
  NumbixFixture f;
  Prepare(f);
  // The ranking was made for 49 numbers. With the highest number now 14, a wheel of 16 cannot be
  // filled, although a size and a strategy are both chosen.
  f.app.state.lottery.highestNumber = 14;
  f.app.state.analysis.wheelSize = 16;
  f.app.state.analysis.wheelSizeText = PadName(" 16 numbers");
  EXPECT_THROW(PrintTickets(f.app), kit::ScriptExhausted);
  EXPECT_NE(f.Dump().find("SELECT THE DESIRED SIZE OF THE WHEEL"), std::string::npos) << f.Dump();
  EXPECT_EQ(f.Dump().find("TICKET #1"), std::string::npos);
  EXPECT_TRUE(f.printer.jobs.empty());
}

}  // namespace
}  // namespace lottery
