#include <gtest/gtest.h>

#include <filesystem>

#include "kits/dos/date_text.h"
#include "kits/dos/dos.h"
#include "kits/dos/printer.h"
#include "kits/dos/suite_program.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(DosNames, WildcardsMatchWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.lot", "PICK6.LOT", true},  {"*.lot", "pick6.lot", true}, {"*.lot", "PICK6.HIS", false},
      {"*.lot", ".lot", true},       {"PICK?.LOT", "pick6.lot", true}, {"PICK?.LOT", "PICK66.LOT", false},
      {"*", "anything", true},       {"*.*", "noext", false},          {"a*b*c", "aXXbYYc", true},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(DosFiles, SearchProbeAndChangeDirectoryIgnoreCase) {
  testsupport::TempDir dir;
  dir.Write("PICK6.LOT", "x");
  dir.Write("lotto5.lot", "x");
  dir.Write("PICK6.HIS", "x");
  std::filesystem::create_directory(dir.Path() / "FAKE.LOT");
  dos::DosServices d;
  auto files = d.FindFiles("*.lot", 0);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].name, "PICK6.LOT");
  EXPECT_EQ(files[1].name, "lotto5.lot");
  auto withDirs = d.FindFiles("*.lot", dos::kAttrDirectory);
  ASSERT_EQ(withDirs.size(), 3u);
  EXPECT_TRUE(withDirs[0].directory);

  EXPECT_EQ(d.FileProbe("pick6.lot"), 1);
  EXPECT_EQ(d.FileProbe("PICK6.LOT"), 1);
  EXPECT_EQ(d.FileProbe("fake.lot"), 2);
  EXPECT_EQ(d.FileProbe("none.lot"), 0);
  EXPECT_EQ(d.CurrentDrive(), 3);
  EXPECT_EQ(d.DriveReady(3), 0);
  EXPECT_EQ(d.DriveReady(1), 15);

  std::filesystem::create_directory(dir.Path() / "lotto");
  EXPECT_EQ(d.ChangeDirectory("LOTTO"), 0);
  EXPECT_EQ(std::filesystem::current_path().filename(), "lotto");
  EXPECT_NE(d.ChangeDirectory("missing"), 0);
}

TEST(DosFiles, AtomicWriteReplacesWholeFilesAndLeavesNoTemporaries) {
  testsupport::TempDir dir;
  dir.Write("A.LOT", "old");
  ASSERT_EQ(dos::WriteFileAtomically("A.LOT", "new content\r\n"), 0);
  EXPECT_EQ(dir.Read("A.LOT"), "new content\r\n");
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.Path())) (void)e, ++files;
  EXPECT_EQ(files, 1);
  EXPECT_NE(dos::WriteFileAtomically("nofolder/A.LOT", "x"), 0);
}

TEST(DosFiles, ReadingAndReplacingFindTheFileWithoutRegardToCase) {
  testsupport::TempDir dir;
  dir.Write("lotto.lot", "small");
  std::string content;
  ASSERT_TRUE(dos::ReadWholeFile("LOTTO.LOT", content));
  EXPECT_EQ(content, "small");
  ASSERT_EQ(dos::WriteFileAtomically("LOTTO.LOT", "bigger"), 0);
  EXPECT_EQ(dir.Read("lotto.lot"), "bigger") << "replaced under its own spelling";
  EXPECT_FALSE(dir.Exists("LOTTO.LOT"));
  std::filesystem::create_directory(dir.Path() / "FAKE.LOT");
  EXPECT_FALSE(dos::ReadWholeFile("FAKE.LOT", content)) << "a folder is no file";
}

TEST(DosPrinter, JobsBecomeUtf8FilesUnderPrintouts) {
  testsupport::TempDir dir;
  dos::SpoolPrinter printer(dir.Path().string());
  ASSERT_EQ(printer.Print("Scan history", "\xDA\xC4\xBF\r\n5\xAB\r\n\f\r\n"), "");
  std::string path = printer.LastDestination();
  EXPECT_NE(path.find("/printouts/"), std::string::npos);
  std::string content;
  ASSERT_TRUE(dos::ReadWholeFile(path, content));
  EXPECT_EQ(content, "\u250C\u2500\u2510\r\n5\u00BD\r\n\f\r\n");
}

TEST(DosDates, OneDigitPartsShowAsTypedInTheSameEightCharacters) {
  struct Case {
    const char* stored;
    const char* shown;
  } cases[] = {
      {"1 /5 /99", "  1/5/99"}, {"12/5 /25", " 12/5/25"}, {"01/05/26", "01/05/26"}, {" 1/ 5/99", "  1/5/99"},
      {"--/--/--", "--/--/--"}, {"        ", "        "}, {"5 /  /  ", "5 /  /  "}, {"EMPTY   ", "EMPTY   "},
      {"1/5/99", "1/5/99"},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::DateAsTyped(c.stored), c.shown) << c.stored;
}

TEST(DosTime, TextsArePadded) {
  dos::DateTime t{2026, 3, 7, 9, 5, 2};
  EXPECT_EQ(dos::TimeText(t), "09:05:02");
  EXPECT_EQ(dos::DateText(t), "03-07-2026");
}

}  // namespace

namespace {

// A program that runs on the suite's face carries its mark; a tool of the
// suite, a system program, a script and a missing file do not.
TEST(SuiteProgram, OnlyProgramsOnTheSuitesFaceCountAsItsOwn) {
  testsupport::TempDir dir;
  dir.Write("remaker", "#!/bin/sh\necho a stand-in\n");
  dir.Write("short", "\x7f" "ELF");
  struct Case {
    std::string path;
    bool suite;
  };
  const std::vector<Case> cases = {
      {std::string(SUITE_BIN_DIR) + "/numbix", true},
      {std::string(SUITE_BIN_DIR) + "/tickex", true},
      {std::string(SUITE_BIN_DIR) + "/mkdata", false},
      {"/bin/sh", false},
      {(dir.Path() / "remaker").string(), false},
      {(dir.Path() / "short").string(), false},
      {(dir.Path() / "missing").string(), false},
      {dir.Path().string(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::IsSuiteProgram(c.path), c.suite) << c.path;
}

}  // namespace
