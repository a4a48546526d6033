#include <gtest/gtest.h>

#include "kits/test_face/test_face.h"
#include "kits/window_kit/control.h"
#include "kits/window_kit/dialogs.h"
#include "kits/window_kit/layout.h"
#include "kits/window_kit/field_editor.h"

namespace {

using kit::keys::Alt;
namespace keys = kit::keys;

// FILE1 .. FILEn, the entries of a long list.
std::vector<std::string> Files(int n) {
  std::vector<std::string> items;
  for (int i = 1; i <= n; ++i) items.push_back("FILE" + std::to_string(i));
  return items;
}

TEST(WindowKitWindows, CloseRestoresWhatLayUnderItShadowIncluded) {
  kit::TestFace f;
  f.kit.ClearScreen(0x17);
  // A full line of x runs through the window and out on both sides, so closing has real text to
  // bring back.
  f.kit.PrintScreen(1, 5, 0x1E, std::string(80, 'x'));
  const std::string before = f.Dump();
  kit::SaveBuffer save;
  f.kit.OpenWindow(10, 3, 30, 8, 53, 0x4E, "TITLE", save, kit::WindowNumber{2});
  EXPECT_NE(f.Dump(), before);
  EXPECT_EQ(f.AttrAt(31, 9), 0x08) << "shadow beside the window";
  f.kit.CloseWindow(kit::WindowNumber{2}, save);
  EXPECT_EQ(f.Dump(), before);
  EXPECT_EQ(f.AttrAt(31, 9), 0x17);
  // One cell that lay under the shadow and one that lay under the window are also checked for
  // their colours.
  EXPECT_EQ(f.AttrAt(15, 5), 0x1E);
}

TEST(WindowKitWindows, ReleaseLeavesTheImageAndForgetsTheWindow) {
  kit::TestFace f;
  kit::SaveBuffer save;
  f.kit.OpenWindow(5, 5, 20, 9, 50, 0x71, "", save, kit::WindowNumber{1});
  f.kit.PrintAt(kit::WindowNumber{1}, 0, 0, 0, "HELLO");
  // Unlike CloseWindow, this takes no save buffer, so nothing is put back. The image stays and
  // only the window number becomes free.
  f.kit.ReleaseWindow(kit::WindowNumber{1});
  EXPECT_FALSE(f.kit.WindowOpen(kit::WindowNumber{1}));
  EXPECT_EQ(f.TextAt(6, 6, 5), "HELLO");
}

TEST(WindowKitText, WindowRelativePlacementAndAttributes) {
  kit::TestFace f;
  kit::SaveBuffer framed, bare;
  f.kit.OpenWindow(42, 15, 74, 21, 51, 0x31, "SYSTEM STATUS", framed, kit::WindowNumber{1});
  f.kit.PrintAt(kit::WindowNumber{1}, 1, 1, 0x71, "LOTTERY DATAFILE:");
  EXPECT_EQ(f.TextAt(44, 17, 17), "LOTTERY DATAFILE:");
  EXPECT_EQ(f.AttrAt(44, 17), 0x71);
  f.kit.PrintAt(kit::WindowNumber{1}, 0, 0, 0, "A");  // attribute 0 takes the window's
  EXPECT_EQ(f.AttrAt(43, 16), 0x31);
  EXPECT_NE(f.TextAt(42, 15, 33).find(" SYSTEM STATUS "), std::string::npos);
  // Column 30 is screen column 73 and the window ends at 74. W and X fit, X on the frame itself,
  // while Y and Z are dropped.
  f.kit.PrintAt(kit::WindowNumber{1}, 30, 2, 0, "WXYZ");  // runs onto the frame, cut at the window's edge
  EXPECT_EQ(f.TextAt(73, 18, 3), "WX ");
  f.kit.PrintAt(kit::WindowNumber{1}, 0, 5, 0, "ON THE FRAME");  // the bottom line takes text too
  EXPECT_EQ(f.TextAt(43, 21, 12), "ON THE FRAME");
  f.kit.PrintAt(kit::WindowNumber{1}, 0, 6, 0, "BELOW");
  EXPECT_EQ(f.TextAt(43, 22, 5), "     ");

  // A frameless window's row 0 column 0 is its top-left corner cell.
  f.kit.OpenWindow(1, 1, 80, 25, 0, 0x71, "", bare, kit::WindowNumber{3});
  f.kit.PrintAt(kit::WindowNumber{3}, 0, 0, 0x70, "AB");
  EXPECT_EQ(f.TextAt(1, 1, 2), "AB");
  f.kit.PrintCentred(kit::WindowNumber{3}, 2, 0x70, "MIDDLE");  // (80 - 6) / 2 = 37 -> screen column 38
  EXPECT_EQ(f.TextAt(38, 3, 6), "MIDDLE");
}

TEST(WindowKitControls, ButtonsMoveWithBoundKeysAndChooseWithEnterOrClick) {
  kit::TestFace f;
  kit::SaveBuffer save;
  f.kit.BindNavigationKey(1, keys::Left);
  // The caller decides which keys move between controls. The key in slot 2 moves on to the next
  // one, here from button 1 to button 2.
  f.kit.BindNavigationKey(2, keys::Right);
  f.kit.OpenWindow(23, 4, 57, 23, 53, 0x34, "", save, kit::WindowNumber{1});
  f.kit.BeginControls(kit::WindowNumber{1}, 3, 1);
  f.kit.DefineButton(1, 2, 13, 1, 0x17, 0, "Accept", 0x17);
  f.kit.DefineButton(2, 13, 13, 1, 0x17, 0, "Redo", 0x17);
  f.kit.DefineButton(3, 22, 13, 1, 0x17, 0, "Cancel", 0x17);
  EXPECT_EQ(f.AttrAt(26, 18), 0x71) << "the current button stands out";
  EXPECT_EQ(f.AttrAt(37, 18), 0x17);

  // Three keys take three polls: Right moves, r is handed back, and Enter chooses the button that
  // Right reached.
  f.input.Keys({keys::Right, 'r', keys::Enter});
  kit::PollResult r = f.kit.PollEvent();
  EXPECT_EQ(r.flag, 0);
  EXPECT_EQ(r.item, 2);
  r = f.kit.PollEvent();
  EXPECT_EQ(r.flag, 0);
  EXPECT_EQ(r.key, 'r') << "other keys come back to the caller";
  r = f.kit.PollEvent();
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.item, 2);

