// The file converter through its screens: the file list with what each
// file is, converting an older file, importing drawings with a preview,
// a new lottery through the builder's questions, and the hand-back.
#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <string>

#include "kits/dos/file_change.h"
#include "kits/dos/folder_lock.h"
#include "kits/dos/printer.h"
#include "kits/sound_clip/audio_output.h"
#include "kits/test_face/test_face.h"
#include "lottery/common/drawing_import.h"
#include "lottery/remaker/command_line.h"
#include "lottery/remaker/remaker_app.h"
#include "tests/support/button_looks.h"
#include "tests/support/fake_dos.h"
#include "tests/support/temp_dir.h"

namespace lottery {
namespace {

namespace keys = kit::keys;
namespace fs = std::filesystem;

// The data folder is DIR/lotto, the working directory; results files may
// also lie in DIR/import.
struct RemakerFixture {
  // The working directory moves into the data folder, so the program finds its .LOT files by bare
  // name and the second folder as ../import. Both folders must exist before that.
  explicit RemakerFixture(bool startedAlone = false) {
    fs::create_directories(dir.Path() / "lotto");
    fs::create_directories(dir.Path() / "import");
    fs::current_path(dir.Path() / "lotto");
    app.handover = {1, 0, 0, 1};
    app.startedAlone = startedAlone;
  }
  testsupport::TempDir dir;
  kit::TestFace face;
  testsupport::FakeDos dos;
  ::dos::MemoryPrinter printer;
  sound::RecordingOutput audio;
  RemakerApp app{{{face.kit, dos, printer, audio}, {}, {}}, false, {}};

  kit::ScriptedInput& input() { return face.input; }
  bool Shows(const std::string& text) const { return face.Dump().find(text) != std::string::npos; }
  // Names are taken relative to the data folder. Files for the import folder go through dir.Write
  // instead.
  void Write(const std::string& name, const std::string& bytes) const { dir.Write("lotto/" + name, bytes); }
  std::string Read(const std::string& name) const { return dir.Read("lotto/" + name); }
};

// Five numbers of 1..39 and a power ball, tickets of six; drawings newest
// first as "MM/DD/YY n1 .. n5 pb".
std::string PowerBallFile(const std::vector<std::pair<std::string, std::vector<int>>>& drawings, bool counts = true) {
  LotteryData data;
  data.ticketSize = 6;
  data.drawSize = 6;
  data.hasPowerBall = 1;
  data.highestNumber = 39;
  // Slots and columns count from 1, so drawing k goes to slot k + 1 and its number j to column j +
  // 1. Each entry must bring six numbers, the power ball last, because they are read without a
  // length check.
  for (std::size_t k = 0; k < drawings.size(); ++k) {
    data.drawDates[k + 1] = drawings[k].first;
    for (std::size_t j = 0; j < 6; ++j) data.drawings[k + 1][j + 1] = static_cast<std::int16_t>(drawings[k].second[j]);
  }
  std::string text = FormatLotteryFile(data);
  if (counts) return text;
  // The older layout: the header, then the drawings, no hit counts.
  const std::size_t header = text.find("\r\n") + 2;
  std::size_t records = header;
  // Steps over one line per number, so the 39 must match highestNumber above. What remains after
  // the header is then the drawings alone.
  for (int i = 0; i < 39; ++i) records = text.find("\r\n", records) + 2;
  return text.substr(0, header) + text.substr(records, text.size() - records);
}

const std::string kResults =
    "\"Draw Date\",\"Winning Numbers\",\"Powerball\",\"Power Play\"\r\n"
    "\"01/13/1996\",\"08 11 22 30 36\",\"22\",\"2\"\r\n"
    "\"01/10/1996\",\"02 17 25 31 39\",\"07\",\"3\"\r\n"
    "\"01/06/1996\",\"03 17 22 30 38\",\"04\",\"2\"\r\n"
    "\"01/03/1996\",\"01 09 14 27 33\",\"44\",\"2\"\r\n";

TEST(Remaker, ListsEachFileWithWhatItIsAndHandsBackWithTheBlock) {
  RemakerFixture f;
  // A value other than the fixture's own, so the comparison at the end shows that the block handed
  // back is the one received.
  f.app.handover.mousePresent = -1;
  const HandoverBlock before = f.app.handover;
  f.Write("PB.LOT", PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}}));
  f.Write("OLDPB.LOT", PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}}, false));
  // The sizes stand on the first line, so a draw size of 12 makes the file unreadable before a
  // drawing is looked at.
  f.Write("BROKEN.LOT", "\" 6\",\" 12\",\" 49\"\r\n");
  fs::create_directory("FOLDER.LOT");
  // Too long for its column: the list keeps the first seven characters, a tilde and the last four,
  // so the year at the end can still be read.
  f.Write("MEGAMILLIONS_2026.LOT", PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}}));
  // Input is scripted before the program runs. Esc in the file list leaves it, and the last screen
  // can still be examined afterwards.
  f.input().Key(keys::Esc);
  EXPECT_EQ(RunRemaker(f.app), RemakerExit::StartedNumbix);
  const std::string lines[] = {
      " BROKEN       unreadable its draw size 12 is not 1 to 11",
      " FOLDER       unreadable it is a folder, not a file",
      " MEGAMIL~2026 current    5 of 39 and a power ball, 1 drawing",
      " OLDPB        older      no hit counts; 1 drawing",
      " PB           current    5 of 39 and a power ball, 1 drawing",
  };
  for (int i = 0; i < 5; ++i) {
    const std::string& line = lines[i];
    EXPECT_EQ(f.face.TextAt(5, 8 + i, static_cast<int>(line.size())), line) << f.face.Dump();
  }
  EXPECT_TRUE(f.Shows("LOTTERY FILE CONVERSION AND DRAWING IMPORT"));
  ASSERT_EQ(f.dos.starts.size(), 1u);
  EXPECT_EQ(f.dos.starts[0].name, "numbix");
  // The block passed to the started program must decode to what this one was given.
  EXPECT_EQ(DeserializeHandover(f.dos.starts[0].block), before);
}

