/*
 * Runs word wrapping and the kit's modal dialogs (fault box, lettered choice, pick list, form
 * field, yes or no) over a test face, and compares the answer, the screen text and the input left
 * unspent. A dialog returns only once it is answered, so its keys and clicks are queued before the
 * call. When the script runs dry the face throws kit::ScriptExhausted, which some tests use on
 * purpose to look at a box that is still waiting. The table-driven dialog tests build a new face
 * for each case, so no window, focus or queued key carries over.
 */
#include <gtest/gtest.h>

#include "kits/test_face/test_face.h"
#include "kits/window_kit/dialogs.h"
#include "kits/window_kit/text_wrap.h"

namespace {

namespace keys = kit::keys;

TEST(WrapWords, BreaksAtWholeWordsAndNeverLosesACharacter) {
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  // The widths sit on the boundaries: "one two" is exactly 7 characters and "no tickets were"
  // exactly 15, so a line may be filled to its last column. Empty or blank text gives no lines at
  // all, not one empty line. The tail of a broken word shares its line with what follows if that
  // fits: "FIVE69PB.LOT now" is 16 of 16, while "ij kl" would be 5 of 4 and is parted.
  const Case cases[] = {
      {"", 10, {}},
      {"   ", 10, {}},
      {"short", 10, {"short"}},
      {"exactly ten", 11, {"exactly ten"}},
      {"one two three", 7, {"one two", "three"}},
      {"a  b   c", 10, {"a b c"}},
      {"no tickets were made.", 15, {"no tickets were", "made."}},
      // A word longer than a line breaks after a path separator, else at the width.
      {"at /home/user/lottery/FIVE69PB.LOT now", 16, {"at", "/home/user/", "lottery/", "FIVE69PB.LOT now"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"abcdefghij kl", 4, {"abcd", "efgh", "ij", "kl"}},
      {"  spaced   out  ", 20, {"spaced out"}},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::WrapWords(c.text, c.width), c.lines) << c.text;
}

struct FaultFixture {
  kit::TestFace f;
  std::string before;
  FaultFixture() {
    f.kit.ClearScreen(0x17);
    f.kit.PrintScreen(1, 12, 0x1E, std::string(80, 'x'));
    before = f.Dump();
  }
  // The text of the box's lines between its side frames, blanks trimmed.
  std::vector<std::string> BoxText() const {
    // Rows of the box are found by the frame character in column 6, and the 68 columns after it
    // are read. Rows that are blank inside are skipped, so an index into the result counts lines
    // of text, not screen rows.
    std::vector<std::string> lines;
    for (int line = 1; line <= 25; ++line) {
      // 0xBA is the double vertical line of CP437. The cast matters: where char is signed the byte
      // would be negative and never equal 0xBA.
      if (static_cast<unsigned char>(f.TextAt(6, line, 1)[0]) != 0xBA) continue;
      std::string text = f.TextAt(7, line, 68);
      size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
      if (a != std::string::npos) lines.push_back(text.substr(a, b - a + 1));
    }
    return lines;
  }
};

TEST(FaultBox, KeysTypedBeforeItOpenedAreNotItsAnswer) {
  // An Enter typed ahead for the screen under the box is dropped with the
  // rest of what was waiting; the box waits for a key typed once it shows
  // and takes that one only.
  {
    FaultFixture t;
    t.f.input.TypeAhead("5\r");
    // The exception is the proof that the typed-ahead Enter was dropped: had it counted as the
    // answer, the call would have returned.
    EXPECT_THROW(kit::ShowFaultBox(t.f.kit, "PROBLEM", "The file could not be written."), kit::ScriptExhausted);
  }
  FaultFixture t;
  t.f.input.TypeAhead("5\r").Key(keys::Enter).Type("xy");
  kit::ShowFaultBox(t.f.kit, "PROBLEM", "The file could not be written.");
  EXPECT_EQ(t.f.Dump(), t.before);
  // Only the Enter queued by Key was taken; x and y stay for whoever reads next.
  EXPECT_EQ(t.f.input.Remaining(), 2u);
  EXPECT_EQ(t.f.kit.WaitKey(), 'x');
}

TEST(FaultBox, WrapsWholeWordsKeepsTheEndAndRestoresTheScreen) {
  FaultFixture t;
  const std::string path = "/home/somebody/a/rather/long/folder/name/for/the/data/lotto/FIVE69PB.HIS";
  t.f.input.Key('x');
  t.f.input.Key(keys::Enter);
  kit::ShowFaultBox(t.f.kit, " SYNAPTOR HISTORY NOT PRINTED ",
                    "The scan history file could not be read because it is damaged at line 7:", path);
  EXPECT_EQ(t.f.Dump(), t.before) << "the screen under the box came back";
  EXPECT_EQ(t.f.input.Remaining(), 0u) << "a stray key did not close it; Enter did";
  EXPECT_EQ(t.f.display.beeps, 1);

  // Seen while it waits.
  t.f.input.Key('x');
  // With only a stray x in the script the box runs out of input while still open, so the exception
  // leaves it on the screen for BoxText to read.
  try {
    kit::ShowFaultBox(t.f.kit, " SYNAPTOR HISTORY NOT PRINTED ",
                      "The scan history file could not be read because it is damaged at line 7:", path);
    FAIL() << "the box waits for Enter";
  } catch (const kit::ScriptExhausted&) {
  }
  // The first line is 64 characters and " line" would make it 69, over the 68 between the frames.
  // The path has 72, so it breaks after its last separator that fits, at 60, and the file name
  // goes on the next line.
  std::vector<std::string> expected = {"The scan history file could not be read because it is damaged at",
                                       "line 7:", "/home/somebody/a/rather/long/folder/name/for/the/data/lotto/",
                                       "FIVE69PB.HIS", "Press Enter to continue"};
  EXPECT_EQ(t.BoxText(), expected) << t.f.Dump();
  EXPECT_NE(t.f.Dump().find(" SYNAPTOR HISTORY NOT PRINTED "), std::string::npos);
}

TEST(FaultBox, AMessageTooLongForTheScreenStillShowsItsEnd) {
  FaultFixture t;
  std::string message;
  for (int i = 1; i <= 60; ++i) message += "word" + std::to_string(i) + " filling the box up ";
  message += "THE END.";
  try {
    kit::ShowFaultBox(t.f.kit, "FAULT", message);
  } catch (const kit::ScriptExhausted&) {
  }
  std::vector<std::string> lines = t.BoxText();
  // Twenty lines: nine from the start of the message (0 to 8), "..." at 9, nine from its end (10
  // to 18), and one more after them at 19. The middle is what gives way, so the closing words
  // survive.
  ASSERT_EQ(lines.size(), 20u) << t.f.Dump();
  EXPECT_EQ(lines[0].substr(0, 5), "word1");
  EXPECT_EQ(lines[9], "...") << t.f.Dump();
  EXPECT_EQ(lines[17].substr(lines[17].size() - 3), "THE");
  EXPECT_EQ(lines[18], "END.") << t.f.Dump();
  EXPECT_EQ(t.f.TextAt(1, 25, 80).find("Press"), std::string::npos) << "the box stays on the screen";
}

TEST(FaultBox, ShownInsideADialogItGivesTheDialogBackAsItWas) {
  kit::TestFace f;
  kit::SaveBuffer save;
  f.kit.OpenWindow(10, 3, 40, 8, 53, 0x71, "", save, kit::WindowNumber{1});
  f.kit.MouseReset();
  f.kit.MouseShow();
  f.kit.MouseLimitX(0, 640);
  f.kit.MouseLimitY(40, 40);
  // Second starts as the current button, not the first, so item 2 for the Enter below shows that
  // the focus was restored and not merely reset.
  f.kit.BeginControls(kit::WindowNumber{1}, 2, 2);
  f.kit.DefineButton(1, 1, 1, 0, 0x71, 0, "First", 0x71);
  f.kit.DefineButton(2, 10, 1, 0, 0x71, 0, "Second", 0x71);

  // The box's one button takes a click; the caller's limits do not apply to it.
  f.input.Click(40, 13);
  kit::ShowFaultBox(f.kit, "FAULT", "Something went wrong.");

  // Queued only after the box has closed, so both are answered by the dialog's own buttons: Enter
  // by the current one, the click by First.
  f.input.Key(keys::Enter).Click(12, 5);
  kit::PollResult r = f.kit.PollEvent();
  EXPECT_EQ(r.flag, 1);
  EXPECT_EQ(r.item, 2) << "the caller's current button is still current";
  r = f.kit.PollEvent();
  EXPECT_EQ(r.flag, 1) << "the caller's mouse limits are back";
  EXPECT_EQ(r.item, 1);
}

struct ChoiceFixture {
  kit::TestFace f;
  kit::SaveBuffer save;
  std::vector<kit::ChoiceButton> buttons = {
      {2, 13, "Accept", 0x17, 0x17, 1, 0},
      {13, 13, "Redo", 0x17, 0x17, 1, 0},
      {22, 13, " Cancel ", 0x17, 0x17, 1, 0},
  };
  ChoiceFixture() {
    f.kit.OpenWindow(23, 4, 57, 23, 53, 0x34, "", save, kit::WindowNumber{1});
    f.kit.BindNavigationKey(1, keys::Left);
    f.kit.BindNavigationKey(2, keys::Right);
  }
  // Button 1 starts current, so Right, Right, Enter ends on button 3. Unless a test passes an
  // answer for Esc, Esc is ignored.
  int Run(int escAnswer = kit::kEscDoesNothing) { return kit::LetteredChoice(f.kit, kit::WindowNumber{1}, buttons, 1, escAnswer); }
};

TEST(LetteredChoice, LettersInEitherCaseEnterAndClicksChoose) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    int answer;
  };
  const Case cases[] = {
      {"Enter on the current button", {keys::Enter}, 1},
      {"a moved highlight", {keys::Right, keys::Right, keys::Enter}, 3},
      {"a lower-case letter", {'r'}, 2},
      {"an upper-case letter", {'C'}, 3},
      {"the letter after a blank", {'c'}, 3},
      {"other keys do nothing", {'x', keys::Esc, 'a'}, 1},
  };
  for (const Case& c : cases) {
    ChoiceFixture t;
    for (int key : c.keys) t.f.input.Key(key);
    EXPECT_EQ(t.Run(), c.answer) << c.name;
    // Nothing left over means that ignored keys were swallowed and that a letter answers by
    // itself, without an Enter.
    EXPECT_EQ(t.f.input.Remaining(), 0u) << c.name;
  }
  ChoiceFixture t;
  t.f.input.Key(keys::Esc);
  EXPECT_EQ(t.Run(3), 3) << "Esc gives the answer asked for";
  ChoiceFixture z;
  z.f.input.Key(keys::Esc);
  // An Esc answer of 0 must stay distinct from kEscDoesNothing, or the call would go on waiting
  // here.
  EXPECT_EQ(z.Run(0), 0) << "0 is an answer too";