  // Clicks count only with the pointer shown and inside the limits.
  f.kit.MouseReset();
  f.kit.MouseShow();
  f.kit.MouseLimitX(200, 424);
  f.kit.MouseLimitY(144, 144);
  f.input.Click(47, 10).Click(47, 18);
  r = f.kit.PollEvent();
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.item, 3);
}

// A list or button given one colour for both looks shows its current entry
// swapped; where the swap reads badly the text turns black or bright white.
TEST(WindowKitControls, TheSwappedLookOfTheCurrentEntryStaysReadable) {
  struct Case {
    std::uint8_t attr;
    std::uint8_t shown;
    const char* why;
  } cases[] = {
      {0x17, 0x71, "light grey on blue: blue on light grey"},
      {0x1E, 0x61, "yellow on blue: blue on brown still reads"},
      {0x3F, 0x70, "white on cyan: cyan on light grey reads badly, black on light grey"},
      {0x4E, 0x6F, "yellow on red: red on brown reads badly, white on brown"},
      {0x2E, 0x6F, "yellow on green: green on brown reads badly, white on brown"},
  };
  // Swapping 0x1E gives 0xE1, and the background's bright bit is dropped, which leaves 0x61. 0x3F
  // becomes 0x73 in the same way, but that pair reads badly, so the text turns black: 0x70.
  for (const Case& c : cases) EXPECT_EQ(kit::CurrentLook(c.attr, c.attr, c.attr), c.shown) << c.why;
}

TEST(WindowKitControls, FieldsTakeOnlyAllowedCharactersAndReportEnter) {
  kit::TestFace f;
  kit::SaveBuffer save;
  f.kit.OpenWindow(20, 5, 60, 11, 181, 0x4E, "", save, kit::WindowNumber{1});
  // One blank makes a field of one character. The kit writes the typed text through the pointer,
  // so the string has to live as long as the control does.
  std::string answer = " ";
  f.kit.BeginControls(kit::WindowNumber{1}, 1, 1);
  f.kit.DefineField(1, 3, 2, "A POWERBALL TYPE LOTTERY(Y/N)?", 0x4E, kit::kFieldUpperCase, "YNyn",
                    &answer);
  // x is not among the allowed characters and only beeps. y is allowed and is stored as Y because
  // of kFieldUpperCase.
  f.input.Type("xy").Key(keys::Enter);
  EXPECT_EQ(f.kit.PollEvent().flag, 0);
  EXPECT_EQ(f.display.beeps, 1) << "a refused character beeps";
  kit::PollResult r = f.kit.PollEvent();
  EXPECT_EQ(answer, "Y");
  EXPECT_EQ(r.flag, 0);
  r = f.kit.PollEvent();
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.item, 1);
}