TEST(Remaker, TheMouseChoosesAFileAndTheButtons) {
  RemakerFixture f;
  f.app.handover.mousePresent = -1;
  f.Write("PB.LOT", PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}}));
  // A click on the file's line, on Back in its box, on Back to Ballvane.
  f.input().Click(10, 8).Click(49, 15).Click(45, 22);
  EXPECT_EQ(RunRemaker(f.app), RemakerExit::StartedNumbix) << f.face.Dump();
  EXPECT_TRUE(f.Shows("LOTTERY FILE CONVERSION AND DRAWING IMPORT"));
  // One start, from the last click: Back in the file's box returns to the list and does not leave
  // the program.
  EXPECT_EQ(f.dos.starts.size(), 1u);
}

// The list's buttons answer a click on every cell they are drawn on and on
// none beside them: the cells a click is tested against and the ones the
// layout drew are the same. A click that chose nothing is followed by one
// that shows where the screen stood.
TEST(Remaker, AClickOnAButtonsEdgeChoosesItAndOneBesideItNothing) {
  const std::string file = PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}});
  RemakerFixture probe;
  probe.Write("PB.LOT", file);
  EXPECT_THROW(RunRemaker(probe.app), kit::ScriptExhausted);
  const std::string row = probe.face.TextAt(0, 22, 80);
  const std::string newCaption = " New Lottery ", backCaption = " Back to Ballvane ";
  ASSERT_NE(row.find(newCaption), std::string::npos) << probe.face.Dump();
  ASSERT_NE(row.find(backCaption), std::string::npos) << probe.face.Dump();
  const int newFirst = static_cast<int>(row.find(newCaption));
  const int newLast = newFirst + static_cast<int>(newCaption.size()) - 1;
  const int backFirst = static_cast<int>(row.find(backCaption));
  const int backLast = backFirst + static_cast<int>(backCaption.size()) - 1;
  ASSERT_LT(newLast + 1, backFirst - 1);  // blanks between the two

  struct Case {
    const char* what;
    std::vector<int> columns;  // clicks on line 22
    bool handsBack;             // Back to Ballvane was chosen (and nothing else)
  } cases[] = {
      {"Back's first cell", {backFirst}, true},
      {"Back's last cell", {backLast}, true},
      // New Lottery opens the builder, where a click on Back's cells is no Back.
      {"New Lottery's first cell", {newFirst, backFirst}, false},
      {"New Lottery's last cell", {newLast, backFirst}, false},
      {"beside New Lottery, then Back", {newLast + 1, backFirst}, true},
      {"before New Lottery, then Back", {newFirst - 1, backLast}, true},
      // Had the click beside Back chosen it, the second would never come.
      {"beside Back, then New Lottery", {backLast + 1, newFirst}, false},
      {"before Back, then New Lottery", {backFirst - 1, newLast}, false},
  };
  for (const Case& c : cases) {
    RemakerFixture f;
    f.app.handover.mousePresent = -1;
    f.Write("PB.LOT", file);
    for (const int column : c.columns) f.input().Click(column, 22);
    bool handedBack = false;
    try {
      handedBack = RunRemaker(f.app) == RemakerExit::StartedNumbix;
    } catch (const kit::ScriptExhausted&) {
    }
    EXPECT_EQ(handedBack, c.handsBack) << c.what << "\n" << f.face.Dump();
    EXPECT_EQ(f.dos.starts.size(), c.handsBack ? 1u : 0u) << c.what;
  }
}

TEST(Remaker, TheCurrentButtonOfEveryBoxStandsOutOnEveryDisplay) {
  struct Case {
    const char* name;
    bool older;             // the file is of the older layout
    std::vector<int> keys;  // from the file list
    std::vector<testsupport::ShownButton> buttons;
    int current;
    int plainColumn, plainLine;  // a cell of the box's text
  } cases[] = {
      {"the list's New Lottery", false, {keys::Tab}, {{22, " New Lottery "}, {22, " Back to Ballvane "}}, 1, 5, 19},
      {"the list's Back", false, {keys::Tab, keys::Tab}, {{22, " New Lottery "}, {22, " Back to Ballvane "}}, 2, 5, 19},
      {"a current file", false, {keys::Enter}, {{15, " Import Drawings "}, {15, " Back "}}, 1, 10, 12},
      {"an older file, Back", true, {keys::Enter, keys::Tab}, {{15, " Convert "}, {15, " Back "}}, 2, 10, 12},
  };
  for (kit::ColourDepth depth : testsupport::kEveryDepth)
    for (const Case& c : cases) {
      RemakerFixture f;
      f.face.display.depth = depth;
      f.Write("PB.LOT", PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}}, !c.older));
      for (const int key : c.keys) f.input().Key(key);
      EXPECT_THROW(RunRemaker(f.app), kit::ScriptExhausted);
      EXPECT_TRUE(testsupport::CurrentButtonStandsOut(f.face, c.buttons, c.current,
                                                      f.face.AttrAt(c.plainColumn, c.plainLine)))
          << c.name << ", depth " << static_cast<int>(depth) << "\n" << f.face.Dump();
    }
}

