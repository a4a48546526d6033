/*
 * Checks the dos kit against real files, child processes and fixed texts: case-blind lookup,
 * whole-file replacement, printing, dates, program detection and terminal output. Tests that touch
 * files create a TempDir first and then use bare names, which work because that folder is the
 * current directory while the test runs. The printing tests hand a job to SpoolPrinter::Print,
 * whose returned text is empty when nothing went wrong, and follow LastDestination to the file it
 * kept. Some tests swap PATH, which belongs to the whole process, so they put it back right after
 * the print.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "kits/dos/date_text.h"
#include "kits/dos/date_time.h"
#include "kits/dos/dos_names.h"
#include "kits/dos/dos_services.h"
#include "kits/dos/file_io.h"
#include "kits/dos/terminal_text.h"
#include "kits/dos/printer.h"
#include "kits/dos/suite_program.h"
#include "tests/support/temp_dir.h"

namespace {

// A star may stand for nothing (".lot" matches "*.lot"), while a question mark takes exactly one
// character, so "PICK66.LOT" fails "PICK?.LOT". The dot is literal: "*.*" rejects "noext".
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
  // A folder whose name fits the pattern, so the two searches below differ only by the directory
  // attribute: two hits without it, three with it.
  std::filesystem::create_directory(dir.Path() / "FAKE.LOT");
  dos::DosServices d;
  auto files = d.FindFiles("*.lot", 0);
  ASSERT_EQ(files.size(), 2u);
  // The order expected is that of the raw bytes, 'P' before 'l'; a case-blind sort would put
  // lotto5.lot first.
  EXPECT_EQ(files[0].name, "PICK6.LOT");
  EXPECT_EQ(files[1].name, "lotto5.lot");
  auto withDirs = d.FindFiles("*.lot", dos::kAttrDirectory);
  ASSERT_EQ(withDirs.size(), 3u);
  EXPECT_TRUE(withDirs[0].directory);

  // The probe tells three outcomes apart: 1 for a file, 2 for a folder and 0 for nothing there.
  EXPECT_EQ(d.FileProbe("pick6.lot"), 1);
  EXPECT_EQ(d.FileProbe("PICK6.LOT"), 1);
  EXPECT_EQ(d.FileProbe("fake.lot"), 2);
  EXPECT_EQ(d.FileProbe("none.lot"), 0);
  EXPECT_EQ(d.CurrentDrive(), 3);
  EXPECT_EQ(d.DriveReady(3), 0);
  EXPECT_EQ(d.DriveReady(1), 15);

  std::filesystem::create_directory(dir.Path() / "lotto");
  // This moves the working directory of the process itself, so the lookup of "missing" below
  // starts inside lotto.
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
  // The cast to void only quiets the unused variable warning. A temporary left beside A.LOT would
  // make the count 2.
  for (auto& e : std::filesystem::directory_iterator(dir.Path())) (void)e, ++files;
  EXPECT_EQ(files, 1);
  // A missing parent folder is an error; the write does not create it.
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
  // On a case-sensitive file system, a write that took the name literally would leave a second
  // file here beside lotto.lot.
  EXPECT_FALSE(dir.Exists("LOTTO.LOT"));
  std::filesystem::create_directory(dir.Path() / "FAKE.LOT");
  EXPECT_FALSE(dos::ReadWholeFile("FAKE.LOT", content)) << "a folder is no file";
}

TEST(DosPrinter, JobsBecomeUtf8FilesUnderPrintouts) {
  testsupport::TempDir dir;
  dos::SpoolPrinter printer(dir.Path().string());
  // There is no printer.conf, so the job goes straight to a file and that counts as success. The
  // box-drawing and fraction bytes are in the DOS code page and come out as UTF-8, while CR, LF
  // and form feed pass through unchanged.
  ASSERT_EQ(printer.Print("Scan history", "\xDA\xC4\xBF\r\n5\xAB\r\n\f\r\n"), "");
  std::string path = printer.LastDestination();
  EXPECT_NE(path.find("/printouts/"), std::string::npos);
  std::string content;
  ASSERT_TRUE(dos::ReadWholeFile(path, content));
  EXPECT_EQ(content, "\u250C\u2500\u2510\r\n5\u00BD\r\n\f\r\n");
}

// Blanks inside the parts move to the front, so the width stays eight: "1 /5 /99" loses two blanks
// and gains two on the left. A date with empty parts, such as "5 /  /  ", stays as it is, and the
// six characters of "1/5/99" are not padded.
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

// A print queue that fails, ends early or is not there: the program lives
// on (no SIGPIPE), the message says why, and the job is kept as a file.
TEST(DosPrinter, AJobTheQueueDoesNotTakeIsReportedAndKeptAsAFile) {
  testsupport::TempDir dir;
  std::filesystem::create_directory("bin");
  // It exits without reading its input, so the writer meets a closed pipe in the middle of the
  // job.
  dir.Write("bin/lp-fails", "#!/bin/sh\nexit 1\n");
  // cat needs its full path because PATH holds only the test's bin folder during the print. With
  // exec, cat takes the place of the shell, and its exit status is the one the printer sees.
  dir.Write("bin/lp-takes", "#!/bin/sh\necho \"$@\" > \"" + (dir.Path() / "args.txt").string() + "\"\nexec /bin/cat > \"" +
                                (dir.Path() / "taken.txt").string() + "\"\n");
  std::filesystem::permissions("bin/lp-fails", std::filesystem::perms::owner_all);
  std::filesystem::permissions("bin/lp-takes", std::filesystem::perms::owner_all);
  dir.Write("printer.conf", "# where the jobs go\nqueue office\n");
  // Copied into a string because the setenv calls below may invalidate the pointer getenv
  // returned.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const std::string job(200000, 'x');  // more than a pipe holds
  struct Case {
    const char* lp;  // the program found as lp, or nothing
    const char* fault;
  } cases[] = {
      {"lp-fails", "The print queue office refused the job.\nThe job is kept as printouts/"},
      {nullptr, "The print program lp is not installed.\nThe job is kept as printouts/"},
      {"lp-takes", ""},
  };
  for (const Case& c : cases) {
    // create_symlink throws if the name exists, so the link of the previous pass has to go first;
    // removing a missing one is no error.
    std::filesystem::remove("bin/lp");
    // A relative link target is resolved from the link's own folder, hence "lp-fails" and not
    // "bin/lp-fails".
    if (c.lp) std::filesystem::create_symlink(c.lp, "bin/lp");
    ::setenv("PATH", (dir.Path() / "bin").c_str(), 1);
    // With PATH cut down to the test's bin folder, an lp installed on the machine cannot be found,
    // which the nullptr case depends on.
    dos::SpoolPrinter printer(dir.Path().string());
    const std::string fault = printer.Print("Winning tickets", job);
    ::setenv("PATH", oldPath.c_str(), 1);
    // PATH is restored before any check, since a failing ASSERT leaves the test at once. Only the
    // start of the message is compared, because the name of the kept file follows it.
    EXPECT_EQ(fault.substr(0, std::string(c.fault).size()), c.fault) << fault;
    if (*c.fault) {
      std::string kept;
      ASSERT_TRUE(dos::ReadWholeFile(printer.LastDestination(), kept)) << printer.LastDestination();
      // Compared inside EXPECT_TRUE so that a failure prints a size and not 200000 characters.
      EXPECT_TRUE(kept == job) << kept.size() << " bytes kept";
      EXPECT_NE(fault.find(std::filesystem::path(printer.LastDestination()).filename().string()), std::string::npos);
    } else {
      EXPECT_TRUE(dir.Read("taken.txt") == job) << dir.Read("taken.txt").size() << " bytes taken";
      // The queue is told the job is text, to be laid out on pages.
      EXPECT_EQ(dir.Read("args.txt"), "-doffice -o document-format=text/plain -o cpi=12\n");
    }
  }
}

// An lp that hangs, before reading the job or after, is given up at the
// printer's time limit and ended with what it started; the job is kept.
TEST(DosPrinter, AQueueThatNeverAnswersIsGivenUpAtTheTimeLimit) {
  testsupport::TempDir dir;
  std::filesystem::create_directory("bin");
  const std::string pidFile = (dir.Path() / "sleeper.pid").string();
  // This one stalls the writer: the pipe fills up and nobody empties it. The next script takes the
  // whole job and stalls the wait for its exit instead, so both places where the printer can hang
  // are covered.
  dir.Write("bin/lp-reads-nothing", "#!/bin/sh\n/bin/sleep 30 &\necho $! > " + pidFile + "\nwait\n");
  dir.Write("bin/lp-reads-then-hangs", "#!/bin/sh\n/bin/cat > /dev/null\n/bin/sleep 30 &\necho $! > " + pidFile + "\nwait\n");
  std::filesystem::permissions("bin/lp-reads-nothing", std::filesystem::perms::owner_all);
  std::filesystem::permissions("bin/lp-reads-then-hangs", std::filesystem::perms::owner_all);
  dir.Write("printer.conf", "queue office\n");
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const std::string job(200000, 'x');  // more than a pipe holds
  for (const char* lp : {"lp-reads-nothing", "lp-reads-then-hangs"}) {
    std::filesystem::remove("bin/lp");
    // Without this, the second pass could read the process id left by the first.
    std::filesystem::remove(pidFile);
    std::filesystem::create_symlink(lp, "bin/lp");
    ::setenv("PATH", (dir.Path() / "bin").c_str(), 1);
    dos::SpoolPrinter printer(dir.Path().string(), std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    const std::string fault = printer.Print("Winning tickets", job);
    const auto took = std::chrono::steady_clock::now() - start;
    ::setenv("PATH", oldPath.c_str(), 1);
    // Five seconds leaves a slow machine ample room over the 300 ms limit, yet is far below the 30
    // seconds of the sleep, so waiting the script out would fail.
    EXPECT_LT(took, std::chrono::seconds(5)) << lp;
    EXPECT_NE(fault.find("office did not take the job within 300 ms"), std::string::npos) << lp << ": " << fault;
    std::string kept;
    ASSERT_TRUE(dos::ReadWholeFile(printer.LastDestination(), kept)) << lp << ": " << printer.LastDestination();
    EXPECT_TRUE(kept == job) << kept.size() << " bytes kept";
    // What the hanging lp started was ended with it.
    const pid_t sleeper = static_cast<pid_t>(std::stol(dir.Read("sleeper.pid")));
    // Signal 0 only asks whether the process exists. A killed process still exists as a zombie
    // until its parent collects it, so state Z, which follows the closing parenthesis of the name
    // in the stat file, counts as gone too.
    auto gone = [&] {
      std::string stat;
      return ::kill(sleeper, 0) != 0 ||
             (dos::ReadWholeFile("/proc/" + std::to_string(sleeper) + "/stat", stat) && stat.find(") Z ") != std::string::npos);
    };
    bool ended = gone();
    // Ending and collecting a process takes a moment, so this polls up to 200 times at 10 ms,
    // about two seconds.
    for (int i = 0; i < 200 && !ended; ++i) {
      ::usleep(10000);
      ended = gone();
    }
    EXPECT_TRUE(ended) << lp << ": its sleep " << sleeper << " still runs";
  }
}

// A printouts that is no folder: the message names the folder (as the
// screen shows a UTF-8 name) and why, also when the queue failed first.
TEST(DosPrinter, APrintoutThatCannotBeWrittenNamesTheFolderAndTheReason) {
  testsupport::TempDir dir;
  dir.Write("B\u00fcro/printouts", "a plain file where the folder belongs");
  // Makes the printer's own folder the current one, so the printer.conf created further down lands
  // where the printer looks for it.
  std::filesystem::current_path(dir.Path() / "B\u00fcro");
  // The message carries the DOS code page byte 0x81 for the letter that the path given to the
  // constructor spells in UTF-8.
  const std::string folder = dir.Path().string() + "/B\x81ro/printouts";
  dos::SpoolPrinter printer(dir.Path().string() + "/B\u00fcro");
  EXPECT_EQ(printer.Print("Drawing history", "line\r\n"),
            "The printout cannot be written to " + folder + ":\nNot a directory.");
  // Created only after the first print, so that one meets just the folder fault and the next meets
  // both. The same printer object notices it, so the file is looked at for each job and not once
  // at construction.
  ASSERT_EQ(::mkfifo("printer.conf", 0644), 0);
  EXPECT_EQ(printer.Print("Drawing history", "line\r\n"),
            "The file printer.conf cannot be read: not a regular file (a pipe, device or socket),\n"
            "and the job cannot be kept in " + folder + ": Not a directory.");
}

TEST(DosPrinter, APipeInPlaceOfPrinterConfIsRefusedWithoutWaiting) {
  testsupport::TempDir dir;
  // Opening a pipe for reading normally blocks until a writer appears, and none ever does here; a
  // plain open would hang the test.
  ASSERT_EQ(::mkfifo("printer.conf", 0644), 0);
  dos::SpoolPrinter printer(dir.Path().string());
  const std::string fault = printer.Print("Drawing history", "line\r\n");
  EXPECT_NE(fault.find("printer.conf cannot be read: not a regular file"), std::string::npos) << fault;
  std::string kept;
  EXPECT_TRUE(dos::ReadWholeFile(printer.LastDestination(), kept));
  EXPECT_EQ(kept, "line\r\n");
}

// A printer.conf that names no queue is said with the job, which goes to a
// file as without one.
TEST(DosPrinter, APrinterConfNamingNoQueueIsSaidAndTheJobGoesToAFile) {
  // An empty file, binary bytes, and "queue office" in UTF-16 with its byte order mark. The
  // lengths are given because the zero bytes would otherwise end the strings; the last is 2 + 13 *
  // 2 = 28.
  const std::string cases[] = {"", std::string("\x9f\x00\xfe\x12garbage\x01", 13),
                               std::string("\xff\xfeq\0u\0e\0u\0e\0 \0o\0f\0f\0i\0c\0e\0\n\0", 28)};
  for (const std::string& conf : cases) {
    testsupport::TempDir dir;
    dir.Write("printer.conf", conf);
    dos::SpoolPrinter printer(dir.Path().string());
    const std::string said = printer.Print("Drawing history", "line\r\n");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(said.rfind("The file printer.conf was not understood (it has no line \"queue NAME\").\n"
                         "The job is kept as printouts/", 0), 0u) << said;
    std::string kept;
    EXPECT_TRUE(dos::ReadWholeFile(printer.LastDestination(), kept)) << printer.LastDestination();
    EXPECT_EQ(kept, "line\r\n");
  }
}

TEST(DosPrinter, PrinterConfNamesTheQueueOnALineOfItsOwn) {
  EXPECT_EQ(dos::QueueFromPrinterConf("queue office\n"), "office");
  // The commented-out queue is passed over, and the blanks and the CR around the name are dropped.
  // In the next case the name stands on another line and does not count.
  EXPECT_EQ(dos::QueueFromPrinterConf("# queue x\n  queue  laser2  \r\n"), "laser2");
  EXPECT_EQ(dos::QueueFromPrinterConf("queue\noffice\n"), "");
  EXPECT_EQ(dos::QueueFromPrinterConf(""), "");
}

TEST(DosTime, TextsArePadded) {
  // The fields are filled by position: year, month, day, hour, minute, second.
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
  // The literal is split because E is a hex digit and would be taken into the \x7f escape. The
  // file ends right after these four bytes, so a reader finds the mark of an executable and no
  // header behind it.
  dir.Write("short", "\x7f" "ELF");
  struct Case {
    std::string path;
    bool suite;
  };
  // mkdata lies in the same folder as the two programs that count, so the answer cannot come from
  // the location. SUITE_BIN_DIR is set by the build, and the programs must exist there before this
  // runs.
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

// What the command forms print goes through TerminalSafe: control
// characters (C0, DEL, C1 in UTF-8 or alone) and broken UTF-8 become '?';
// the line end and well-formed text stay.
TEST(TerminalText, ControlCharactersAndBrokenUtf8AreShownAsQuestionMarks) {
  struct Case {
    std::string in, shown;
  } cases[] = {
      {"DEMO\x1b[2JBANK", "DEMO?[2JBANK"},
      {"\x1b]0;owned\x07.csv", "?]0;owned?.csv"},
      {"a\tb\rc\x7f", "a?b?c?"},
      {"csi \xc2\x9b 31m", "csi ? 31m"},     // C1 in UTF-8
      {"lone \x9b 31m", "lone ? 31m"},       // C1 as a byte of its own
      {"cut \xe2\x82", "cut ??"},            // a sequence cut short
      {"\xc3\x84pfel \xe2\x82\xac 5\n", "\xc3\x84pfel \xe2\x82\xac 5\n"},  // "Äpfel € 5" and its line end
      {"over \xc0\xaf long", "over ?? long"},  // an overlong '/'
  };
  for (const Case& c : cases) EXPECT_EQ(dos::TerminalSafe(c.in), c.shown) << c.in;
  std::ostringstream to;
  {
    // The inner scope matters: the last byte written starts a sequence that never finishes, and
    // only the end of the stream settles that it must be shown as "?". The target is declared
    // outside so it can be checked afterwards.
    dos::TerminalSafeStream safe(to);
    safe << "name \x1b[2J" << 42 << "\n" << "euro \xe2";
    // Completes the euro sign begun by the previous statement, so an unfinished sequence has to be
    // carried from one write to the next.
    safe << "\x82\xac" << "\n" << "cut \xe2";
  }
  EXPECT_EQ(to.str(), "name ?[2J42\neuro \xe2\x82\xac\ncut ?");
}