TEST(WindowKitControls, EditFieldReplacesOnFirstKeyAndReturnsTheEndingKey) {
  kit::TestFace f;
  kit::SaveBuffer save;
  f.kit.OpenWindow(41, 12, 76, 21, 53, 0x70, "", save, kit::WindowNumber{2});
  std::string value = "12";
  f.kit.LocateCursor(kit::WindowNumber{2}, 25, 3);
  f.input.Type("7").Key(keys::Up);
  EXPECT_EQ(f.kit.EditField(kit::WindowNumber{2}, value, 0, "0123456789"), keys::Up);
  // The text keeps its length: 7 replaces both old digits and a blank fills the second place.
  EXPECT_EQ(value, "7 ");
  value = "AB";
  // End moves into the text first, so Backspace removes only the B and c takes its place. Typed
  // straight away, c would have replaced everything.
  f.input.Keys({keys::End, keys::Backspace}).Type("c").Key(keys::Enter);
  EXPECT_EQ(f.kit.EditField(kit::WindowNumber{2}, value, kit::kFieldUpperCase, ""), keys::Enter);
  EXPECT_EQ(value, "AC");
  EXPECT_EQ(f.TextAt(67, 16, 2), "AC");
}

TEST(WindowKitFieldEditor, WhatTheFirstTypedCharacterDoes) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    const char* value;  // before and after: width 4
    const char* after;
  };
  const Case cases[] = {
      {"typing replaces the old text", {'2'}, "1005", "2   "},
      {"Backspace at the start changes nothing", {keys::Backspace, '2'}, "1005", "2   "},
      {"Left at the start changes nothing", {keys::Left, '2', '3'}, "1005", "23  "},
      {"moving into the text edits it", {keys::Right, '2'}, "1005", "1205"},
      {"Backspace inside takes a character back", {keys::End, keys::Backspace, '7'}, "1005", "1007"},
      {"Delete at the start removes the first", {keys::Delete, '9'}, "1005", "905 "},
  };
  for (const Case& c : cases) {
    kit::FieldEditor editor;
    std::string value = c.value;
    // Whether the next character still replaces the old text is remembered in the editor between
    // keys, so each case needs a new one. Inside the text, typing overwrites: Delete turns 1005
    // into "005 ", and 9 then makes it "905 ".
    for (int key : c.keys) editor.Apply(value, key, 0, "0123456789");
    EXPECT_EQ(value, c.after) << c.name;
  }
}

TEST(WindowKitFieldEditor, AFullFieldRefusesMoreAndAFieldMayEndWhenComplete) {
  // "2027" into two places: the 2 and 7 beyond them beep, never vanish unsaid.
  kit::FieldEditor editor;
  std::string value = "  ";
  std::vector<kit::FieldEditor::Outcome> outcomes;
  for (int key : {'2', '0', '2', '7'}) outcomes.push_back(editor.Apply(value, key, 0, "0123456789"));
  EXPECT_EQ(value, "20");
  EXPECT_EQ(outcomes[2], kit::FieldEditor::Outcome::Refused);
  EXPECT_EQ(outcomes[3], kit::FieldEditor::Outcome::Refused);

  // A field that ends when its text is complete takes nothing of what
  // follows: "26" ends a year field at once, "20" waits for "2027".
  kit::TestFace f;
  kit::SaveBuffer save;
  f.kit.OpenWindow(41, 12, 76, 21, 53, 0x70, "", save, kit::WindowNumber{2});
  auto twoUnlessCentury = [](const std::string& text) {
    const std::string typed = text.substr(0, text.find(' '));
    return typed.size() == 2 && typed != "19" && typed != "20";
  };
  std::string year = "    ";
  f.input.Type("2603");
  EXPECT_EQ(f.kit.EditField(kit::WindowNumber{2}, year, kit::kFieldExitWhenFull, "0123456789", twoUnlessCentury),
            keys::Enter);
  EXPECT_EQ(year, "26  ");
  std::string number = "  ";
  EXPECT_EQ(f.kit.EditField(kit::WindowNumber{2}, number, kit::kFieldExitWhenFull, "0123456789"), keys::Enter);
  EXPECT_EQ(number, "03") << "the next field gets what was typed for it";
  std::string century = "    ";
  f.input.Type("202703");
  EXPECT_EQ(f.kit.EditField(kit::WindowNumber{2}, century, kit::kFieldExitWhenFull, "0123456789", twoUnlessCentury),
            keys::Enter);
  EXPECT_EQ(century, "2027");
  EXPECT_EQ(f.input.Remaining(), 2u) << "03 is left for the next field";

  // A field may refuse to be typed on: the digit beeps and stays out of both
  // fields, the Enter after it ends the field with what it held.
  kit::TestFace g;
  kit::SaveBuffer gSave;
  g.kit.OpenWindow(41, 12, 76, 21, 53, 0x70, "", gSave, kit::WindowNumber{2});
  std::string held = "    ";
  g.input.Type("215").Key(keys::Enter);
  auto noThird = [](const std::string&, int cursor) { return cursor == 2; };
  EXPECT_EQ(g.kit.EditField(kit::WindowNumber{2}, held, kit::kFieldExitWhenFull, "0123456789", nullptr, noThird),
            keys::Enter);
  EXPECT_EQ(held, "21  ");
  EXPECT_EQ(g.display.beeps, 1);
  EXPECT_EQ(g.input.Remaining(), 0u);
}

