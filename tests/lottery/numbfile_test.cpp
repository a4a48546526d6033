/*
 * Drives the numbfile program from start to end with scripted keys and clicks in a temporary
 * directory, covering its two jobs: command word 1 builds a new lottery file and 2 deletes one. A
 * test makes a fixture, writes the files it needs, queues the input, calls RunNumbfile and then
 * looks at the exit code, the files left, the beeps and the program started. Where a screen has to
 * be read as it stood, the script is left short on purpose: the program asks for one key more,
 * kit::ScriptExhausted is thrown, and the dump shows the question still waiting. Input therefore
 * has to be queued before the run, and each further scenario gets a fixture of its own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kits/sound_clip/audio_output.h"
#include "lottery/common/handover.h"
#include "lottery/common/new_lottery_rules.h"
#include "lottery/numbfile/numbfile_app.h"
#include "tests/support/button_looks.h"
#include "tests/support/screen_fixture.h"

namespace {

namespace keys = kit::keys;
namespace fs = std::filesystem;
using lottery::NumbfileExit;

// A fresh program with its own directory, screen and recorders; the command word given to the
// constructor picks the job. Tests may still change app.handover, dos or the display afterwards,
// as long as they do so before RunNumbfile.
struct NumbfileFixture : testsupport::ScreenFixture {
  explicit NumbfileFixture(int commandWord) {
    app.handover.inDataDirectory = 1;
    // Colour is the starting point, since the tests compare exact attributes such as 0x71 in the
    // question window.
    app.handover.monochrome = 0;
    app.handover.commandWord = static_cast<std::int16_t>(commandWord);
  }
  // Declared ahead of app because members are initialized in this order and app's initializer
  // names audio.
  sound::RecordingOutput audio;
  lottery::NumbfileApp app{{face.kit, dos, printer, audio}, {}, {}};

  // Counts from the making of the fixture, so a case can state the total its refused input adds up
  // to.
  int Beeps() const { return face.display.beeps; }
  // The names in the working directory, sorted.
  std::vector<std::string> Files() const {
    // A directory iterator gives names in no set order, so they are sorted to be compared with a
    // fixed list. Directories are listed too, which lets tests see that DIR.LOT is still there.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// A new lottery file as the builder lays it out.
std::string NewFileBytes(const std::string& ticket, const std::string& draw, const std::string& highest,
                         int highestNumber, int zerosPerLine) {
  // The three header fields come ready padded, such as " 5" or "6P", because the blank is part of
  // the bytes compared. For (" 5", "6P", " 49", 49, 6) the result is one header line, 49 lines of
  // 0 and 104 drawing lines, 154 lines in all, each ended by CR LF.
  std::string out = "\"" + ticket + "\",\"" + draw + "\",\"" + highest + "\"\r\n";
  for (int i = 0; i < highestNumber; ++i) out += "0\r\n";
  // A drawing line is a quoted blank followed by one zero for each number drawn: with five it
  // reads " ",0,0,0,0,0. A power ball draw of 6P has six zeros like any draw of six.
  std::string line = "\" \"";
  for (int j = 0; j < zerosPerLine; ++j) line += ",0";
  for (int k = 0; k < 104; ++k) out += line + "\r\n";
  return out;
}

// Types each answer and ends it with Enter; "\x1b" alone is Esc. The power
// ball question ends on its answer alone: "~Y" types Y without the Enter.
void Answer(NumbfileFixture& f, const std::vector<std::string>& answers) {
  // Only queues the input; nothing is read until RunNumbfile runs. An empty answer falls through
  // both tests below and becomes Enter alone, which is how the cases leave a question blank.
  for (const std::string& a : answers) {
    if (a == "\x1b") {
      f.input().Key(keys::Esc);
      continue;
    }
    if (!a.empty() && a[0] == '~') {
      f.input().Type(a.substr(1));
      continue;
    }
    f.input().Type(a).Key(keys::Enter);
  }
}

void MakeLotteryFiles(const NumbfileFixture& f, int count) {
  for (int i = 0; i < count; ++i) {
    // Two digits keep the order by name the same as the order by number, L00 to L59, so a test can
    // tell which file stands at a given place in the list.
    char name[16];
    std::snprintf(name, sizeof name, "L%02d.LOT", i);
    f.dir.Write(name, "x");
  }
}

// Question window at 41,12 framed: window row r is screen line 13 + r, and
// column c is screen column 42 + c. The help window at 4,12: column 5 + c.
constexpr int kQuestionColumn = 42;
constexpr int kHelpColumn = 5;
// Turns a window row into a screen line for both windows, as they start on the same line: Line(2),
// the file name's row, is 15.
int Line(int row) { return 13 + row; }

// Words on either side of the two jobs, 0, 3 and -1, must leave no trace: no program started, a
// blank top line and not even one show of the display.
TEST(Numbfile, StartedWithoutAJobEndsAtOnceWithoutDrawing) {
  for (int word : {0, 3, -1}) {
    NumbfileFixture f(word);
    EXPECT_EQ(lottery::RunNumbfile(f.app), NumbfileExit::NothingToDo);
    EXPECT_TRUE(f.dos.starts.empty());
    EXPECT_EQ(f.TextAt(1, 1, 80), std::string(80, ' '));
    EXPECT_EQ(f.face.display.shows, 0);
  }
}

TEST(Numbfile, StartsTheAnalyserWithTheBlockItCameWith) {
  NumbfileFixture f(1);
  f.app.handover.mousePresent = -1;
  f.app.handover.monochrome = 1;
  // Copied before the run, so that a change made to the block on the way would show in the
  // comparison. Mouse and monochrome are set away from the fixture's values, so a block rebuilt
  // from defaults would not pass.
  const lottery::HandoverBlock before = f.app.handover;
  Answer(f, {"PICK6", "7", "6", "47", "Y"});
  EXPECT_EQ(lottery::RunNumbfile(f.app), NumbfileExit::StartedNumbix);
  ASSERT_EQ(f.dos.starts.size(), 1u);
  EXPECT_EQ(f.dos.starts[0].name, "numbix");
  EXPECT_EQ(lottery::DeserializeHandover(f.dos.starts[0].block), before);
}

// The failed start is looked at twice. The first script ends at the message box so that its text
// can be read; the second adds the Enter that closes it, and the run then ends with StartFailed.
TEST(Numbfile, AnAnalyserThatCannotStartIsReported) {
  NumbfileFixture f(2);
  f.dos.startFails = true;
  f.input().Key(keys::Esc);  // leave the (empty) deletion list
  EXPECT_THROW(lottery::RunNumbfile(f.app), kit::ScriptExhausted);
  EXPECT_NE(f.Dump().find("PROGRAM NOT AVAILABLE"), std::string::npos);
  EXPECT_NE(f.Dump().find("is not installed"), std::string::npos);

  NumbfileFixture g(2);
  g.dos.startFails = true;
  g.input().Keys({keys::Esc, keys::Enter});
  EXPECT_EQ(lottery::RunNumbfile(g.app), NumbfileExit::StartFailed);
}

TEST(BuildLotteryFile, ShowsTitleQuestionsAndTheHelpOfEachField) {
  NumbfileFixture f(1);
  // Stop at the name, then at the draw count, reading the screen each time.
  EXPECT_THROW(lottery::RunNumbfile(f.app), kit::ScriptExhausted);
  EXPECT_NE(f.Dump().find("LOTTERY FILE BUILDING MODE"), std::string::npos);
  EXPECT_EQ(f.TextAt(kQuestionColumn + 1, Line(2), 25), "          NEW FILE NAME?:");
  EXPECT_EQ(f.TextAt(kQuestionColumn + 1, Line(3), 25), "  DRAW HOW MANY NUMBERS?:");
  EXPECT_EQ(f.TextAt(kQuestionColumn + 1, Line(4), 25), "DO YOU PICK, 5, 6, OR 7?:");
  EXPECT_EQ(f.TextAt(kQuestionColumn + 1, Line(5), 25), " HIGHEST LOTTERY NUMBER?:");
  EXPECT_EQ(f.face.AttrAt(kQuestionColumn + 1, Line(2)), 0x71);
  EXPECT_NE(f.TextAt(kQuestionColumn, Line(7), 34).find("Esc: the question before"), std::string::npos);
  EXPECT_EQ(f.TextAt(kHelpColumn + 1, Line(1), 29), "Please enter your new lottery");
  EXPECT_EQ(f.TextAt(kHelpColumn + 1, Line(6), 28), "could be entered as FLORIDA5");
  // The name is edited at column 26 in the question window's new attribute.
  EXPECT_EQ(f.face.AttrAt(kQuestionColumn + 26, Line(2)), 0x70);

  // One answer further: the help window has moved on to the draw count while the accepted name
  // stays in its field, filled with blanks to eight places.
  NumbfileFixture g(1);
  Answer(g, {"ABC"});
  EXPECT_THROW(lottery::RunNumbfile(g.app), kit::ScriptExhausted);
  EXPECT_EQ(g.TextAt(kHelpColumn + 1, Line(1), 30), "How many numbers does your    ");
  // How a power-ball lottery is made, said where its draw count is asked.
  EXPECT_EQ(g.TextAt(kHelpColumn + 1, Line(4), 30), "A power-ball lottery draws 5  ");
  EXPECT_EQ(g.TextAt(kHelpColumn + 1, Line(6), 30), "machine: enter 6, answer Y.   ");
  EXPECT_EQ(g.TextAt(kQuestionColumn + 26, Line(2), 8), "ABC     ");
}

TEST(BuildLotteryFile, WritesTheNewFileByteForByte) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    const char* file;
    std::string bytes;
    // The total over the whole run. In the FIVE case 4 and 12 are each refused with one beep and
    // the later answers pass, which makes 2.
    int beeps;
  };
  // Answers go in the order name, draw count, pick count, highest number, confirmation. A draw
  // count of 6 puts the power ball question after it, so those cases carry one answer more;
  // leaving it out would shift all that follow by one question.
  const Case cases[] = {
      {"lower case name, seven drawn", {"florida5", "7", "6", "47", "y"}, "FLORIDA5.LOT",
       NewFileBytes(" 6", " 7", " 47", 47, 7), 0},
      {"a blank ends the name; power ball lottery", {"PICK 6", "6", "~Y", "5", "49", "Y"}, "PICK.LOT",
       NewFileBytes(" 5", "6P", " 49", 49, 6), 0},
      {"six drawn without a power ball", {"SIX", "6", "~n", "6", "40", "Y"}, "SIX.LOT",
       NewFileBytes(" 6", " 6", " 40", 40, 6), 0},
      {"Enter alone at the power ball question", {"E", "6", "", "6", "40", "Y"}, "E.LOT",
       NewFileBytes(" 6", " 6", " 40", 40, 6), 0},
      {"the largest shape", {"BIG", "11", "7", "99", "Y"}, "BIG.LOT", NewFileBytes(" 7", " 11", " 99", 99, 11),
       0},
      {"draw counts 4 and 12 refused, 5 taken", {"FIVE", "4", "12", "5", "5", "39", "Y"}, "FIVE.LOT",
       NewFileBytes(" 5", " 5", " 39", 39, 5), 2},
      {"pick 7 above draw 6 refused", {"P6", "6", "~N", "7", "6", "49", "Y"}, "P6.LOT",
       NewFileBytes(" 6", " 6", " 49", 49, 6), 1},
      {"highest 0 and a blank confirmation refused", {"H", "5", "5", "0", "36", "", "Y"}, "H.LOT",
       NewFileBytes(" 5", " 5", " 36", 36, 5), 2},
      {"highest numbers below the smallest wheel of 12 refused", {"N7", "7", "6", "-3", "6", "11", "12", "Y"},
       "N7.LOT", NewFileBytes(" 6", " 7", " 12", 12, 7), 3},
      // The x is refused, and so are ".6" beyond the field's two places.
      {"leading value of a number field", {"V", "5x", "5", " 3.6", "12", "Y"}, "V.LOT",
       NewFileBytes(" 5", " 5", " 12", 12, 5), 3},
      {"power ball Y, then N and draw 7", {"X", "6", "~Y", "5", "49", "N", "X2", "7", "6", "47", "Y"}, "X2.LOT",
       NewFileBytes(" 6", " 7", " 47", 47, 7), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NumbfileFixture f(1);
    Answer(f, c.answers);
    EXPECT_EQ(lottery::RunNumbfile(f.app), NumbfileExit::StartedNumbix);
    // Comparing the whole directory also shows that nothing else was written: after X is turned
    // down with N, X2.LOT must be the sole file.
    EXPECT_EQ(f.Files(), std::vector<std::string>{c.file});
    EXPECT_EQ(f.dir.Read(c.file), c.bytes);
    EXPECT_EQ(f.Beeps(), c.beeps);
  }
}

TEST(BuildLotteryFile, SixDrawnBringsThePowerBallQuestionWhoseEscGoesBackToTheDrawCount) {
  NumbfileFixture f(1);
  Answer(f, {"PB", "6"});
  EXPECT_THROW(lottery::RunNumbfile(f.app), kit::ScriptExhausted);
  EXPECT_NE(f.Dump().find("TWO MACHINE SPECIAL WINDOW"), std::string::npos);
  EXPECT_NE(f.Dump().find("A POWERBALL TYPE LOTTERY(Y/N)?"), std::string::npos);
  EXPECT_EQ(f.TextAt(kHelpColumn + 1, Line(1), 30), "Some six number lotteries use ");
  EXPECT_TRUE(f.Files().empty());

  // Esc: the box goes and the draw count is asked again.
  NumbfileFixture e(1);
  Answer(e, {"PB", "6"});
  e.input().Key(keys::Esc);
  EXPECT_THROW(lottery::RunNumbfile(e.app), kit::ScriptExhausted);
  EXPECT_EQ(e.Dump().find("TWO MACHINE SPECIAL WINDOW"), std::string::npos);
  EXPECT_EQ(e.TextAt(kHelpColumn + 1, Line(1), 30), "How many numbers does your    ");
  // After Esc the draw count can be answered differently. With 7 the power ball question does not
  // come up, so the pick count follows directly, and the file must show no trace of the earlier 6.
  NumbfileFixture b(1);
  Answer(b, {"PB", "6"});
  b.input().Key(keys::Esc);
  Answer(b, {"7", "6", "47", "Y"});
  EXPECT_EQ(lottery::RunNumbfile(b.app), NumbfileExit::StartedNumbix);
  EXPECT_EQ(b.dir.Read("PB.LOT"), NewFileBytes(" 6", " 7", " 47", 47, 7));

  // Y: the draw count's field says 6P, as the file will.
  NumbfileFixture p(1);
  // Stops right after the power ball answer, when the field already holds the text that goes into
  // the file's header.
  Answer(p, {"PB", "6"});
  p.input().Type("y");
  EXPECT_THROW(lottery::RunNumbfile(p.app), kit::ScriptExhausted);
  EXPECT_EQ(p.TextAt(kQuestionColumn + 26, Line(3), 2), "6P");

  // The answer ends the question by itself and the box goes away.
  NumbfileFixture g(1);
  Answer(g, {"PB", "6"});
  g.input().Type("y");
  EXPECT_THROW(lottery::RunNumbfile(g.app), kit::ScriptExhausted);
  EXPECT_EQ(g.Dump().find("TWO MACHINE SPECIAL WINDOW"), std::string::npos);
  EXPECT_EQ(g.TextAt(kHelpColumn + 1, Line(1), 30), "When you purchase your lottery");
}

TEST(BuildLotteryFile, EscGoesBackAQuestionAndWritesNothing) {
  // Each Esc goes back one question; on the name it leaves.
  struct Case {
    std::vector<std::string> answers;
    // One Esc for each question answered and one more to leave from the name: after ESC, 7 and 6
    // the highest number is being asked, and it takes 4.
    int escapes;
  } cases[] = {
      {{}, 1},
      {{"ESC"}, 2},
      {{"ESC", "7"}, 3},
      {{"ESC", "7", "6"}, 4},
      {{"ESC", "7", "6", "47"}, 5},
      {{"ESC", "7", "6", "47", "N"}, 1},  // N starts again at the name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.size());
    NumbfileFixture f(1);
    Answer(f, c.answers);
    for (int i = 0; i < c.escapes; ++i) f.input().Key(keys::Esc);
    EXPECT_EQ(lottery::RunNumbfile(f.app), NumbfileExit::StartedNumbix);
    // With no key left over, the run did not end before the last Esc; with too few, it would have
    // thrown instead of returning.
    EXPECT_EQ(f.input().Remaining(), 0u);
    EXPECT_TRUE(f.Files().empty());
    EXPECT_EQ(f.dos.starts.size(), 1u);
  }
  // Back from the pick count to the draw count, answered anew.
  NumbfileFixture g(1);
  // Esc at the pick count returns to the draw count. The first 5 after it replaces the 7 and the
  // second is the pick count, as the header and the five zeros per line confirm.
  Answer(g, {"ESC", "7", "\x1b", "5", "5", "39", "Y"});
  EXPECT_EQ(lottery::RunNumbfile(g.app), NumbfileExit::StartedNumbix);
  EXPECT_EQ(g.dir.Read("ESC.LOT"), NewFileBytes(" 5", " 5", " 39", 39, 5));
}

TEST(BuildLotteryFile, ATakenOrUnusableNameIsAskedAgain) {
  constexpr const char* kNone = "";
  constexpr const char* kTaken = "FILE ALREADY EXISTS";
  constexpr const char* kUnusable = "NOT A USABLE NAME";
  constexpr const char* kDot = "NO DOT IN THE NAME";
  struct Case {
    const char* typed;
    const char* message;  // what the message row says, if anything
  };
  // Each name is refused with one beep, with or without a message. An empty name gets none, and
  // neither does " LEAD", where the leading blank ends the name before it has a letter.
  const Case cases[] = {
      {"", kNone},          {" LEAD", kNone},     {".", kDot},          {"..", kDot},
      {"A.B", kDot},        {"A/B", kUnusable},   {"A\\B", kUnusable}, {"A:B", kUnusable},
      {"A*", kUnusable},    {"A?", kUnusable},    {"A\"B", kUnusable},  {"A<B", kUnusable},
      {"A>B", kUnusable},   {"A|B", kUnusable},   {"OLD", kTaken},      {"old", kTaken},
      {"DIR", kTaken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    NumbfileFixture f(1);
    f.dir.Write("old.lot", "x");  // matched without regard to case
    // A directory takes up a name just as a file does, so DIR must be refused as already existing.
    fs::create_directory(f.dir.Path() / "DIR.LOT");
    Answer(f, {c.typed, "NEW", "5", "5", "30", "Y"});
    EXPECT_EQ(lottery::RunNumbfile(f.app), NumbfileExit::StartedNumbix);
    EXPECT_EQ(f.Beeps(), 1);
    EXPECT_EQ(f.Files(), (std::vector<std::string>{"DIR.LOT", "NEW.LOT", "old.lot"}));
    EXPECT_EQ(f.dir.Read("old.lot"), "x");
    // Exactly the expected message may be on the screen, and for kNone none of the three. The
    // check compares pointers, which works because the table uses these same constants; a message
    // written out in the table as its own literal might not compare equal.
    for (const char* message : {kTaken, kUnusable, kDot})
      EXPECT_EQ(f.Dump().find(message) != std::string::npos, message == c.message) << message;
  }
}

TEST(BuildLotteryFile, AHighestNumberBelowTheSmallestWheelIsRefusedWithAWord) {
  NumbfileFixture f(1);
  // 11 is one below the limit, and the script stops there, so the message is read while the
  // highest number is still being asked.
  Answer(f, {"SMALL", "5", "5", "11"});
  EXPECT_THROW(lottery::RunNumbfile(f.app), kit::ScriptExhausted);
  EXPECT_NE(f.Dump().find("AT LEAST 12 NUMBERS"), std::string::npos) << f.Dump();
  EXPECT_EQ(f.Beeps(), 1);
  EXPECT_TRUE(f.Files().empty());
}

TEST(BuildLotteryFile, FiftyLotteryFilesLeaveNoRoom) {
  struct Case {
    int files;
    bool directory;  // one more entry is a directory named like a lottery file
    bool full;
  };
  // The limit is tested from both sides: 49 files leave room for one more, 50 and 60 do not. The
  // last case has 49 files and a directory, which counts as the fiftieth entry.
  for (const Case c : {Case{49, false, false}, Case{50, false, true}, Case{60, false, true},
                       Case{49, true, true}}) {
    SCOPED_TRACE(c.files + (c.directory ? 1 : 0));
    NumbfileFixture f(1);
    MakeLotteryFiles(f, c.files);
    if (c.directory) fs::create_directory(f.dir.Path() / "ZZ.LOT");
    const size_t before = f.Files().size();
    // The same key serves both outcomes. When the list is full it dismisses the notice and the run
    // goes on to its end; when there is room it is merely the first letter of a name, and the
    // script runs out at that question.
    f.input().Key('q');
    if (c.full) {
      EXPECT_EQ(lottery::RunNumbfile(f.app), NumbfileExit::StartedNumbix);
      EXPECT_EQ(f.Files().size(), before);
      EXPECT_NE(f.Dump().find("SELECTIONS ARE FULL"), std::string::npos);
      // Box at 8,5 framed: row r is line 6 + r, column c is screen column 9 + c.
      EXPECT_EQ(f.TextAt(19, 7, 47), "YOU'LL NEED TO DELETE ONE LOTTERY TO MAKE ROOM.");
      EXPECT_EQ(f.TextAt(23, 8, 36), "Press any key to return to main menu");
      EXPECT_EQ(f.face.AttrAt(19, 7), 0x1E);
    } else {
      EXPECT_THROW(lottery::RunNumbfile(f.app), kit::ScriptExhausted);
      EXPECT_NE(f.Dump().find("NEW FILE NAME?:"), std::string::npos);
    }
  }
}

// The first two shapes are the smallest and largest allowed and give an empty text. The others
// each step outside one limit. The most a ticket may hold depends on the draw: 7 is fine with 11
// drawn but refused with 6.
TEST(NewLotteryRules, TheBuildersChecksInOnePlaceSayWhyAShapeIsRefused) {
  struct Case {
    int ticket, draw, highest;
    const char* fault;
  } cases[] = {
      {5, 5, 12, ""},
      {7, 11, 104, ""},
      {5, 4, 49, "a lottery draws 5 to 11 numbers, not 4"},
      {5, 12, 49, "a lottery draws 5 to 11 numbers, not 12"},
      {4, 6, 49, "a ticket holds 5 to 6 numbers when 6 are drawn, not 4"},
      {7, 6, 49, "a ticket holds 5 to 6 numbers when 6 are drawn, not 7"},
      {6, 6, 11, "the highest number is 12 to 104 (the smallest wheel holds 12 numbers), not 11"},
      {6, 6, 105, "the highest number is 12 to 104 (the smallest wheel holds 12 numbers), not 105"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(lottery::NewLotteryShapeFault(c.ticket, c.draw, c.highest), c.fault) << c.ticket << c.draw << c.highest;
}

// --- deletion -----------------------------------------------------------------

// The list box at 3,3 framed: entry n is on line 4 + n from column 6.
int ListLine(int entry) { return 4 + entry; }

TEST(DeleteLotteryFile, ListsTheFilesAndTheLastWarning) {
  NumbfileFixture f(2);
  f.dir.Write("PICK6.LOT", "x");
  f.dir.Write("LOTTO.LOT", "x");
  // Down moves from LOTTO to PICK6 and Enter chooses it. With no answer queued, the warning stays
  // up to be read.
  f.input().Key(keys::Down).Key(keys::Enter);
  EXPECT_THROW(lottery::RunNumbfile(f.app), kit::ScriptExhausted);
  EXPECT_NE(f.Dump().find("FILE DELETE WARNING"), std::string::npos);
  EXPECT_NE(f.Dump().find("This is your last chance to change your "), std::string::npos);
  EXPECT_NE(f.Dump().find(" Ok "), std::string::npos);
  EXPECT_NE(f.Dump().find(" Cancel "), std::string::npos);

  NumbfileFixture g(2);
  g.dir.Write("PICK6.LOT", "x");
  g.dir.Write("LOTTO.LOT", "x");
  // No input at all, so the list itself is what remains on the screen. PICK6 was written first,
  // yet LOTTO must be listed above it.
  EXPECT_THROW(lottery::RunNumbfile(g.app), kit::ScriptExhausted);
  EXPECT_EQ(g.TextAt(6, ListLine(1), 16), "  LOTTO         ");
  EXPECT_EQ(g.TextAt(6, ListLine(2), 16), "  PICK6         ");
  EXPECT_NE(g.TextAt(3, 3, 24).find("FILES"), std::string::npos);
  EXPECT_EQ(g.TextAt(33, 6, 37), "Select the data file that you wish to");
}

TEST(DeleteLotteryFile, DeletesOnlyWhenConfirmed) {
  struct Case {
    const char* what;
    std::vector<int> warningKeys;
    bool deleted;
  };
  const Case cases[] = {
      {"Enter at once: Cancel is current", {keys::Enter}, false},
      {"Esc", {keys::Esc}, false},
      {"C", {'C'}, false},
      {"c", {'c'}, false},
      {"other keys are passed over", {'x', keys::Down, 'c'}, false},
      {"O", {'O'}, true},
      {"o", {'o'}, true},
      {"Ok made current with Left", {keys::Left, keys::Enter}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NumbfileFixture f(2);
    f.dir.Write("AAA.LOT", "a");
    f.dir.Write("PICK6.LOT", "x");
    f.dir.Write("PICK6.HIS", "h");
    // Chooses PICK6, the second entry, in each case; what differs is how the warning is answered.
    // AAA.LOT is there to show that the neighbouring entry is left alone.
    f.input().Keys({keys::Down, keys::Enter});
    for (int key : c.warningKeys) f.input().Key(key);
    EXPECT_EQ(lottery::RunNumbfile(f.app), NumbfileExit::StartedNumbix);
    // Confirming takes the history file along with the lottery file; any refusal must leave both.
    const std::vector<std::string> left =
        c.deleted ? std::vector<std::string>{"AAA.LOT"}
                  : std::vector<std::string>{"AAA.LOT", "PICK6.HIS", "PICK6.LOT"};
    EXPECT_EQ(f.Files(), left);
    EXPECT_EQ(f.Beeps(), 0);
    EXPECT_EQ(f.dos.starts.size(), 1u);
  }
}

TEST(DeleteLotteryFile, ANameWithADotIsListedWholeAndOnlyItsFilesGo) {
  // Made by hand beside A.LOT: the entry A.B stands for A.B.LOT and A.B.HIS.
  NumbfileFixture f(2);
  for (const char* name : {"A.LOT", "A.HIS", "A.B.LOT", "A.B.HIS"}) f.dir.Write(name, name);
  EXPECT_THROW(lottery::RunNumbfile(f.app), kit::ScriptExhausted);
  // A.B is expected above A, as A.B.LOT sorts before A.LOT. The Enter in the second half, sent
  // without moving, therefore chooses A.B.
  EXPECT_EQ(f.TextAt(6, ListLine(1), 16), "  A.B           ");
  EXPECT_EQ(f.TextAt(6, ListLine(2), 16), "  A             ");

  NumbfileFixture g(2);
  for (const char* name : {"A.LOT", "A.HIS", "A.B.LOT", "A.B.HIS"}) g.dir.Write(name, name);
  g.input().Keys({keys::Enter, 'O'});
  EXPECT_EQ(lottery::RunNumbfile(g.app), NumbfileExit::StartedNumbix);
  EXPECT_EQ(g.Files(), (std::vector<std::string>{"A.HIS", "A.LOT"}));
}

TEST(DeleteLotteryFile, LongNamesAlikeAtTheStartAreListedApartAndEachDeletesItsOwnFile) {
  const char* const lotteries[] = {"CALIFORNIA_SUPERLOTTO5.LOT", "CALIFORNIA_SUPERLOTTO6.LOT"};
  NumbfileFixture f(2);
  for (const char* name : lotteries) f.dir.Write(name, name);
  // Down reaches the name ending in 6. The two names differ in their last character alone, so
  // deleting by a shortened name could hit the wrong file.
  f.input().Keys({keys::Down, keys::Enter, 'O'});
  EXPECT_EQ(lottery::RunNumbfile(f.app), NumbfileExit::StartedNumbix);
  EXPECT_EQ(f.Files(), std::vector<std::string>{"CALIFORNIA_SUPERLOTTO5.LOT"});

  NumbfileFixture g(2);
  for (const char* name : lotteries) g.dir.Write(name, name);
  EXPECT_THROW(lottery::RunNumbfile(g.app), kit::ScriptExhausted);
  // Fourteen places are left after the two blanks, so the name is shown as its first nine
  // characters, a tilde and its last four, keeping the 5 and 6 that tell the entries apart.
  EXPECT_EQ(g.TextAt(6, ListLine(1), 16), "  CALIFORNI~TTO5");
  EXPECT_EQ(g.TextAt(6, ListLine(2), 16), "  CALIFORNI~TTO6");
}

TEST(DeleteLotteryFile, WithoutAHistoryFileOnlyTheLotteryFileGoes) {
  NumbfileFixture f(2);
  f.dir.Write("pick6.lot", "x");  // found and deleted without regard to case
  f.dir.Write("OTHER.HIS", "h");
  f.input().Keys({keys::Enter, 'O'});
  EXPECT_EQ(lottery::RunNumbfile(f.app), NumbfileExit::StartedNumbix);
  EXPECT_EQ(f.Files(), std::vector<std::string>{"OTHER.HIS"});
  // A history file that is not there is no error and gives no notice; one belonging to another
  // lottery stays.
  EXPECT_EQ(f.Beeps(), 0);
}

TEST(DeleteLotteryFile, AListedDirectoryIsNotDeleted) {
  NumbfileFixture f(2);
  fs::create_directory(f.dir.Path() / "PICK6.LOT");
  f.dir.Write("PICK6.HIS", "h");
  f.input().Keys({keys::Enter, 'O'});
  // The notice waits for its Enter: stop there to read it.
  EXPECT_THROW(lottery::RunNumbfile(f.app), kit::ScriptExhausted);
  EXPECT_NE(f.Dump().find("File does not exist "), std::string::npos);
  EXPECT_TRUE(fs::is_directory(f.dir.Path() / "PICK6.LOT"));
  // The history file stays as well: when the lottery file cannot be deleted, nothing that goes
  // with it is.
  EXPECT_TRUE(f.dir.Exists("PICK6.HIS"));
  EXPECT_EQ(f.Beeps(), 1);
  EXPECT_TRUE(f.audio.played.empty());

  NumbfileFixture g(2);
  fs::create_directory(g.dir.Path() / "PICK6.LOT");
  // The second Enter closes the notice, after which the run ends as usual by starting numbix.
  g.input().Keys({keys::Enter, 'O', keys::Enter});
  EXPECT_EQ(lottery::RunNumbfile(g.app), NumbfileExit::StartedNumbix);
  EXPECT_TRUE(fs::is_directory(g.dir.Path() / "PICK6.LOT"));
}

TEST(DeleteLotteryFile, SixtyFilesListFiftyAndEscLeavesTheList) {
  NumbfileFixture f(2);
  MakeLotteryFiles(f, 60);
  // The list stops at fifty entries, L00 to L49. End goes to the last and Down must stay there:
  // wrapping round would delete L00, and going on would reach L50.
  f.input().Keys({keys::End, keys::Down, keys::Enter, 'O'});
  EXPECT_EQ(lottery::RunNumbfile(f.app), NumbfileExit::StartedNumbix);
  EXPECT_FALSE(f.dir.Exists("L49.LOT"));
  EXPECT_EQ(f.Files().size(), 59u);

  NumbfileFixture g(2);
  MakeLotteryFiles(g, 3);
  g.input().Key(keys::Esc);
  EXPECT_EQ(lottery::RunNumbfile(g.app), NumbfileExit::StartedNumbix);
  EXPECT_EQ(g.Files().size(), 3u);
}

TEST(DeleteLotteryFile, AClickOnAnEntryChoosesItWhenAMouseIsThere) {
  NumbfileFixture f(2);
  f.app.handover.mousePresent = -1;
  f.dir.Write("AAA.LOT", "a");
  f.dir.Write("BBB.LOT", "b");
  // The click both selects and chooses the entry, so no Enter is needed before the O that answers
  // the warning.
  f.input().Click(8, ListLine(2)).Key('O');
  EXPECT_EQ(lottery::RunNumbfile(f.app), NumbfileExit::StartedNumbix);
  EXPECT_EQ(f.Files(), std::vector<std::string>{"AAA.LOT"});
}

TEST(DeleteLotteryFile, TheCurrentButtonOfTheWarningIsTheOneThatStandsOut) {
  // Buttons are numbered from 1 in this order, so current 2 is Cancel, where the warning opens,
  // and 1 is Ok, reached with one Tab.
  const std::vector<testsupport::ShownButton> buttons = {{21, " Ok "}, {21, " Cancel "}};
  for (kit::ColourDepth depth : testsupport::kEveryDepth)
    for (int current : {2, 1}) {
      NumbfileFixture f(2);
      // Set before the run, since the screen to be judged is drawn during it.
      f.face.display.depth = depth;
      f.dir.Write("PICK6.LOT", "x");
      f.input().Key(keys::Enter);
      if (current == 1) f.input().Key(keys::Tab);
      EXPECT_THROW(lottery::RunNumbfile(f.app), kit::ScriptExhausted);
      EXPECT_TRUE(testsupport::CurrentButtonStandsOut(f.face, buttons, current, 0x74)) << static_cast<int>(depth);
    }
}

}  // namespace
