// The drawing form: date limits, number checks, field movement, write-through
// to the history slot, and posting several drawings in one go.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "kits/dos/file_change.h"
#include "lottery/numbix/enter_drawing.h"
#include "tests/support/button_looks.h"
#include "tests/lottery/drawing_script.h"
#include "tests/lottery/numbix_fixture.h"

namespace {

namespace keys = kit::keys;
using lottery::EnterDrawing;
using testsupport::NumbixFixture;
using testsupport::Play;

struct DrawingFixture : NumbixFixture {
  explicit DrawingFixture(int drawSize = 6, bool powerBall = false, int highest = 49) {
    auto& data = app.state.lottery;
    data.fileName = lottery::PadName("PICK6.LOT");
    data.ticketSize = 6;
    data.drawSize = static_cast<std::int16_t>(drawSize);
    data.hasPowerBall = powerBall ? 1 : 0;
    data.highestNumber = static_cast<std::int16_t>(highest);
  }
  // Runs the form; returns the cancelled flag.
  int Run(lottery::DrawingEntry entry, int slot, int cancelled) {
    EnterDrawing(app, entry, slot, cancelled);
    return cancelled;
  }
  std::vector<int> Drawn(int slot) const {
    const auto& d = app.state.lottery.drawings[static_cast<size_t>(slot)];
    return std::vector<int>(d.begin() + 1, d.begin() + 1 + app.state.lottery.drawSize);
  }
};

TEST(EnterDrawing, DatesAreRealDaysWithTwoDigitOrFourDigitYears) {
  // Month and day end by themselves after two digits, and so does a year
  // unless its two digits could begin a four-digit one (10 to 29: 19 and 20
  // wait for four or Enter, the others for Enter); a refused part is asked
  // again, its reason on the form's free line.
  struct Case {
    const char* script;
    const char* date;
    const char* fault;  // shown last on the free lines ("": none)
  } cases[] = {
      {"02 29 96", "02/29/96", ""},      {"02 29 24 E", "02/29/24", ""},
      {"02 30 28 96", "02/28/96", ""},   {"04 31 30 95", "04/30/95", ""},
      {"06 31 30 90", "06/30/90", ""},   {"01 15 87", "01/15/87", ""},
      {"01 15 99", "01/15/99", ""},      {"13 00 12 05 95", "12/05/95", ""},
      {"01 20 ^ 15 95", "01/15/95", ""}, {"01 00 32 31 95", "01/31/95", ""},
      {"01 15 00", "01/15/00", ""},      {"01 15 E 26 E", "01/15/26", ""},
      // A February 29 of no leap year goes back to the day.
      {"02 29 95 28 95", "02/28/95", ""},
      // Four-digit years of the years the files hold; 19 and 20 alone take Enter.
      {"01 05 2026", "01/05/26", ""},    {"01 05 1999", "01/05/99", ""},
      {"01 05 1969", "01/05/69", ""},    {"01 05 20 E", "01/05/20", ""},
      {"02 29 2024", "02/29/24", ""},
      // What stays refused, and why.
      {"02 30", "        ", "February has no day 30."},
      {"04 31", "        ", "April has no day 31."},
      {"13", "        ", "There is no month 13."},
      {"02 29 2025", "        ", "February 2025 has no day 29."},
      {"01 05 2099", "        ", "The files hold the years 1969 to 2068, not 2099."},
      {"01 05 1950", "        ", "The files hold the years 1969 to 2068, not 1950."},
      // Two digits that begin a four-digit year the files cannot hold (10 to
      // 18, 21 to 29) wait for Enter: a third digit is refused with a beep,
      // never passed on to the first number.
      {"01 05 2150", "        ", "Press Enter for 2021: the files hold no year 21xx."},
      {"01 05 1850", "        ", "Press Enter for 2018: the files hold no year 18xx."},
      {"01 05 2150 E", "01/05/21", ""},
      {"01 05 25 E", "01/05/25", ""},
  };
  for (const auto& c : cases) {
    DrawingFixture f;
    Play(f.input(), c.script);
    f.input().Key(keys::Esc);  // leaves from number field 1, or the refused field
    EXPECT_EQ(f.Run(lottery::DrawingEntry::NewDrawing, 0, 0), 1) << c.script;
    EXPECT_EQ(f.app.state.lottery.drawDates[0], c.date) << c.script;
    EXPECT_EQ(f.Drawn(0), (std::vector<int>{0, 0, 0, 0, 0, 0})) << c.script << ": no digit ran into a number";
    // The two free lines, read as one text.
    auto trimmed = [](std::string line) { return line.erase(line.find_last_not_of(' ') + 1); };
    std::string freeLines = trimmed(f.TextAt(24 + 1, 5 + 16, 31));
    if (const std::string second = trimmed(f.TextAt(24 + 1, 5 + 17, 31)); !second.empty()) freeLines += " " + second;
    EXPECT_EQ(freeLines, c.fault) << c.script;
  }
}

TEST(EnterDrawing, EscStepsBackFromEveryPartOfTheForm) {
  struct Case {
    const char* script;
    int cancelled;  // what the form reports
  } cases[] = {
      {"X", 1},                                // the date
      {"03 07 95 05 12 X", 1},                 // a number field
      {"03 07 95 05 12 23 34 45 46 X X", 1},   // Accept / Redo / Cancel: back to the fields, then out
      {"03 07 95 05 12 23 34 45 46 A X", 0},   // "post another?": No, the drawing stays accepted
  };
  for (const Case& c : cases) {
    DrawingFixture f;
    Play(f.input(), c.script);
    EXPECT_EQ(f.Run(lottery::DrawingEntry::NewDrawing, 0, 0), c.cancelled) << c.script;
    EXPECT_EQ(f.input().Remaining(), 0u) << c.script;
    EXPECT_EQ(f.app.state.lottery.drawings[1][1], 0) << c.script << ": nothing was posted";
  }
}

TEST(EnterDrawing, AFourDigitYearGivesTheDrawingMeant) {
  // LOAD, ENTER DRAWING, 01 05 2027, five numbers and the ball: the drawing
  // typed, nothing running into the next field.
  DrawingFixture f(6, true, 69);
  f.app.state.lottery.drawDates[1] = "12/30/26";
  f.app.state.lottery.drawings[1] = {0, 1, 2, 3, 4, 5, 6};
  f.dos.now = {2027, 1, 5, 20, 0, 0};
  Play(f.input(), "01 05 2027 03 09 17 22 38 11 A N");
  EXPECT_EQ(f.Run(lottery::DrawingEntry::NewDrawing, 0, 0), 0);
  EXPECT_EQ(f.app.state.lottery.drawDates[0], "01/05/27");
  EXPECT_EQ(f.Drawn(0), (std::vector<int>{3, 9, 17, 22, 38, 11}));
  EXPECT_EQ(f.TextAt(24 + 3, 5 + 1, 27), "Drawing Date:  01 / 05 / 27");
}

TEST(EnterDrawing, ANewDrawingComesAfterTheNewestStoredOneAndNotAfterToday) {
  struct Case {
    const char* date;
    const char* message;  // in the box; "" when taken
  } cases[] = {
      {"01 03 2027", ""},
      {"01 04 27 E", ""},
      {"12 30 26 E", "12/30/2026 is not after 12/30/2026."},
      {"06 01 26 E", "06/01/2026 is not after 12/30/2026."},
      {"01 05 2027", "01/05/2027 is after today, 01/04/2027."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    DrawingFixture f(3, false, 30);
    auto& data = f.app.state.lottery;
    data.drawDates[1] = "12/30/26";
    data.drawings[1] = {0, 1, 2, 3};
    data.drawDates[2] = "12/27/26";
    data.drawings[2] = {0, 4, 5, 6};
    f.dos.now = {2027, 1, 4, 20, 0, 0};
    Play(f.input(), c.date);
    if (*c.message) {
      // The box waits for Enter; the form is back at the month, nothing stored.
      EXPECT_THROW(f.Run(lottery::DrawingEntry::NewDrawing, 0, 0), kit::ScriptExhausted) << c.date;
      EXPECT_NE(f.Dump().find("DATE REFUSED"), std::string::npos) << f.Dump();
      EXPECT_TRUE(f.Shows(c.message)) << f.Dump();
      EXPECT_TRUE(f.Shows("12/30/2026.")) << "the message names the newest drawing\n" << f.Dump();
      EXPECT_EQ(data.drawDates[0], "        ") << c.date;
      EXPECT_EQ(f.Drawn(0), (std::vector<int>{0, 0, 0})) << c.date;
      continue;
    }
    Play(f.input(), "07 08 09 A N");
    EXPECT_EQ(f.Run(lottery::DrawingEntry::NewDrawing, 0, 0), 0) << c.date;
    EXPECT_EQ(f.Drawn(0), (std::vector<int>{7, 8, 9})) << c.date;
    EXPECT_EQ(data.drawDates[0].substr(0, 5), std::string(c.date).substr(0, 2) + "/" + std::string(c.date).substr(3, 2));
  }
}

TEST(EnterDrawing, ACorrectionKeepsTheOrderOfTheDrawingsAroundIt) {
  DrawingFixture f;
  auto& data = f.app.state.lottery;
  data.drawDates[4] = "01/08/95";
  data.drawings[4] = {0, 1, 2, 3, 4, 5, 6};
  data.drawDates[5] = "01/05/95";
  data.drawings[5] = {0, 4, 8, 15, 16, 23, 42};
  data.drawDates[6] = "01/01/95";
  data.drawings[6] = {0, 7, 8, 9, 10, 11, 12};
  f.dos.now = {2027, 1, 4, 20, 0, 0};
  // Any date between its neighbours is taken, also before the newest.
  Play(f.input(), "01 07 95 X");
  EXPECT_EQ(f.Run(lottery::DrawingEntry::StoredDrawing, 5, 1), 1);
  EXPECT_EQ(data.drawDates[5], "01/07/95");

  DrawingFixture g;
  g.app.state.lottery = data;
  g.dos.now = {2027, 1, 4, 20, 0, 0};
  Play(g.input(), "01 09 95");
  EXPECT_THROW(g.Run(lottery::DrawingEntry::StoredDrawing, 5, 1), kit::ScriptExhausted);
  EXPECT_NE(g.Dump().find("DATE REFUSED"), std::string::npos) << g.Dump();
  EXPECT_EQ(g.app.state.lottery.drawDates[5], "01/07/95") << "a date out of order is not stored";
}

TEST(EnterDrawing, FormShowsItsLabelsAndAcceptedDrawingStaysInSlotZero) {
  DrawingFixture f(6, true, 49);
  f.app.state.lottery.drawings[1] = {0, 1, 2, 3, 4, 5, 6};
  // The power ball may repeat a regular number and leads straight to the choice.
  Play(f.input(), "03 07 95 05 12 23 34 45 12 A N");
  EXPECT_EQ(f.Run(lottery::DrawingEntry::NewDrawing, 0, 0), 0);
  EXPECT_EQ(f.Drawn(0), (std::vector<int>{5, 12, 23, 34, 45, 12}));
  EXPECT_EQ(f.app.state.lottery.drawDates[0], "03/07/95");
  EXPECT_EQ(f.app.state.lottery.drawings[1][1], 1) << "nothing was posted";
  EXPECT_FALSE(f.dir.Exists("PICK6.LOT"));
  // Window interior from screen column 24, line 5.
  EXPECT_EQ(f.TextAt(24 + 4, 5 + 2, 12), " 1st Number:");
  EXPECT_EQ(f.TextAt(24 + 4, 5 + 4, 12), " 3rd Number:");
  EXPECT_EQ(f.TextAt(24 + 4, 5 + 7, 11), "Power Ball:");
  EXPECT_EQ(f.AttrAt(24 + 4, 5 + 7), 0x34);
  EXPECT_EQ(f.TextAt(24 + 3, 5 + 1, 27), "Drawing Date:  03 / 07 / 95");
}

TEST(EnterDrawing, RefusedNumbersShowTheirNoticeAndAreAskedAgain) {
  struct Case {
    const char* before;  // typed up to the refused number
    const char* notice;
    lottery::NoticeCode code;
    const char* after;   // after the notice was dismissed
    std::vector<int> drawn;
  } cases[] = {
      {"01 02 95 50", "Whoops! You've entered a number higher than the highest number.", lottery::NoticeCode::AboveHighest, "49 02 03 04 05 06",
       {49, 2, 3, 4, 5, 6}},
      {"01 02 95 07 08 07", "Duplicate number entry", lottery::NoticeCode::DuplicateNumber, "09 10 11 12", {7, 8, 9, 10, 11, 12}},
      {"01 02 95 01 02 03 04 05 02", "Duplicate number entry", lottery::NoticeCode::DuplicateNumber, "06", {1, 2, 3, 4, 5, 6}},
  };
  for (const auto& c : cases) {
    {
      // The notice is on the screen while the form waits for Enter.
      DrawingFixture f;
      Play(f.input(), c.before);
      EXPECT_THROW(f.Run(lottery::DrawingEntry::NewDrawing, 0, 0), kit::ScriptExhausted) << c.before;
      EXPECT_NE(f.Dump().find(c.notice), std::string::npos) << f.Dump();
      EXPECT_EQ(f.app.state.pendingNotice, c.code);
    }
    DrawingFixture f;
    Play(f.input(), c.before);
    f.input().Key(keys::Enter);
    Play(f.input(), c.after);
    Play(f.input(), "A N");
    EXPECT_EQ(f.Run(lottery::DrawingEntry::NewDrawing, 0, 0), 0) << c.before;
    EXPECT_EQ(f.Drawn(0), c.drawn) << c.before;
    EXPECT_EQ(f.app.state.pendingNotice, lottery::NoticeCode::None);
  }
}

TEST(EnterDrawing, ZeroIsAskedAgainWithoutANotice) {
  DrawingFixture f(3, false, 20);
  Play(f.input(), "01 02 95 00 05 06 07 A N");
  EXPECT_EQ(f.Run(lottery::DrawingEntry::NewDrawing, 0, 0), 0);
  EXPECT_EQ(f.Drawn(0), (std::vector<int>{5, 6, 7}));
}

TEST(EnterDrawing, DownStaysWhileTheNextFieldIsBlankAndUpGoesBack) {
  DrawingFixture f(3, false, 20);
  // Down from number 1 (number 2 blank) stays, so 05 lands in number 1; Up
  // twice reaches the year, Down from a valid year comes back to number 1.
  Play(f.input(), "01 02 95 v 05 ^ ^ v 04 06 07 A N");
  EXPECT_EQ(f.Run(lottery::DrawingEntry::NewDrawing, 0, 0), 0);
  EXPECT_EQ(f.Drawn(0), (std::vector<int>{4, 6, 7}));
}

TEST(EnterDrawing, AStoredDrawingOfThisCenturyCanBeCorrected) {
  // Down walks from the month through the year (26) to the numbers; the
  // sixth is changed and accepted.
  DrawingFixture f;
  auto& data = f.app.state.lottery;
  data.drawDates[5] = "01/05/26";
  data.drawings[5] = {0, 4, 8, 15, 16, 23, 42};
  Play(f.input(), "v v v v v v v v 43 A");
  EXPECT_EQ(f.Run(lottery::DrawingEntry::StoredDrawing, 5, 1), 1) << "the flag is never set back to 0";
  EXPECT_EQ(f.input().Remaining(), 0u);
  EXPECT_EQ(data.drawDates[5], "01/05/26");
  EXPECT_EQ(f.Drawn(5), (std::vector<int>{4, 8, 15, 16, 23, 43}));
}

TEST(EnterDrawing, EditingAStoredDrawingWritesThroughEvenWhenLeftWithEsc) {
  DrawingFixture f;
  auto& data = f.app.state.lottery;
  data.drawDates[5] = "03/10/95";
  data.drawings[5] = {0, 4, 8, 15, 16, 23, 42};
  Play(f.input(), "07 X");  // new month accepted, then Esc in the day field
  EXPECT_EQ(f.Run(lottery::DrawingEntry::StoredDrawing, 5, 1), 1);
  EXPECT_EQ(data.drawDates[5], "07/10/95");
  EXPECT_EQ(f.Drawn(5), (std::vector<int>{4, 8, 15, 16, 23, 42}));

  // The stored values are in the fields: Down walks through them to the
  // end, and a changed number is kept once accepted.
  DrawingFixture g;
  g.app.state.lottery.drawDates[5] = " 3/ 1/95";
  g.app.state.lottery.drawings[5] = {0, 4, 8, 15, 16, 23, 42};
  Play(g.input(), "v v v v 09 v v v v A");
  EXPECT_EQ(g.Run(lottery::DrawingEntry::StoredDrawing, 5, 1), 1) << "cancelled is never set back to 0";
  EXPECT_EQ(g.Drawn(5), (std::vector<int>{4, 9, 15, 16, 23, 42}));
  EXPECT_EQ(g.app.state.lottery.drawDates[5], " 3/ 1/95");
  EXPECT_EQ(g.TextAt(24 + 18, 5 + 1, 12), " 3 /  1 / 95");
}

TEST(EnterDrawing, RedoKeepsTheNumbersAndCancelLeavesWhatWasAccepted) {
  DrawingFixture f(3, false, 20);
  Play(f.input(), "01 02 95 01 02 03 R 05 06 96 v v v C");
  EXPECT_EQ(f.Run(lottery::DrawingEntry::NewDrawing, 0, 0), 1);
  EXPECT_EQ(f.Drawn(0), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(f.app.state.lottery.drawDates[0], "05/06/96");
}

TEST(EnterDrawing, PostingThreeAndKeepingTheFourth) {
  DrawingFixture f(3, false, 30);
  Play(f.input(), "01 01 95 01 02 03 A Y");
  Play(f.input(), "01 02 95 04 05 06 A y");
  Play(f.input(), "01 03 95 07 08 09 A Y");
  Play(f.input(), "01 04 95 10 11 12 A n");
  EXPECT_EQ(f.Run(lottery::DrawingEntry::NewDrawing, 0, 0), 0);
  const auto& data = f.app.state.lottery;
  EXPECT_EQ(f.Drawn(0), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(f.Drawn(1), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(f.Drawn(2), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(f.Drawn(3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(data.drawDates[1], "01/03/95");
  EXPECT_EQ(data.drawDates[3], "01/01/95");
  EXPECT_EQ(data.drawDates[0], "01/04/95");
  // The file holds the three posted drawings, not the fourth.
  lottery::LotteryData onDisk;
  onDisk.fileName = data.fileName;
  ASSERT_EQ(lottery::LoadLotteryFile("", data.fileName, onDisk), lottery::NoticeCode::None);
  EXPECT_EQ(onDisk.drawings[1][1], 7);
  EXPECT_EQ(onDisk.drawings[3][3], 3);
  EXPECT_EQ(onDisk.drawings[4][1], 0);
}

// A posting the lottery file cannot take (the change journal's name is
// taken by a folder) posts nothing: the box says so, and the drawing is
// still the one on the form.
TEST(EnterDrawing, APostingThatCannotBeWrittenPostsNothing) {
  DrawingFixture f(3, false, 30);
  ASSERT_EQ(::mkdir(dos::FileChangeJournalName, 0755), 0);
  f.app.state.lottery.drawings[1][1] = 29;
  Play(f.input(), "01 01 95 01 02 03 A Y");
  ASSERT_TRUE(f.RunsDry([&] { f.Run(lottery::DrawingEntry::NewDrawing, 0, 0); }));  // at the fault box
  EXPECT_TRUE(f.Shows("The drawing was not posted; it is still on the form.")) << f.Dump();
  EXPECT_EQ(f.Drawn(1)[0], 29) << "the history did not move";

  // Past the box the form is back with the numbers typed; Esc leaves it.
  DrawingFixture g(3, false, 30);
  ASSERT_EQ(::mkdir(dos::FileChangeJournalName, 0755), 0);
  g.app.state.lottery.drawings[1][1] = 29;
  Play(g.input(), "01 01 95 01 02 03 A Y");
  g.input().Key(keys::Enter);  // the fault box
  g.input().Key(keys::Esc);
  EXPECT_EQ(g.Run(lottery::DrawingEntry::NewDrawing, 0, 0), 1);
  EXPECT_TRUE(g.Shows("1st Number: 01")) << g.Dump();
  EXPECT_EQ(g.Drawn(0), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(g.Drawn(1)[0], 29) << "the history did not move";
}

// Whatever the colours, the button Enter would choose is the one that stands
// out, also after the highlight moved.
TEST(EnterDrawing, TheCurrentButtonIsTheOneThatStandsOut) {
  using testsupport::ShownButton;
  const std::vector<ShownButton> choice = {{18, "Accept"}, {18, "Redo"}, {18, "Cancel"}};
  const std::vector<ShownButton> another = {{12, "No"}, {12, "Yes"}};
  struct Case {
    const char* script;
    const std::vector<ShownButton>& buttons;
    int current;
    std::uint8_t plain;
  } cases[] = {
      {"01 02 95 01 02 03", choice, 1, 0x34},
      {"01 02 95 01 02 03 TAB TAB", choice, 3, 0x34},
      {"01 02 95 01 02 03 A", another, 1, 0x71},
      {"01 02 95 01 02 03 A TAB", another, 2, 0x71},
  };
  // Every kind of terminal, and the analyser's own monochrome setting on a
  // colour one (its Accept / Redo / Cancel once showed the current button
  // as the window's text and the others highlighted).
  struct Display {
    kit::ColourDepth depth;
    bool monochromeSetting;
  };
  for (Display d : {Display{kit::ColourDepth::Sixteen, false}, Display{kit::ColourDepth::Eight, false},
                    Display{kit::ColourDepth::None, false}, Display{kit::ColourDepth::Sixteen, true}})
    for (const Case& c : cases) {
      DrawingFixture f(3, false, 20);
      f.face.display.depth = d.depth;
      f.app.state.settings.monochrome = d.monochromeSetting ? 1 : 0;
      f.face.kit.SetMonochromeMapping(d.monochromeSetting);
      Play(f.input(), c.script);
      EXPECT_THROW(f.Run(lottery::DrawingEntry::NewDrawing, 0, 0), kit::ScriptExhausted);
      EXPECT_TRUE(testsupport::CurrentButtonStandsOut(f.face, c.buttons, c.current, c.plain))
          << c.script << ", depth " << static_cast<int>(d.depth) << ", monochrome setting " << d.monochromeSetting;
    }
}

}  // namespace