TEST(WindowKitLists, PickListScrollsPagesAndReturnsTheEntryNumber) {
  kit::TestFace f;
  kit::SaveBuffer save;
  f.kit.OpenWindow(3, 3, 26, 23, 53, 0x74, "LOTTERIES", save, kit::WindowNumber{1});
  const std::vector<std::string> items = Files(40);
  f.kit.BeginControls(kit::WindowNumber{1}, 1, 1);
  // Fifteen of the forty entries show at a time. A start entry of 0 puts the highlight on the
  // first.
  f.kit.PickList(1, 2, 1, 12, 15, 0, 40, items, 0x17, 0x71, 0x17, 1);
  EXPECT_EQ(f.TextAt(6, 5, 5), "FILE1");
  EXPECT_EQ(f.AttrAt(6, 5), 0x71);
  // PgDn takes the highlight from 1 to 16 and Down to 17. Enter then reports that entry number.
  f.input.Keys({keys::PgDn, keys::Down, keys::Enter});
  f.kit.PollEvent();
  f.kit.PollEvent();
  kit::PollResult r = f.kit.PollEvent();
  EXPECT_EQ(r.flag, 1);
  // The key member has two uses: with flag 1 it is the number of the chosen entry, with flag 0 the
  // key that was pressed. Check the flag before reading it.
  EXPECT_EQ(r.key, 17);
  // PgDn moved the view by a whole page: entries 16 to 30 show.
  EXPECT_EQ(f.TextAt(6, 5, 6), "FILE16");
  EXPECT_EQ(f.TextAt(6, 19, 6), "FILE30");
  EXPECT_EQ(f.AttrAt(6, 6), 0x71) << "FILE17 is highlighted";

  // End shows 26 to 40 and goes to 40. PgUp goes 15 back, to 25, with 11 to 25 showing. PgDn
  // returns to 40. Each Enter reports where the highlight has got to.
  f.input.Keys({keys::End, keys::Enter, keys::PgUp, keys::Enter, keys::PgDn, keys::Enter, keys::Home, keys::Esc});
  f.kit.PollEvent();
  EXPECT_EQ(f.kit.PollEvent().key, 40);
  f.kit.PollEvent();
  EXPECT_EQ(f.kit.PollEvent().key, 25) << "a page up from the last entry";
  EXPECT_EQ(f.TextAt(6, 5, 6), "FILE11");
  f.kit.PollEvent();
  EXPECT_EQ(f.kit.PollEvent().key, 40) << "the last page takes the highlight to the end";
  f.kit.PollEvent();
  r = f.kit.PollEvent();
  EXPECT_EQ(r.flag, 0);
  EXPECT_EQ(r.key, keys::Esc);

  f.kit.MouseReset();
  f.kit.MouseShow();
  f.kit.MouseLimitX(48, 160);
  f.kit.MouseLimitY(32, 160);
  f.input.Click(8, 7);  // third visible line
  r = f.kit.PollEvent();
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.key, 3);
}

