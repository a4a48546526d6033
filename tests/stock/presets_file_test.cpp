// presets.cfg: its text and reading, the damaged files refused whole with
// the line and the fault named, the reader's guard against what is no
// defaults file at all, and the atomic save.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "stock/common/presets.h"
#include "tests/support/temp_dir.h"

namespace stock {
namespace {

// The damage cases below edit this text and expect its line numbers: note 1, foreground 2,
// background 3, lengths 4, entry-mode 5. A dash stands for a length that is not set.
const char* const kSound =
    "# THE MARKETEER defaults\r\n"
    "foreground 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\r\n"
    "background 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\r\n"
    "lengths - - -\r\n"
    "entry-mode 1\r\n";

// Touches each kind of setting, so that one lost on the way shows in a comparison. The chord
// length of 0 is a set value and is written as 0, not as a dash.
StockPresets Custom() {
  StockPresets p = DefaultPresets();
  p.foreground[4] = 13;
  p.background[8] = 3;
  p.longLength = 30;
  p.shortLength = 10;
  p.chordLength = 0;
  p.entryMode = 3;
  return p;
}

TEST(PresetsFile, TheTextReadsBackAsWritten) {
  for (const StockPresets& p : {DefaultPresets(), Custom()}) {
    StockPresets read;
    std::string error;
    ASSERT_TRUE(ParsePresets(PresetsText(p), read, error)) << error;
    EXPECT_EQ(read, p);
  }
  const std::string text = PresetsText(Custom());
  // The line ends on both sides pin down the whole line. Colour 4 is the fifth number, since
  // counting starts at 0.
  EXPECT_NE(text.find("\r\nforeground 0 1 2 3 13 5 6 7 8 9 10 11 12 13 14 15\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nbackground 0 1 2 3 4 5 6 7 3 9 10 11 12 13 14 15\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nlengths 30 10 0\r\nentry-mode 3\r\n"), std::string::npos) << text;
}

TEST(PresetsFile, NotesBlankLinesTabsAndPlainLineEndsAreTaken) {
  StockPresets read;
  std::string error;
  // The settings come in another order than the writer's, and the last line has no line end. The
  // short length is left unset between two that are set.
  ASSERT_TRUE(ParsePresets("\n# a note\nentry-mode\t2\n\nlengths 12 - 4\n"
                           "background 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\n"
                           "  foreground 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1 0",
                           read, error))
      << error;
  EXPECT_EQ(read.entryMode, 2);
  EXPECT_EQ(read.longLength, 12);
  EXPECT_FALSE(read.shortLength.has_value());
  EXPECT_EQ(read.chordLength, 4);
  EXPECT_EQ(read.foreground[0], 15);
  // The block's palette: Fi as they are, Bj sixteen times the colour number.
  const auto palette = read.Palette();
  // The sixteen backgrounds follow the sixteen foregrounds, so B3 is at 19 and holds 3 * 16 = 48,
  // and B12 holds 12 * 16 = 192.
  EXPECT_EQ(palette[0], 15);
  EXPECT_EQ(palette[16 + 3], 48);
  EXPECT_EQ(palette[16 + 12], 192);
}

TEST(PresetsFile, AByteOrderMarkBeforeTheFirstLineIsPassedOver) {
  StockPresets read;
  std::string error;
  EXPECT_TRUE(ParsePresets("\xEF\xBB\xBF" + PresetsText(DefaultPresets()), read, error)) << error;  // before a note
  // Here a setting follows the mark directly; with the three bytes left on, its first word would
  // not be entry-mode. The literal is split because a hex escape takes in every hex digit after
  // it, and the e of entry is one.
  ASSERT_TRUE(ParsePresets("\xEF\xBB\xBF" "entry-mode 3\r\nlengths - - -\r\n"
                           "foreground 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\r\n"
                           "background 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\r\n",
                           read, error))
      << error;
  EXPECT_EQ(read.entryMode, 3);
}

TEST(PresetsFile, ADamagedFileIsRefusedWholeWithTheLineAndTheFault) {
  struct Case {
    std::string replace, with;  // in the sound text
    const char* says;
  } cases[] = {
      {"entry-mode 1", "entry-mode 4", "line 5: entry-mode needs one of 1 (full price)"},
      {"entry-mode 1", "entry-mode", "line 5: entry-mode needs one of"},
      {"entry-mode 1\r\n", "", "the line \"entry-mode ...\" is missing"},
      {"lengths - - -", "lengths 30 10", "line 4: lengths needs the long, short and chord lengths"},
      {"lengths - - -", "lengths 1000 - -", "the long index length is \"1000\", not a number from 0 to 999"},
      {"lengths - - -", "lengths 10 10 3", "line 4: the long index length (10) must be greater than the short one (10)"},
      {"lengths - - -", "lengths 5 -2 3", "the short index length is \"-2\""},
      {"foreground 0 1", "foreground 1", "line 2: foreground needs 16 colour numbers, has 15"},
      {"background 0 1", "background 16 1", "line 3: background colour 0 is \"16\", not a number from 0 to 15"},
      {"background 0 1", "background x 1", "colour 0 is \"x\""},
      {"# THE", "colours 1 2\r\n# THE", "line 1: \"colours\" is not one of foreground, background, lengths, entry-mode"},
      {"entry-mode 1", "entry-mode 1\r\nentry-mode 2", "line 6: entry-mode is given a second time (first on line 5)"},
  };
  for (const Case& c : cases) {
    std::string text = kSound;
    // The piece must occur in kSound: otherwise find gives npos and replace throws. Only its first
    // occurrence is changed.
    text.replace(text.find(c.replace), c.replace.size(), c.with);
    // Starts from Custom and not the defaults, so that both a half-taken file and a reset to
    // defaults would show.
    StockPresets read = Custom();
    std::string error;
    EXPECT_FALSE(ParsePresets(text, read, error)) << text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(read, Custom()) << "left untouched: " << c.with;
  }
  StockPresets read;
  std::string error;
  // With no line to blame, the fault is a setting that is missing.
  EXPECT_FALSE(ParsePresets("", read, error));
  EXPECT_NE(error.find("is missing"), std::string::npos) << error;
}

TEST(PresetsFile, TheReaderGivesTheDefaultsForAnythingButASoundFile) {
  testsupport::TempDir dir;
  // ReadPresets must set the defaults itself when it finds no sound file, while ParsePresets
  // leaves its target alone. Starting from Custom makes that visible.
  StockPresets p = Custom();
  std::string error;
  EXPECT_EQ(ReadPresets(p, error), PresetsRead::Absent);
  EXPECT_EQ(p, DefaultPresets());

  // Sound lines before the fault are not taken either.
  dir.Write("presets.cfg", "foreground 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9\r\nlengths x\r\n");
  EXPECT_EQ(ReadPresets(p, error), PresetsRead::Damaged);
  EXPECT_EQ(p, DefaultPresets());
  // The reader puts the file's name before the parser's line and fault.
  EXPECT_NE(error.find("presets.cfg, line 2: lengths needs"), std::string::npos) << error;

  // Not a defaults file at all: a folder, a pipe, or a file far too large (never read in).
  std::filesystem::remove(dir.Path() / "presets.cfg");
  std::filesystem::create_directory(dir.Path() / "presets.cfg");
  EXPECT_EQ(ReadPresets(p, error), PresetsRead::Damaged);
  EXPECT_NE(error.find("presets.cfg cannot be read: "), std::string::npos) << error;
  std::filesystem::remove(dir.Path() / "presets.cfg");
  // Opening a pipe for reading normally waits for a writer, and none comes here, so a plain open
  // would hang the test.
  ASSERT_EQ(::mkfifo((dir.Path() / "presets.cfg").c_str(), 0600), 0);  // refused at once, never waited on
  EXPECT_EQ(ReadPresets(p, error), PresetsRead::Damaged);
  EXPECT_NE(error.find("presets.cfg cannot be read: "), std::string::npos) << error;
  std::filesystem::remove(dir.Path() / "presets.cfg");
  { std::ofstream(dir.Path() / "presets.cfg") << kSound; }
  // The file begins with sound text, which leaves its size as the fault. The LL matters: 2 * 1024
  // * 1024 * 1024 is 2147483648, one more than a 32-bit int holds.
  std::filesystem::resize_file(dir.Path() / "presets.cfg", 2LL * 1024 * 1024 * 1024);
  EXPECT_EQ(ReadPresets(p, error), PresetsRead::Damaged);
  EXPECT_NE(error.find("presets.cfg is larger than 64 KB"), std::string::npos) << error;
  EXPECT_EQ(p, DefaultPresets());

  // Found as DOS names are, without regard to case.
  std::filesystem::remove(dir.Path() / "presets.cfg");
  dir.Write("PRESETS.CFG", PresetsText(Custom()));
  EXPECT_EQ(ReadPresets(p, error), PresetsRead::Read) << error;
  EXPECT_EQ(p, Custom());
}

TEST(PresetsFile, SavingReplacesTheFileAndRefusesLengthsThatCannotStand) {
  testsupport::TempDir dir;
  std::string error;
  ASSERT_TRUE(SavePresets(Custom(), error)) << error;
  EXPECT_EQ(dir.Read("presets.cfg"), PresetsText(Custom()));
  StockPresets bad = DefaultPresets();
  // The long length must be greater than the short one, and 5 is not greater than 8. The save is
  // refused and the file from the save before stays whole.
  bad.longLength = 5;
  bad.shortLength = 8;
  EXPECT_FALSE(SavePresets(bad, error));
  EXPECT_NE(error.find("must be greater"), std::string::npos) << error;
  EXPECT_EQ(dir.Read("presets.cfg"), PresetsText(Custom()));
  int files = 0;
  // Adds 1 for each regular file. This runs after one good and one refused save, so a leftover
  // from either would be counted.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1) << "no temporary file left behind";
}

}  // namespace
}  // namespace stock