TEST(Remaker, StartedOnItsOwnItEndsWithoutTheAnalyserAndAMissingAnalyserIsReported) {
  RemakerFixture alone(true);
  // A letter presses the button that it stands for, here Back, with no Tab or Enter.
  alone.input().Type("b");
  EXPECT_EQ(RunRemaker(alone.app), RemakerExit::Ended);
  EXPECT_TRUE(alone.dos.starts.empty());

  RemakerFixture f;
  // Makes the start of the analyser fail, so the program has to stay and report it instead of
  // ending.
  f.dos.startFails = true;
  f.input().Key(keys::Tab).Key(keys::Tab).Key(keys::Enter);  // the Back to Ballvane button
  // The exception is how a scripted run stops while the program still waits for a key: the script
  // runs out with the message on screen, where the checks can see it. Many tests below end this
  // way.
  EXPECT_THROW(RunRemaker(f.app), kit::ScriptExhausted);
  EXPECT_TRUE(f.Shows("PROGRAM NOT AVAILABLE")) << f.face.Dump();
  EXPECT_TRUE(f.Shows("is not installed"));
}

TEST(Remaker, ConvertsAnOlderFileAndListsItAsCurrent) {
  RemakerFixture f;
  const std::string older = PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}, {"01/03/96", {1, 9, 14, 27, 33, 12}}}, false);
  f.Write("OLDPB.LOT", older);
  // The file, Convert; the report waits.
  f.input().Key(keys::Enter).Key(keys::Enter);
  EXPECT_THROW(RunRemaker(f.app), kit::ScriptExhausted);
  EXPECT_TRUE(f.Shows("FILE CONVERTED")) << f.face.Dump();
  EXPECT_TRUE(f.Shows("OLDPB.LOT converted: 2 drawings kept, the position hit"));
  // The backup must hold the old file byte for byte, while the .LOT under the same name now parses
  // as a current file.
  EXPECT_EQ(f.Read("OLDPB.OLD"), older);
  LotteryData loaded;
  EXPECT_EQ(ParseLotteryFile(f.Read("OLDPB.LOT"), loaded), NoticeCode::None);
  // Slot 2 is the older of the two drawings, so the conversion kept both and their order.
  EXPECT_EQ(loaded.drawDates[2], "01/03/96");

  // Started again, the list calls it current; the .OLD is listed by no one.
  f.input().Key(keys::Esc);
  EXPECT_EQ(RunRemaker(f.app), RemakerExit::StartedNumbix);
  EXPECT_EQ(f.face.TextAt(5, 8, 25), " OLDPB        current    ");
  // The line below the single entry is blank, which shows that the backup in the same folder is
  // not listed.
  EXPECT_EQ(f.face.TextAt(5, 9, 13), std::string(13, ' '));
}

TEST(Remaker, AfterAnActionTheListStaysOnTheFileActedOn) {
  RemakerFixture f;
  f.Write("A.LOT", PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}}));
  f.Write("OLDPB.LOT", PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}}, false));
  // The second file, Convert, the report's Enter: the list comes back.
  f.input().Key(keys::Down).Key(keys::Enter).Key(keys::Enter).Key(keys::Enter);
  EXPECT_THROW(RunRemaker(f.app), kit::ScriptExhausted);
  EXPECT_EQ(f.face.TextAt(5, 9, 25), " OLDPB        current    ") << f.face.Dump();
  // The highlight is on the second line, not back on the first.
  EXPECT_NE(f.face.AttrAt(6, 9), f.face.AttrAt(6, 8));
  EXPECT_NE(f.face.AttrAt(6, 9), f.face.AttrAt(6, 10));
}

TEST(Remaker, AResultsFileRefusedAsAWholeGoesBackToTheListOfResultsFiles) {
  RemakerFixture f;
  const std::string start = PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}});
  f.Write("PB.LOT", start);
  // It lacks a date column, so the file is refused as a whole and no preview opens.
  f.Write("bad.csv", "Numbers,Powerball\n1 2 3 4 5,6\n");
  f.Write("good.csv", "Draw Date,Numbers,Powerball\n01/10/1996,1 2 3 4 5,6\n");
  // The file, Import Drawings, bad.csv, the refusal's Enter; then good.csv, Import.
  f.input().Key(keys::Enter).Key(keys::Enter).Key(keys::Enter).Key(keys::Enter);
  // Down moves from bad.csv to good.csv only if the refusal returned to the list of results files.
  // From the main file list the same keys would not reach an import.
  f.input().Key(keys::Down).Key(keys::Enter).Type("i");
  EXPECT_THROW(RunRemaker(f.app), kit::ScriptExhausted);
  EXPECT_TRUE(f.Shows("1 drawing posted into PB.LOT, 01/10/1996;")) << f.face.Dump();
  EXPECT_NE(f.Read("PB.LOT"), start);
}