TEST(WindowKitLists, TheWheelScrollsTheListUnderThePointerThreeLinesANotch) {
  kit::TestFace f;
  kit::SaveBuffer save;
  f.kit.OpenWindow(3, 3, 60, 23, 53, 0x74, "", save, kit::WindowNumber{1});
  const std::vector<std::string> items = Files(40);
  f.kit.MouseReset();
  f.kit.MouseShow();
  f.kit.BeginControls(kit::WindowNumber{1}, 2, 1);
  f.kit.DefineButton(1, 30, 0, 0, 0x17, 0, "Button", 0x17);
  f.kit.PickList(2, 2, 1, 12, 15, 0, 40, items, 0x17, 0x71, 0x17, 1);
  // Each notch is polled by itself. The result names the list, control 2, although the button
  // keeps the focus.
  auto wheel = [&](bool down, int times) {
    for (int i = 0; i < times; ++i) {
      f.input.Wheel(8, 10, down);
      kit::PollResult r = f.kit.PollEvent();
      EXPECT_EQ(r.flag, 0) << "a wheel turn chooses nothing";
      EXPECT_EQ(r.item, 2);
    }
  };
  // Two notches of three lines move the top entry from 1 to 7. The blank in the expected text
  // tells FILE7 from a longer name.
  wheel(true, 2);
  EXPECT_EQ(f.TextAt(6, 5, 6), "FILE7 ") << "the view moved six lines";
  EXPECT_EQ(f.AttrAt(6, 5), 0x71) << "and the highlight with it";
  EXPECT_EQ(f.kit.CurrentControl(), 1) << "the wheel does not take the focus";
  // Sixty lines are more than the list has left. The view stops with FILE26 on top, and the
  // remaining turns take the highlight on to 40.
  wheel(true, 20);
  EXPECT_EQ(f.TextAt(6, 19, 6), "FILE40") << "the view stops at the end";
  EXPECT_EQ(f.AttrAt(6, 19), 0x71) << "and the highlight goes on to the last entry";
  wheel(false, 20);
  EXPECT_EQ(f.TextAt(6, 5, 6), "FILE1 ");
  EXPECT_EQ(f.AttrAt(6, 5), 0x71);
}

TEST(WindowKitControls, AClickPastTheMouseLimitsCountsWhereThePointerHeldAtTheEdgeWouldBeOnTheSamePart) {
  struct Case {
    int column, line;
    bool counts;
    int entry;
  } cases[] = {
      {40, 6, true, 2},    // a wide line beyond the right limit
      {40, 25, false, 0},  // below the list
      {2, 6, false, 0},    // left of the list, the held pointer would be on it
      {10, 6, true, 2},    // inside the limits
  };
  for (const Case& c : cases) {
    kit::TestFace f;
    std::vector<std::string> lines(10, std::string(60, 'x'));
    f.kit.MouseReset();
    f.kit.MouseShow();
    f.kit.MouseLimitX(48, 160);  // columns 6 to 20
    f.kit.MouseLimitY(32, 120);  // lines 4 to 15
    f.kit.BeginControls(kit::WindowNumber{0}, 1, 1);
    f.kit.PickList(1, 4, 4, 60, 10, 0, 10, lines, 0x17, 0x71, 0x17, 1);
    // The Esc gives the poll something to return when the click is passed over. Without it the
    // script would run dry.
    f.input.Click(c.column, c.line).Key(keys::Esc);
    kit::PollResult r = f.kit.PollEvent();
    if (c.counts) {
      EXPECT_EQ(r.flag, 1) << c.column << "," << c.line;
      EXPECT_EQ(r.key, c.entry);
    } else {
      EXPECT_EQ(r.key, keys::Esc) << "the click was passed over " << c.column << "," << c.line;
    }
  }
}

TEST(WindowKitLists, EmptyListNeverReportsAChoiceAndStartEntryIsHonoured) {
  kit::TestFace f;
  f.kit.BeginControls(kit::WindowNumber{0}, 1, 1);
  f.kit.PickList(1, 2, 1, 12, 15, 0, 0, {}, 0x17, 0x71, 0x17, 1);
  f.input.Key(keys::Enter);
  // The control still answers Enter, but with flag 0, so callers never receive an entry number for
  // an empty list.
  EXPECT_EQ(f.kit.PollEvent().flag, 0);

  std::vector<std::string> lines(104, "line");
  f.kit.BeginControls(kit::WindowNumber{0}, 1, 1);
  f.kit.PickList(1, 3, 0, 65, 15, 37, 104, lines, 0x71, 0x4F, 0x71, 1);
  f.input.Key(keys::Enter);
  // Start entries count from 1 like the reported ones: 37 goes in, and Enter gives 37 back at
  // once.
  EXPECT_EQ(f.kit.PollEvent().key, 37);
}