  ChoiceFixture m;
  m.f.kit.MouseReset();
  m.f.kit.MouseShow();
  m.f.input.Click(37, 18);
  EXPECT_EQ(m.Run(), 2);
}

TEST(WaitForPick, AnEntryChosenByEnterOrClickEscOnlyWhereItLeaves) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    bool clickButtonFirst;
    bool escLeaves;
    int entry;
  };
  // Entry 0 stands for leaving by Esc. Where Esc may not leave, it is swallowed without moving the
  // highlight: Esc, Down, Enter gives entry 2.
  const Case cases[] = {
    {"Enter on the first entry", {keys::Enter}, false, true, 1},
    {"a moved highlight", {keys::Down, keys::Down, keys::Enter}, false, true, 3},
    {"other keys move nothing out", {'x', keys::Enter}, false, true, 1},
    {"Esc", {keys::Esc}, false, true, 0},
    {"Esc passed over", {keys::Esc, keys::Down, keys::Enter}, false, false, 2},
    {"the group's button passed over", {}, true, true, 4},
  };
  for (const Case& c : cases) {
    kit::TestFace f;
    kit::SaveBuffer save;
    f.kit.OpenWindow(10, 3, 40, 12, 53, 0x71, "", save, kit::WindowNumber{1});
    f.kit.MouseReset();
    f.kit.MouseShow();
    f.kit.BeginControls(kit::WindowNumber{1}, 2, 1);
    f.kit.PickList(1, 1, 0, 10, 5, 0, 5, {"ONE", "TWO", "THREE", "FOUR", "FIVE"}, 0x71, 0x17, 0x71, 1);
    f.kit.DefineButton(2, 15, 6, 0, 0x71, 0, "Button", 0x17);
    // The window's interior starts at screen column 11, line 4.
    if (c.clickButtonFirst) f.input.Click(27, 10).Click(13, 7);
    for (int key : c.keys) f.input.Key(key);
    EXPECT_EQ(kit::WaitForPick(f.kit, 1, 5, c.escLeaves), c.entry) << c.name;
    // It returns on the press of a click; the release stays queued.
    EXPECT_EQ(f.input.Remaining(), c.clickButtonFirst ? 1u : 0u) << c.name;
  }
}