// The same keys lead to the preview in each case. After it comes nothing, so the preview itself is
// examined, or Esc, which must leave the file untouched, or I, which writes.
TEST(Remaker, ImportShowsAPreviewAndWritesOnlyOnceConfirmed) {
  const std::string start = PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}});
  struct Case {
    const char* then;  // after the preview: nothing more, Esc, or I
  } cases[] = {{""}, {"X"}, {"i"}};
  for (const Case& c : cases) {
    RemakerFixture f;
    f.Write("PB.LOT", start);
    f.dir.Write("import/results.csv", kResults);
    // A .txt file in the data folder is offered as a results file as well and comes first, which
    // is why Down is needed below.
    f.Write("notes.txt", "Draw Date,Numbers\n");
    // The file, Import Drawings, the second results file (../import comes after the data folder).
    f.input().Key(keys::Enter).Key(keys::Enter).Key(keys::Down).Key(keys::Enter);
    const std::string then = c.then;
    // X stands for two Esc keys: the first closes the preview and the second leaves the file list
    // it returns to.
    if (then == "X") f.input().Key(keys::Esc).Key(keys::Esc);
    if (then == "i") f.input().Type("i");
    if (then == "X") {
      EXPECT_EQ(RunRemaker(f.app), RemakerExit::StartedNumbix);
      EXPECT_EQ(f.Read("PB.LOT"), start);
      continue;
    }
    EXPECT_THROW(RunRemaker(f.app), kit::ScriptExhausted);
    if (then.empty()) {
      const char* preview[] = {
          "IMPORT INTO PB.LOT",
          "Results file: ../import/results.csv",
          "Date: column 1 \"Draw Date\"",
          "Numbers: column 2 \"Winning Numbers\"",
          "Power ball: column 3 \"Powerball\"",
          "Not used: \"Power Play\"",
          "Rows read: 4.  New drawings to post: 2 (01/10/1996 to 01/13/1996).",
          "Already held: 1.  Older than the newest stored: 0.  Refused: 1.",
          "      3   01/10/96     2  17  25  31  39        7",
          "      2   01/13/96     8  11  22  30  36       22",
          "line 5: the power ball 44 is outside 1 to 39",
      };
      for (const char* text : preview) EXPECT_TRUE(f.Shows(text)) << text << "\n" << f.face.Dump();
      EXPECT_EQ(f.Read("PB.LOT"), start);
      continue;
    }
    EXPECT_TRUE(f.Shows("2 drawings posted into PB.LOT, 01/10/1996 to 01/13/1996;")) << f.face.Dump();
    // The same file as the import for scripts makes.
    f.Write("COPY.LOT", start);
    // The date is handed in as today, so the result does not depend on the clock. The two ways of
    // importing must produce identical files from the same start.
    ASSERT_EQ(ImportIntoLotteryFile("", "COPY.LOT", "../import/results.csv", {2026, 12, 20}).fault, "");
    EXPECT_EQ(f.Read("PB.LOT"), f.Read("COPY.LOT"));
    EXPECT_NE(f.Read("PB.LOT"), start);
  }
}

// A results file named in UTF-8 is listed and previewed as the screen can
// show it, and the file itself is read.
TEST(Remaker, AResultsFileNamedInUtf8IsShownReadablyAndRead) {
  // Without the last Enter the run stops at the list of results files, with it at the preview, so
  // both places that show the name are checked.
  for (bool choose : {false, true}) {
    RemakerFixture f;
    f.Write("PB.LOT", PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}}));
    f.Write("Ziehungen-M\u00e4rz.csv", "Draw Date,Numbers,Powerball\n01/10/1996,1 2 3 4 5,6\n");
    // The file, Import Drawings; then the results file.
    f.input().Key(keys::Enter).Key(keys::Enter);
    if (choose) f.input().Key(keys::Enter);
    EXPECT_THROW(RunRemaker(f.app), kit::ScriptExhausted);
    // The dump shows every byte past ASCII as '#': the cells are read as they are.
    const std::string shown = choose ? "Results file: Ziehungen-M\x84rz.csv" : " Ziehungen-M\x84rz.csv ";
    bool found = false;
    for (int line = 1; line <= 25; ++line) found = found || f.face.TextAt(1, line, 80).find(shown) != std::string::npos;
    EXPECT_TRUE(found) << f.face.Dump();
    if (choose) {
      // A row count can only come from an opened file, so the name as stored was used for reading
      // and the converted one only for display.
      EXPECT_TRUE(f.Shows("Rows read: 1.  New drawings to post: 1 (01/10/1996).")) << f.face.Dump();
    }
  }
}

// The preview quotes the file's column names and refused fields with their
// own letters, in the PC's code page, whether the file is written in UTF-8
// or, as older Western exports are, in Latin-1 (not UTF-8 throughout); a
// control character of the file still shows as '?'.
TEST(Remaker, ThePreviewQuotesAResultsFileWithItsOwnLettersInUtf8OrLatin1) {
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"UTF-8",
       "Date de tirage;Num\xC3\xA9ro 1;Num\xC3\xA9ro 2;Num\xC3\xA9ro 3;Num\xC3\xA9ro 4;Num\xC3\xA9ro 5;\xC3\x89toile\r\n"
       "13/01/1996;8;11;22;30;36;22\r\n"
       "17/01/1996;8;11;22;30;36;n\xC3\xA9" "ant\xC2\x9B\r\n"},
      {"Latin-1",
       "Date de tirage;Num\xE9ro 1;Num\xE9ro 2;Num\xE9ro 3;Num\xE9ro 4;Num\xE9ro 5;\xC9toile\r\n"
       "13/01/1996;8;11;22;30;36;22\r\n"
       "17/01/1996;8;11;22;30;36;n\xE9" "ant\x9B\r\n"},
  };
  for (const Case& c : cases) {
    RemakerFixture f;
    f.Write("PB.LOT", PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}}));
    f.Write("tirages.csv", c.file);
    // The file, Import Drawings, the results file.
    f.input().Key(keys::Enter).Key(keys::Enter).Key(keys::Enter);
    EXPECT_THROW(RunRemaker(f.app), kit::ScriptExhausted);
    // \x82 is e acute, \x90 E acute in the PC's code page.
    for (const char* text : {"(\"Num\x82ro 1\" to \"Num\x82ro 5\")", "\"\x90toile\"", "\"n\x82" "ant?\""}) {
      bool found = false;
      for (int line = 1; line <= 25; ++line) found = found || f.face.TextAt(1, line, 80).find(text) != std::string::npos;
      EXPECT_TRUE(found) << c.what << ": " << text << "\n" << f.face.Dump();
    }
  }
}