TEST(WindowKitLists, MarkListTogglesTheMarkOnEachChoice) {
  kit::TestFace f;
  std::vector<std::string> items = {"  TICKET #1", "  TICKET #2", "  TICKET #3"};
  f.kit.BeginControls(kit::WindowNumber{0}, 1, 1);
  f.kit.MarkList(1, 5, 5, 20, 3, 0, 3, items, 0x1E, 0x71, 0x1E, 0xFB);
  // Entry 1 is marked, then entry 2, then entry 1 again, which takes its mark off. Only entry 2
  // stays marked.
  f.input.Keys({keys::Enter, keys::Down, keys::Enter, keys::Up, keys::Enter});
  for (int i = 0; i < 5; ++i) f.kit.PollEvent();
  EXPECT_FALSE(f.kit.Marked(1));
  EXPECT_TRUE(f.kit.Marked(2));
  EXPECT_EQ(f.kit.MarkedCount(), 1);
  // The mark goes into the leading blanks of the entry. The cast matters because char may be
  // signed, and 0xFB would then compare as -5.
  EXPECT_EQ(static_cast<unsigned char>(f.TextAt(6, 7, 1)[0]), 0xFB);
}

// A menu bar with three pull-downs, ready to poll. The save buffer is a member so that it lasts as
// long as the window whose background it holds.
struct MenuFixture {
  kit::TestFace f;
  kit::SaveBuffer save;
  MenuFixture() {
    f.kit.BindNavigationKey(1, keys::Left);
    f.kit.BindNavigationKey(2, keys::Right);
    f.kit.OpenWindow(5, 5, 76, 11, 51, 0x5E, "Title", save, kit::WindowNumber{1});
    f.kit.MenuBarCreate(kit::WindowNumber{1}, 3, {0x17, 0x1F, 0x1F, 0x17}, {"FILES   ", "TICKET     ", "QUIT"});
    f.kit.MenuDefine(1, 4, 50, {0x70, 0x70, 0x70, 0x74}, {" LOAD", " ADD", " DELETE", " EDIT"});
    f.kit.MenuDefine(2, 2, 50, {0x70, 0x70, 0x70, 0x74}, {" ENTER DRAWING", " PRINT TICKETS"});
    f.kit.MenuDefine(3, 1, 50, {0x70, 0x70, 0x70, 0x74}, {" EXIT TO DOS"});
    f.kit.MenuActivate();
  }
};

TEST(WindowKitMenu, AltLetterArrowsAndEnterChooseAnItem) {
  MenuFixture m;
  EXPECT_EQ(m.f.TextAt(6, 3, 5), "FILES");
  // Alt+F opens menu 1, Down moves within it, Right switches to menu 2, Down reaches its second
  // item and Enter chooses it. Choosing also closes the pull-down.
  m.f.input.Keys({Alt('f'), keys::Down, keys::Right, keys::Down, keys::Enter});
  kit::MenuPollResult r = m.f.kit.MenuPoll();
  EXPECT_EQ(r.menu, 1);
  EXPECT_EQ(m.f.TextAt(7, 5, 4), "LOAD");
  m.f.kit.MenuPoll();
  r = m.f.kit.MenuPoll();
  EXPECT_EQ(r.menu, 2) << "the bound next key moves to the next menu";
  m.f.kit.MenuPoll();
  r = m.f.kit.MenuPoll();
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.menu, 2);
  EXPECT_EQ(r.item, 2);
  EXPECT_EQ(m.f.kit.OpenMenu(), 0);
}

TEST(WindowKitMenu, EscClosesThePullDownFirstAndLettersChoose) {
  MenuFixture m;
  const std::string closed = m.f.Dump();
  // The first Esc is used up closing the pull-down, and its poll reports key 0. The second finds
  // nothing open and goes back to the caller. In FILES, the letter d chooses DELETE, the third
  // item, without Enter.
  m.f.input.Keys({Alt('q'), keys::Esc, keys::Esc, Alt('f'), 'd'});
  m.f.kit.MenuPoll();
  EXPECT_EQ(m.f.kit.MenuPoll().key, 0);
  EXPECT_EQ(m.f.Dump(), closed) << "the pull-down's background came back";
  EXPECT_EQ(m.f.kit.MenuPoll().key, keys::Esc);
  m.f.kit.MenuPoll();
  kit::MenuPollResult r = m.f.kit.MenuPoll();
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.menu, 1);
  EXPECT_EQ(r.item, 3);
}