TEST(WaitForField, ArrowsMoveWithinTheFormAndTheCompletedFieldComesBack) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    bool navigable;
    int field;
  };
  // The arrows stop at the ends: three Downs from field 1 rest on 3, and Up then gives 2, which a
  // wrap round to field 1 would not. Field 0 stands for Esc.
  const Case cases[] = {
      {"Enter on the first field", {keys::Enter}, true, 1},
      {"Down twice", {keys::Down, keys::Down, keys::Enter}, true, 3},
      {"not above the first", {keys::Up, keys::Enter}, true, 1},
      {"not below the last", {keys::Down, keys::Down, keys::Down, keys::Up, keys::Enter}, true, 2},
      {"a field typed full", {keys::Down, '4', '2'}, true, 2},
      {"Esc", {keys::Down, keys::Esc}, true, 0},
      {"arrows and Esc passed over", {keys::Esc, keys::Down, keys::Enter}, false, 1},
  };
  for (const Case& c : cases) {
    kit::TestFace f;
    kit::SaveBuffer save;
    // The form is given the addresses of these strings, so they must outlive the wait. Each is two
    // characters long, so 4 and 2 fill field B, which then completes without Enter because of
    // kFieldExitWhenFull.
    std::string a(2, ' '), b(2, ' '), d(2, ' ');
    f.kit.OpenWindow(10, 3, 40, 12, 53, 0x71, "", save, kit::WindowNumber{1});
    f.kit.BeginControls(kit::WindowNumber{1}, 3, 1);
    f.kit.DefineField(1, 1, 1, "A:", 0x71, 0, "0123456789", &a);
    f.kit.DefineField(2, 1, 3, "B:", 0x71, kit::kFieldExitWhenFull, "0123456789", &b);
    f.kit.DefineField(3, 1, 5, "C:", 0x71, 0, "0123456789", &d);
    for (int key : c.keys) f.input.Key(key);
    EXPECT_EQ(kit::WaitForField(f.kit, 3, c.navigable), c.field) << c.name;
    EXPECT_EQ(f.input.Remaining(), 0u) << c.name;
  }
}

TEST(AskYesNo, YesNoEscAndTheButtonThatStartsCurrent) {
  struct Case {
    std::vector<int> keys;
    bool yesFirst;
    bool answer;
  };
  // Letters answer whichever button is current, and Esc means No even when Yes is. Enter takes the
  // current button, so yesFirst alone decides between the two plain Enter cases.
  const Case cases[] = {
      {{'y'}, false, true},  {{'N'}, true, false},          {{keys::Esc}, true, false},
      {{keys::Enter}, false, false}, {{keys::Enter}, true, true}, {{keys::Left, keys::Enter}, false, true},
  };
  for (const Case& c : cases) {
    kit::TestFace f;
    f.kit.ClearScreen(0x17);
    const std::string before = f.Dump();
    for (int key : c.keys) f.input.Key(key);
    EXPECT_EQ(kit::AskYesNo(f.kit, "REPLACE", "Replace the file?", c.yesFirst), c.answer);
    EXPECT_EQ(f.Dump(), before);
  }
}

}  // namespace