TEST(Remaker, ThePreviewsRefusedRowsScrollUnderTheArrowsAndEnterThereImportsNothing) {
  RemakerFixture f;
  const std::string start = PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}});
  f.Write("PB.LOT", start);
  f.Write("results.csv",
          "Draw Date,Numbers,Powerball\n"
          "01/10/1996,1 2 3 4 5,6\n01/13/1996,1 2 3 4 50,6\n01/17/1996,1 2 3,6\n01/20/1996,1 2 3 4 5,60\n");
  // The file, Import Drawings, the results file; two rows down the refused rows, Enter.
  f.input().Key(keys::Enter).Key(keys::Enter).Key(keys::Enter).Key(keys::Down).Key(keys::Down).Key(keys::Enter);
  EXPECT_THROW(RunRemaker(f.app), kit::ScriptExhausted);
  EXPECT_TRUE(f.Shows("IMPORT INTO PB.LOT")) << f.face.Dump();
  EXPECT_TRUE(f.Shows("line 5: the power ball 60 is outside 1 to 39")) << f.face.Dump();
  // The file did hold one usable row, 01/10/1996, so an unwanted import would have changed these
  // bytes.
  EXPECT_EQ(f.Read("PB.LOT"), start);
}

TEST(Remaker, ThePreviewsButtonsTakeTheirLettersAndOnlyImportImports) {
  const std::string start = PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}});
  struct Case {
    bool somethingNew;  // Import and Cancel, or OK alone
    int key;
    bool imported, boxStays;
  } cases[] = {
      {true, 'I', true, false},   {true, 'c', false, false}, {true, keys::Esc, false, false},
      {true, 'o', false, true},   {false, 'O', false, false}, {false, 'c', false, false},
      {false, keys::Esc, false, false}, {false, 'i', false, true},
  };
  for (const Case& c : cases) {
    RemakerFixture f;
    f.Write("PB.LOT", start);
    // The second text repeats the drawing already stored, which leaves nothing to post and gives
    // the box with OK alone.
    f.Write("results.csv", c.somethingNew ? kResults : "Draw Date,Numbers,Powerball\n01/06/1996,3 17 22 30 38,4\n");
    // The file, Import Drawings, the results file, then the key in the preview.
    f.input().Key(keys::Enter).Key(keys::Enter).Key(keys::Enter).Key(c.key);
    EXPECT_THROW(RunRemaker(f.app), kit::ScriptExhausted);
    const std::string what = std::string(c.somethingNew ? "Import/Cancel, key " : "OK, key ") + std::to_string(c.key);
    // The file may differ from its start only in the case that imports.
    EXPECT_EQ(f.Read("PB.LOT") != start, c.imported) << what;
    EXPECT_EQ(f.Shows("IMPORT INTO PB.LOT"), c.boxStays) << what << "\n" << f.face.Dump();
  }
}

// The list of results files answers a click on its first and last cells
// and none beside it.
TEST(Remaker, AClickOnTheResultsFilesListsEdgeChoosesTheFileAndOneBesideItNothing) {
  const std::string start = PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}});
  RemakerFixture probe;
  probe.Write("PB.LOT", start);
  probe.Write("results.csv", kResults);
  probe.input().Key(keys::Enter).Key(keys::Enter);  // the file, Import Drawings
  EXPECT_THROW(RunRemaker(probe.app), kit::ScriptExhausted);
  int line = 0, first = 0;
  for (int l = 1; l <= 25 && line == 0; ++l)
    if (const std::size_t at = probe.face.TextAt(1, l, 80).find(" results.csv"); at != std::string::npos) {
      line = l;
      first = static_cast<int>(at) + 1;
    }
  ASSERT_GT(line, 0) << probe.face.Dump();
  const int last = first + 47;  // the list is 48 cells wide; one file needs no scroll bar
  struct Case {
    int column;
    bool chosen;
  } cases[] = {{first, true}, {last, true}, {first - 1, false}, {last + 1, false}};
  for (const Case& c : cases) {
    RemakerFixture f;
    f.app.handover.mousePresent = -1;
    f.Write("PB.LOT", start);
    f.Write("results.csv", kResults);
    f.input().Key(keys::Enter).Key(keys::Enter).Click(c.column, line);
    EXPECT_THROW(RunRemaker(f.app), kit::ScriptExhausted);
    EXPECT_EQ(f.Shows("IMPORT INTO PB.LOT"), c.chosen) << c.column << "\n" << f.face.Dump();
  }
}