TEST(WindowKitMenu, AClickOffTheOpenPullDownClosesItLimitsOrNot) {
  for (int line : {20, 5}) {  // outside the limits, inside them
    MenuFixture m;
    m.f.kit.MouseReset();
    m.f.kit.MouseShow();
    m.f.kit.MouseLimitX(32, 600);
    m.f.kit.MouseLimitY(24, 64);
    const std::string closed = m.f.Dump();
    m.f.input.Key(Alt('f')).Click(60, line);
    m.f.kit.MenuPoll();
    ASSERT_EQ(m.f.kit.OpenMenu(), 1);
    kit::MenuPollResult r = m.f.kit.MenuPoll();
    EXPECT_EQ(r.flag, 0);
    EXPECT_EQ(m.f.kit.OpenMenu(), 0) << line;
    EXPECT_EQ(m.f.Dump(), closed) << line;
  }
}

TEST(WindowKitMenu, MouseOpensAndChoosesWithinTheLimits) {
  MenuFixture m;
  m.f.kit.MouseReset();
  m.f.kit.MouseShow();
  m.f.kit.MouseLimitX(32, 600);
  m.f.kit.MouseLimitY(24, 64);
  m.f.input.Click(15, 3).Click(17, 6);
  EXPECT_EQ(m.f.kit.MenuPoll().menu, 2) << m.f.Dump();
  kit::MenuPollResult r = m.f.kit.MenuPoll();
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.menu, 2);
  EXPECT_EQ(r.item, 2);
}

// Waiting for input with an empty script throws instead of hanging. Tests elsewhere use this to
// stop a screen halfway and look at what it shows.
TEST(TestFace, ARunDryScriptFailsWithTheScreen) {
  kit::TestFace f;
  f.kit.PrintScreen(1, 1, 0x07, "WAITING HERE");
  try {
    f.kit.WaitKey();
    FAIL() << "expected the script to run dry";
  } catch (const kit::ScriptExhausted& e) {
    EXPECT_NE(std::string(e.what()).find("WAITING HERE"), std::string::npos);
  }
}

}  // namespace

namespace {

// The layout step places each control once; the pointer is then kept over
// exactly the cells those controls take, and a click there chooses.
TEST(Layout, ARowPlacesItsButtonsOnceAndKeepsThePointerOverThem) {
  kit::TestFace f;
  kit::SaveBuffer save;
  const kit::WindowNumber w{1};
  f.kit.OpenWindow(11, 5, 60, 12, 53, 0x34, "", save, w);  // interior from column 12, line 6
  f.kit.MouseReset();
  f.kit.MouseShow();
  kit::Layout(f.kit, w).Row(2, 3, 3).Button("Accept", 0x17).Button("Retry", 0x17).Button("Cancel", 0x17).Define(2);
  // Accept at window columns 2-7, Retry 11-15, Cancel 19-24, all on row 3.
  EXPECT_EQ(f.TextAt(14, 9, 6), "Accept");
  EXPECT_EQ(f.TextAt(23, 9, 5), "Retry");
  EXPECT_EQ(f.TextAt(31, 9, 6), "Cancel");
  EXPECT_EQ(f.kit.CurrentControl(), 2);
  struct Cell {
    int column, line;
    bool allowed;
  } cells[] = {{14, 9, true}, {36, 9, true}, {13, 9, false}, {37, 9, false}, {20, 8, false}, {20, 10, false}};
  for (const Cell& c : cells)
    EXPECT_EQ(f.kit.ClickAllowed(c.column, c.line), c.allowed) << c.column << "," << c.line;
  f.input.Click(33, 9);
  kit::PollResult r = f.kit.PollEvent();
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.item, 3);
}

// A column steps down by its lines; a pick list's area takes its scroll bar
// when it has more entries than lines, and a field its label and value.
TEST(Layout, AColumnOfAFieldAndAListLimitsThePointerToBoth) {
  kit::TestFace f;
  kit::SaveBuffer save;
  const kit::WindowNumber w{1};
  f.kit.OpenWindow(1, 1, 60, 20, 53, 0x34, "", save, w);  // interior from column 2, line 2
  f.kit.MouseReset();
  f.kit.MouseShow();
  std::string value(5, ' ');
  kit::Layout(f.kit, w)
      .Column(3, 1, 2)
      .Field("NAME:", 0x17, 0, "", &value)
      .PickList(20, 4, 0, {"one", "two", "three", "four", "five"}, 0x17, 0x71, 0x17, 1)
      .Define(1);
  // The field: window columns 3 to 13 (label, blank, five cells) on row 1;
  // the list: rows 3 to 6, columns 3 to 22 and its scroll bar at 23.
  EXPECT_EQ(f.TextAt(5, 3, 5), "NAME:");
  EXPECT_EQ(f.TextAt(5, 5, 3), "one");
  EXPECT_TRUE(f.kit.ClickAllowed(5, 3));
  EXPECT_TRUE(f.kit.ClickAllowed(25, 8));
  EXPECT_FALSE(f.kit.ClickAllowed(26, 8));
  EXPECT_FALSE(f.kit.ClickAllowed(5, 2));
  EXPECT_FALSE(f.kit.ClickAllowed(5, 9));
}

// A control given its own number answers as that number, the ones after it
// count on from it, and the group still starts on the control given first
// and tabs in the order given: here a list answers as 10 so that Enter on
// it is neither button 1 nor 2.
TEST(Layout, NumberedControlsAnswerAsTheirNumbersAndTabInTheOrderGiven) {
  kit::TestFace f;
  kit::SaveBuffer save;
  const kit::WindowNumber w{1};
  f.kit.OpenWindow(1, 1, 60, 20, 53, 0x34, "", save, w);  // interior from column 2, line 2
  f.kit.MouseReset();
  f.kit.MouseShow();
  kit::Layout(f.kit, w)
      .At(1, 1)
      .Numbered(10)
      .PickList(20, 2, 0, {"one", "two", "three"}, 0x17, 0x71, 0x17, 1)
      .Numbered(1)
      .Row(4, 5, 2)
      .Button("Yes", 0x17)
      .Button("No", 0x17)
      .Define(1);
  // Yes at window columns 4-6, No at 9-10, row 5 (screen line 7).
  EXPECT_EQ(f.TextAt(6, 7, 3), "Yes");
  EXPECT_EQ(f.TextAt(11, 7, 2), "No");
  EXPECT_EQ(f.kit.CurrentControl(), 1);
  struct Step {
    const char* what;
    bool click;
    int key, column, line;  // a key, or a click at (column, line)
    int item, flag;
  } steps[] = {
      {"Down on the list", false, kit::keys::Down, 0, 0, 10, 0},
      {"Enter on the list", false, kit::keys::Enter, 0, 0, 10, 1},
      {"Tab to Yes", false, kit::keys::Tab, 0, 0, 1, 0},
      {"Tab to No", false, kit::keys::Tab, 0, 0, 2, 0},
      {"Tab back round to the list", false, kit::keys::Tab, 0, 0, 10, 0},
      {"a click on No's last cell", true, 0, 12, 7, 2, 1},
      {"a click on Yes's first cell", true, 0, 6, 7, 1, 1},
      {"a click on the list's first line", true, 0, 4, 3, 10, 1},
  };
  for (const Step& s : steps) {
    if (s.click)
      f.input.Click(s.column, s.line);
    else
      f.input.Key(s.key);
    const kit::PollResult r = f.kit.PollEvent();
    EXPECT_EQ(r.item, s.item) << s.what;
    EXPECT_EQ(r.flag, s.flag) << s.what;
  }
  // The pointer is kept over the list (with its scroll bar at window column
  // 21) and the buttons, whatever their numbers.
  EXPECT_TRUE(f.kit.ClickAllowed(23, 3));
  EXPECT_FALSE(f.kit.ClickAllowed(24, 3));
  EXPECT_FALSE(f.kit.ClickAllowed(6, 8));
}

// A lettered choice keeps the pointer over its buttons while it waits, and
// gives the caller's limits back when it returns.
TEST(Layout, ALetteredChoiceGivesTheCallersLimitsBack) {
  kit::TestFace f;
  kit::SaveBuffer save;
  const kit::WindowNumber w{1};
  f.kit.OpenWindow(11, 5, 60, 12, 53, 0x34, "", save, w);
  f.kit.MouseReset();
  f.kit.MouseShow();
  f.kit.MouseLimitX(0, 640);
  f.kit.MouseLimitY(0, 200);
  // A click beside the buttons is passed over; one on "No" chooses it.
  f.input.Click(40, 7).Click(24, 7);
  EXPECT_EQ(kit::LetteredChoice(f.kit, w, {{2, 1, "Yes", 0x17, 0x17}, {12, 1, "No", 0x17, 0x17}}), 2);
  EXPECT_EQ(f.input.Remaining(), 1u) << "only the last click's release is left";
  EXPECT_TRUE(f.kit.ClickAllowed(1, 1));
  EXPECT_TRUE(f.kit.ClickAllowed(80, 25));
}

}  // namespace