// The preview's buttons, laid out with its list of refused rows, answer a
// click on every cell they are drawn on and on none beside them; a click on
// a refused row chooses nothing. Where a click chose nothing, a second one
// shows where the screen stood: had the first closed the box, the second
// falls on the file list, where it chooses nothing either.
TEST(Remaker, AClickOnAPreviewButtonsEdgeChoosesItAndOneBesideItNothing) {
  const std::string start = PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}});
  const std::string nothingNew = "Draw Date,Numbers,Powerball\n01/06/1996,3 17 22 30 38,4\n";
  // Where the buttons are drawn: the line and first column of each caption.
  struct Shown {
    int line = 0, import = 0, cancel = 0, ok = 0, refusedLine = 0;
  } shown;
  for (const bool somethingNew : {true, false}) {
    RemakerFixture probe;
    probe.Write("PB.LOT", start);
    probe.Write("results.csv", somethingNew ? kResults : nothingNew);
    probe.input().Key(keys::Enter).Key(keys::Enter).Key(keys::Enter);
    EXPECT_THROW(RunRemaker(probe.app), kit::ScriptExhausted);
    for (int line = 1; line <= 25; ++line) {
      const std::string row = probe.face.TextAt(1, line, 80);
      auto at = [&](const char* caption) { return static_cast<int>(row.find(caption)) + 1; };
      if (row.find(" Import ") != std::string::npos) {
        shown.line = line;
        shown.import = at(" Import ");
        shown.cancel = at(" Cancel ");
      }
      if (row.find(" OK ") != std::string::npos) shown.ok = at(" OK ");
      if (row.find("line 5: the power ball 44") != std::string::npos) shown.refusedLine = line;
    }
  }
  ASSERT_GT(shown.line, 0);
  ASSERT_GT(shown.cancel, shown.import + 9);  // blanks between the two
  ASSERT_GT(shown.ok, 0);
  ASSERT_GT(shown.refusedLine, 0);
  const int importLast = shown.import + 7, cancelLast = shown.cancel + 7, okLast = shown.ok + 3;

  struct Case {
    const char* what;
    bool somethingNew;
    std::vector<std::pair<int, int>> clicks;  // (column, line)
    bool imported, boxStays;
  } cases[] = {
      {"Import's first cell", true, {{shown.import, shown.line}}, true, false},
      {"Import's last cell", true, {{importLast, shown.line}}, true, false},
      {"Cancel's first cell", true, {{shown.cancel, shown.line}}, false, false},
      {"Cancel's last cell", true, {{cancelLast, shown.line}}, false, false},
      {"before Import, then Cancel", true, {{shown.import - 1, shown.line}, {shown.cancel, shown.line}}, false, false},
      {"beside Import, then Cancel", true, {{importLast + 1, shown.line}, {cancelLast, shown.line}}, false, false},
      {"before Cancel, then Import", true, {{shown.cancel - 1, shown.line}, {shown.import, shown.line}}, true, false},
      {"beside Cancel, then Import", true, {{cancelLast + 1, shown.line}, {importLast, shown.line}}, true, false},
      {"a refused row", true, {{10, shown.refusedLine}}, false, true},
      {"a refused row, then Import", true, {{10, shown.refusedLine}, {shown.import, shown.line}}, true, false},
      {"OK's first cell", false, {{shown.ok, shown.line}}, false, false},
      {"OK's last cell", false, {{okLast, shown.line}}, false, false},
      {"before OK", false, {{shown.ok - 1, shown.line}}, false, true},
      {"beside OK", false, {{okLast + 1, shown.line}}, false, true},
  };
  for (const Case& c : cases) {
    RemakerFixture f;
    f.app.handover.mousePresent = -1;
    f.Write("PB.LOT", start);
    f.Write("results.csv", c.somethingNew ? kResults : nothingNew);
    f.input().Key(keys::Enter).Key(keys::Enter).Key(keys::Enter);
    for (const auto& [column, line] : c.clicks) f.input().Click(column, line);
    EXPECT_THROW(RunRemaker(f.app), kit::ScriptExhausted) << c.what;
    EXPECT_EQ(f.Read("PB.LOT") != start, c.imported) << c.what << "\n" << f.face.Dump();
    EXPECT_EQ(f.Shows("IMPORT INTO PB.LOT"), c.boxStays) << c.what << "\n" << f.face.Dump();
  }
}

TEST(Remaker, APreviewWithNothingNewNamesTheNewestStoredDate) {
  RemakerFixture f;
  f.Write("PB.LOT", PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}}));
  f.Write("results.csv", "Draw Date,Numbers,Powerball\n01/06/1996,3 17 22 30 38,4\n");
  f.input().Key(keys::Enter).Key(keys::Enter).Key(keys::Enter);
  EXPECT_THROW(RunRemaker(f.app), kit::ScriptExhausted);
  // A row with the same date as the newest stored drawing does not count as newer. The stored
  // two-digit year is shown in full.
  EXPECT_TRUE(f.Shows("Nothing to post: no row is newer than the newest stored drawing,")) << f.face.Dump();
  EXPECT_TRUE(f.Shows("dated 01/06/1996.")) << f.face.Dump();
}

TEST(Remaker, FilesItCannotUseAreExplainedAndLeftAlone) {
  RemakerFixture f;
  f.Write("BROKEN.LOT", "\" 6\",\" 12\",\" 49\"\r\n");
  f.Write("PB.LOT", PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}}));
  f.Write("bad.csv", "Numbers,Powerball\n1 2 3 4 5,6\n");
  // The unreadable file's box, OK; the current file, Import, the results file.
  f.input().Key(keys::Enter).Key(keys::Enter).Key(keys::Down).Key(keys::Enter).Key(keys::Enter).Key(keys::Enter);
  EXPECT_THROW(RunRemaker(f.app), kit::ScriptExhausted);
  EXPECT_TRUE(f.Shows("NO IMPORT")) << f.face.Dump();
  EXPECT_TRUE(f.Shows("bad.csv: no column on its first line names the draw date")) << f.face.Dump();
  // Looking at an unreadable file must not rewrite it.
  EXPECT_EQ(f.Read("BROKEN.LOT"), "\" 6\",\" 12\",\" 49\"\r\n");
}

TEST(Remaker, NewLotteryAsksTheBuildersQuestionsThenImports) {
  RemakerFixture f;
  f.Write("results.csv", kResults);
  f.input().Type("n");
  // These answers end with Enter, while the power ball question after them takes a single key. An
  // extra Enter there would answer the next question.
  for (const char* answer : {"PB39", "6"}) f.input().Type(answer).Key(keys::Enter);
  f.input().Type("Y");  // a power ball
  for (const char* answer : {"6", "39", "Y"}) f.input().Type(answer).Key(keys::Enter);
  f.input().Key(keys::Enter).Type("i");  // the results file, Import (the refused row has the keys)
  EXPECT_THROW(RunRemaker(f.app), kit::ScriptExhausted);
  // Three and not two as in the tests above: the new lottery holds no drawing yet, so 01/06/1996
  // is new as well.
  EXPECT_TRUE(f.Shows("3 drawings posted into PB39.LOT, 01/06/1996 to 01/13/1996;")) << f.face.Dump();
  LotteryData loaded;
  ASSERT_EQ(ParseLotteryFile(f.Read("PB39.LOT"), loaded), NoticeCode::None);
  EXPECT_EQ(loaded.hasPowerBall, 1);
  EXPECT_EQ(loaded.highestNumber, 39);
  // Slot 1 takes the newest drawing, and the oldest of the three lies in slot 3.
  EXPECT_EQ(loaded.drawDates[1], "01/13/96");
  EXPECT_EQ(loaded.drawDates[3], "01/06/96");
}

TEST(Remaker, AFolderItMayNotWriteIsListedButNothingIsChanged) {
  RemakerFixture f;
  // A reason that is not empty puts the program in read-only mode. The text is shown to the user
  // with a full stop added.
  f.app.readOnlyReason = "the data folder /d/lotto is read-only";
  const std::string older = PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}}, false);
  f.Write("OLDPB.LOT", older);
  f.input().Key(keys::Enter).Key(keys::Enter);  // the file, Convert
  EXPECT_THROW(RunRemaker(f.app), kit::ScriptExhausted);
  EXPECT_TRUE(f.Shows("READ-ONLY")) << f.face.Dump();
  EXPECT_TRUE(f.Shows("the data folder /d/lotto is read-only."));
  f.input().Type("n");  // started again: New Lottery
  EXPECT_THROW(RunRemaker(f.app), kit::ScriptExhausted);
  EXPECT_TRUE(f.Shows("READ-ONLY"));
  // New Lottery is turned down before its first question, not after the answers have been given.
  EXPECT_FALSE(f.Shows("LOTTERY FILE BUILDING MODE"));
  EXPECT_EQ(f.Read("OLDPB.LOT"), older);
  // Not even the backup may be made, since that too would write into the folder.
  EXPECT_FALSE(f.dir.Exists("lotto/OLDPB.OLD"));
}

TEST(RemakerCommand, ImportsIntoANamedLotteryOfTheDataFolderOrSaysWhyNot) {
  testsupport::TempDir dir;
  const std::string start = PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}});
  dir.Write("data/lotto/PB.LOT", start);
  dir.Write("results.csv", kResults);
  struct Case {
    const char* dataDir;
    const char* lottery;
    int status;
    std::string last;  // the summary, or the last error line
  } cases[] = {
      {"data/lotto", "PB", 0,
       "PB.LOT: 2 drawings posted (01/10/1996 to 01/13/1996), 1 skipped (1 already held, 0 older than the newest "
       "stored), 1 row refused"},
      {"data", "PB.LOT", 0,
       "PB.LOT: 0 drawings posted, 3 skipped (3 already held, 0 older than the newest stored), 1 row refused"},
      {"data", "../lotto/PB.LOT", 1, "name the lottery by its file name in the data folder, such as PICK6.LOT"},
      {"nowhere", "PB.LOT", 1, "the data folder nowhere does not exist"},
      {"results.csv", "PB.LOT", 1, "the data folder results.csv is not a folder"},
      {"data", "NONE", 1, "NONE.LOT cannot be read: No such file or directory; nothing was written"},
  };
  for (const Case& c : cases) {
    const CommandOutcome outcome = RunImportCommand(c.dataDir, c.lottery, "results.csv", {2026, 12, 20});
    EXPECT_EQ(outcome.status, c.status) << c.dataDir << " " << c.lottery;
    EXPECT_EQ(c.status == 0 ? outcome.summary : outcome.errors.back(), c.last);
    if (c.status == 0) {
      EXPECT_EQ(outcome.errors, (std::vector<std::string>{"results.csv line 5: the power ball 44 is outside 1 to 39"}));
    }
  }

  // A fault on every row is one line with its count, others stay apart.
  std::string many = "Draw Date,Numbers,Powerball\n";
  for (int row = 0; row < 150; ++row) many += "30-Dec-2026,1 2 3 4 5,6\n";
  dir.Write("many.csv", many + "2024-12-28,1 2 3 4 5,44\n");
  const CommandOutcome repeated = RunImportCommand("data", "PB", "many.csv", {2026, 12, 20});
  EXPECT_EQ(repeated.errors, (std::vector<std::string>{
                                 "many.csv 150 rows: the date 12/30/2026 is after today (first at line 2)",
                                 "many.csv line 152: the power ball 44 is outside 1 to 39",
                                 "many.csv: none of its 151 rows can be used; nothing was written"}));

  // A lottery file holding an impossible drawing is refused as it stands and
  // never written back, whether of today's layout or an older one.
  struct Damaged {
    std::string file;
    const char* fault;
  } damaged[] = {
      {PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}, {"99/99/99", {1, 9, 14, 27, 33, 4}}}),
       "PB.LOT cannot be read: line 42: the drawing's date \"99/99/99\" is no real day; nothing was written"},
      {PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}, {"01/03/96", {9, 9, 9, 9, 9, 4}}}),
       "PB.LOT cannot be read: line 42: a drawing holds the number 9 twice; nothing was written"},
      {PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 0}}}),
       "PB.LOT cannot be read: line 41: a drawing with a number missing (0); nothing was written"},
      {PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}, {"1", {1, 9, 14, 27, 33, 4}}}, false),
       "PB.LOT cannot be read: line 3: the drawing's date \"1       \" is no real day; nothing was written"},
  };
  for (const Damaged& d : damaged) {
    dir.Write("data/lotto/PB.LOT", d.file);
    const CommandOutcome outcome = RunImportCommand("data", "PB", "results.csv", {2026, 12, 20});
    EXPECT_EQ(outcome.status, 1) << d.fault;
    ASSERT_FALSE(outcome.errors.empty());
    EXPECT_EQ(outcome.errors.back(), d.fault);
    EXPECT_EQ(dir.Read("data/lotto/PB.LOT"), d.file);
  }

  // While another program holds the folder, nothing is written.
  dir.Write("data/lotto/PB.LOT", start);
  dos::FolderLock held;
  std::string why;
  ASSERT_EQ(held.Acquire("data/lotto", "numbix", dos::LockMode::Exclusive, why), dos::LockOutcome::Held) << why;
  const CommandOutcome locked = RunImportCommand("data", "PB", "results.csv", {2026, 12, 20});
  EXPECT_EQ(locked.status, 1);
  EXPECT_NE(locked.errors.back().find("is in use by numbix"), std::string::npos) << locked.errors.back();
  EXPECT_EQ(dir.Read("data/lotto/PB.LOT"), start);
}

// What the start of the command form finished or set aside is said on
// standard error in one line naming the files, before the import's own lines;
// the import and its status are as without it.
TEST(RemakerCommand, ARecoveryAtTheStartIsSaidInOneLineNamingTheFiles) {
  const std::string start = PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}});
  struct Case {
    const char* what;
    bool damaged;  // the journal is no journal, else it finishes a save of PB.LOT
    std::string line;
  } cases[] = {
      {"finished", false, "data/lotto/: An interrupted save was completed: PB.LOT."},
      {"set aside", true, "data/lotto/: A damaged change journal was set aside as .file-change.jnl.bad; nothing was changed."},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    dir.Write("data/lotto/PB.LOT.tmp-aaaaaa", start);
    dir.Write("data/lotto/PB.LOT", "old");
    dir.Write("results.csv", kResults);
    dir.Write(std::string("data/lotto/") + dos::FileChangeJournalName,
              c.damaged ? std::string("damaged")
                        : dos::EncodeFileChangeJournal({dos::StepFor("PB.LOT", "PB.LOT.tmp-aaaaaa", start)}));
    if (c.damaged) dir.Write("data/lotto/PB.LOT", start);
    const CommandOutcome outcome = RunImportCommand("data", "PB", "results.csv", {2026, 12, 20});
    EXPECT_EQ(outcome.status, 0) << c.what;
    ASSERT_FALSE(outcome.errors.empty()) << c.what;
    EXPECT_EQ(outcome.errors.front(), c.line) << c.what;
    EXPECT_EQ(outcome.summary.rfind("PB.LOT: 2 drawings posted", 0), 0u) << c.what << ": " << outcome.summary;
  }
}

// The program prints its lines with control characters in names shown as
// '?': a results file named with an escape sequence cannot set the title.
TEST(RemakerCommand, ControlCharactersInNamesReachTheTerminalAsQuestionMarks) {
  testsupport::TempDir dir;
  dir.Write("data/lotto/PB.LOT", PowerBallFile({{"01/06/96", {3, 17, 22, 30, 38, 4}}}));
  const std::string command = std::string(SUITE_BIN_DIR) + "/remaker data PB $'\\e]0;owned\\a.csv' 2>err.txt";
  EXPECT_NE(std::system(("bash -c \"" + command + "\"").c_str()), 0);
  const std::string said = dir.Read("err.txt");
  EXPECT_NE(said.find("?]0;owned?.csv"), std::string::npos) << said;
  EXPECT_EQ(said.find_first_of("\x1b\x07"), std::string::npos) << said;
}

}  // namespace
}  // namespace lottery
