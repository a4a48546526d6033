#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "kits/dos/dos_services.h"
#include "kits/dos/file_change.h"
#include "kits/dos/folder_lock.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kProbe = std::string(SUITE_BIN_DIR) + "/lock_probe";

// The probes' output once `lines` lines are there (each probe holds its lock
// from the moment it has written its line).
std::string WaitForLines(const testsupport::TempDir& dir, long lines) {
  std::string all;
  for (int i = 0; i < 1000; ++i) {
    all = dir.Read("out.txt");
    if (std::count(all.begin(), all.end(), '\n') >= lines) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return all;
}

TEST(FolderLock, OneWriterAtATimeAndTheRefusalNamesTheHolder) {
  testsupport::TempDir dir;
  std::string message;
  dos::FolderLock first;
  ASSERT_EQ(first.Acquire(".", "tickex", dos::LockMode::Exclusive, message), dos::LockOutcome::Held) << message;
  struct Case {
    dos::LockMode mode;
  } cases[] = {{dos::LockMode::Exclusive}, {dos::LockMode::Shared}};
  for (const Case& c : cases) {
    dos::FolderLock second;
    EXPECT_EQ(second.Acquire(".", "folio", c.mode, message), dos::LockOutcome::InUse);
    EXPECT_NE(message.find("is in use by tickex (process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << message;
    EXPECT_NE(message.find(dir.Path().filename().string()), std::string::npos) << "names the folder: " << message;
    EXPECT_FALSE(second.Held());
  }
  first.Release();
  dos::FolderLock reader1, reader2, writer;
  EXPECT_EQ(reader1.Acquire(".", "stockchart", dos::LockMode::Shared, message), dos::LockOutcome::Held);
  EXPECT_EQ(reader2.Acquire(".", "stockchart", dos::LockMode::Shared, message), dos::LockOutcome::Held);
  EXPECT_EQ(writer.Acquire(".", "tickex", dos::LockMode::Exclusive, message), dos::LockOutcome::InUse);
  EXPECT_NE(message.find("stockchart"), std::string::npos) << message;
}

// The holder's line is written over the last one in place; a longer line
// left by an earlier holder is cut, so no word of it is left behind.
TEST(FolderLock, TheHolderLineReplacesWhatAnEarlierHolderLeft) {
  testsupport::TempDir dir;
  for (const char* left : {"remaker 4711\n", "a-program-with-a-long-name-indeed 123456789 and more\n"}) {
    dir.Write(".folder-lock", left);
    std::string message;
    dos::FolderLock holder;
    ASSERT_EQ(holder.Acquire(".", "tickex", dos::LockMode::Exclusive, message), dos::LockOutcome::Held) << message;
    const std::string line = dir.Read(".folder-lock");
    EXPECT_EQ(line.rfind("tickex " + std::to_string(::getpid()), 0), 0u) << line;
    EXPECT_EQ(line.find_first_not_of(' ', line.find(' ') + 1 + std::to_string(::getpid()).size()), line.size() - 1)
        << "only blanks and the line's end follow: " << line;
    dos::FolderLock second;
    EXPECT_EQ(second.Acquire(".", "folio", dos::LockMode::Exclusive, message), dos::LockOutcome::InUse);
    EXPECT_NE(message.find("in use by tickex (process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << message;
  }
}

// The lock passes to the started program across exec: while the second
// program runs, a third is refused and told the second one's name.
TEST(FolderLock, TheLockIsHandedOverAcrossProgramStarts) {
  testsupport::TempDir dir;
  const std::string command = kProbe + " . exclusive numbix exec " + kProbe + " . exclusive numbfile wait > out.txt";
  std::FILE* child = ::popen(command.c_str(), "w");
  ASSERT_NE(child, nullptr);
  // The first line is the first program's, then the started one's.
  const std::string line = WaitForLines(dir, 2);
  EXPECT_EQ(line.substr(0, 5), "held ") << line;
  EXPECT_NE(line.find("\nheld taken over\n"), std::string::npos) << "the started program took it over: " << line;
  EXPECT_EQ(line.find("environment"), std::string::npos) << line;
  std::string message;
  dos::FolderLock third;
  EXPECT_EQ(third.Acquire(".", "numbix", dos::LockMode::Exclusive, message), dos::LockOutcome::InUse);
  EXPECT_NE(message.find("in use by numbfile"), std::string::npos) << message;
  ::pclose(child);
  EXPECT_EQ(third.Acquire(".", "numbix", dos::LockMode::Exclusive, message), dos::LockOutcome::Held) << message;
}

// A lock handed over for one folder is not kept by a program that locks
// another: it ends with the start, so the first folder is free again.
TEST(FolderLock, AHandOverForAnotherFolderIsDropped) {
  testsupport::TempDir dir;
  fs::create_directory("lotto");
  fs::create_directory("stock");
  const std::string command = kProbe + " lotto exclusive numbix exec " + kProbe + " stock exclusive tickex wait > out.txt";
  std::FILE* child = ::popen(command.c_str(), "w");
  ASSERT_NE(child, nullptr);
  ASSERT_EQ(WaitForLines(dir, 2), "held \nheld \n");
  std::string message;
  dos::FolderLock lotto, stock;
  EXPECT_EQ(lotto.Acquire("lotto", "numbix", dos::LockMode::Exclusive, message), dos::LockOutcome::Held) << message;
  EXPECT_EQ(stock.Acquire("stock", "tickex", dos::LockMode::Exclusive, message), dos::LockOutcome::InUse);
  ::pclose(child);
}

// Taking the exclusive lock finishes an interrupted change and removes the
// temporaries interrupted writes left; a shared lock touches nothing.
TEST(FolderLock, TheExclusiveLockCleansUpWhatAnInterruptedRunLeft) {
  testsupport::TempDir dir;
  dir.Write("A.LOT", "old");
  dir.Write("A.LOT.tmp-bbbbbb", "new");
  dir.Write("B.LOT.tmp-cccccc", "half");
  dir.Write(dos::FileChangeJournalName, dos::EncodeFileChangeJournal({dos::StepFor("A.LOT", "A.LOT.tmp-bbbbbb", "new")}));
  std::string message;
  {
    dos::FolderLock reader;
    ASSERT_EQ(reader.Acquire(".", "stockchart", dos::LockMode::Shared, message), dos::LockOutcome::Held);
    EXPECT_EQ(dir.Read("A.LOT"), "old");
    EXPECT_TRUE(dir.Exists("B.LOT.tmp-cccccc"));
  }
  dos::FolderLock writer;
  ASSERT_EQ(writer.Acquire(".", "numbix", dos::LockMode::Exclusive, message), dos::LockOutcome::Held) << message;
  EXPECT_EQ(dir.Read("A.LOT"), "new");
  EXPECT_FALSE(dir.Exists("B.LOT.tmp-cccccc"));
  EXPECT_FALSE(dir.Exists(dos::FileChangeJournalName));
  EXPECT_NE(writer.RecoveryReport().find("A.LOT"), std::string::npos);
}

// The start looks for the journal in the folder's one listing: a journal
// whose name a copy through another system put in capitals is finished too.
TEST(FolderLock, AJournalInAnotherCaseIsFinishedToo) {
  testsupport::TempDir dir;
  dir.Write("A.LOT", "old");
  dir.Write("A.LOT.tmp-bbbbbb", "new");
  dir.Write(".FILE-CHANGE.JNL", dos::EncodeFileChangeJournal({dos::StepFor("A.LOT", "A.LOT.tmp-bbbbbb", "new")}));
  std::string message;
  dos::FolderLock writer;
  ASSERT_EQ(writer.Acquire(".", "numbix", dos::LockMode::Exclusive, message), dos::LockOutcome::Held) << message;
  EXPECT_EQ(dir.Read("A.LOT"), "new");
  EXPECT_FALSE(dir.Exists("A.LOT.tmp-bbbbbb"));
  EXPECT_NE(writer.RecoveryReport().find("A.LOT"), std::string::npos);
}

// A file written through a link into another folder has its temporary
// there: an interrupted write's is removed by a later start once it is old
// (that folder is not under the lock), and nothing else there is touched.
TEST(FolderLock, OldTemporariesBesideALinkedFileElsewhereAreRemovedToo) {
  testsupport::TempDir dir;
  fs::create_directories("lotto");
  fs::create_directories("elsewhere");
  dir.Write("elsewhere/PICK6.LOT", "drawings");
  fs::create_symlink("../elsewhere/PICK6.LOT", "lotto/PICK6.LOT");
  const auto twoHoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
  for (const char* name : {"elsewhere/PICK6.LOT.tmp-aaaaaa", "elsewhere/OTHER.LOT.tmp-bbbbbb"}) {
    dir.Write(name, "half");
    fs::last_write_time(name, twoHoursAgo);
  }
  dir.Write("elsewhere/PICK6.LOT.tmp-cccccc", "being written now");
  std::string message;
  dos::FolderLock lock;
  ASSERT_EQ(lock.Acquire("lotto", "numbix", dos::LockMode::Exclusive, message), dos::LockOutcome::Held) << message;
  EXPECT_EQ(testsupport::FileNames("elsewhere"),
            (std::vector<std::string>{"OTHER.LOT.tmp-bbbbbb", "PICK6.LOT", "PICK6.LOT.tmp-cccccc"}));
}

TEST(FolderLock, AMissingFolderIsReportedNotCreated) {
  testsupport::TempDir dir;
  std::string message;
  dos::FolderLock lock;
  EXPECT_EQ(lock.Acquire("stock", "tickex", dos::LockMode::Exclusive, message), dos::LockOutcome::Failed);
  EXPECT_NE(message.find("is not there"), std::string::npos) << message;
  EXPECT_FALSE(fs::exists("stock"));
}

// A lock file that is a symbolic link is refused, never written through:
// the holder's name would have replaced the file the link points at.
TEST(FolderLock, ALockFileThatIsALinkIsRefusedAndWhatItPointsAtKept) {
  testsupport::TempDir dir;
  fs::create_directory("lotto");
  dir.Write("notes.txt", "kept as it is");
  fs::create_symlink("../notes.txt", fs::path("lotto") / dos::FolderLockFileName);
  for (const dos::LockMode mode : {dos::LockMode::Exclusive, dos::LockMode::Shared}) {
    std::string message;
    dos::FolderLock lock;
    EXPECT_EQ(lock.Acquire("lotto", "numbix", mode, message), dos::LockOutcome::Failed);
    EXPECT_NE(message.find("is a symbolic link"), std::string::npos) << message;
    EXPECT_FALSE(lock.Held());
  }
  EXPECT_EQ(dir.Read("notes.txt"), "kept as it is");
  EXPECT_TRUE(fs::is_symlink(fs::path("lotto") / dos::FolderLockFileName));
}

}  // namespace

// The lock is the folder's own: removing the lock file, or putting another
// in its place, lets no second program in while the first one runs.
TEST(FolderLock, ALockFileRemovedOrReplacedLetsNoSecondWriterIn) {
  testsupport::TempDir dir;
  fs::create_directory("stock");
  std::string message;
  dos::FolderLock first;
  ASSERT_EQ(first.Acquire("stock", "tickex", dos::LockMode::Exclusive, message), dos::LockOutcome::Held) << message;
  const fs::path lockFile = fs::path("stock") / dos::FolderLockFileName;
  struct Case {
    const char* what;
    const char* newContent;  // nullptr: only removed
  } cases[] = {{"removed", nullptr}, {"replaced by an empty file", ""}, {"replaced naming nobody", "x\n"}};
  for (const Case& c : cases) {
    fs::remove(lockFile);
    if (c.newContent) dir.Write(lockFile.string(), c.newContent);
    for (const dos::LockMode mode : {dos::LockMode::Exclusive, dos::LockMode::Shared}) {
      dos::FolderLock second;
      EXPECT_EQ(second.Acquire("stock", "quotefeed", mode, message), dos::LockOutcome::InUse) << c.what;
      EXPECT_NE(message.find("is in use by"), std::string::npos) << c.what << ": " << message;
    }
    EXPECT_EQ(first.HandOverFault(), "") << c.what << ": the folder is still ours to hand over";
  }
  // Another process, as a second program would be.
  EXPECT_EQ(std::system((kProbe + " stock exclusive quotefeed > out.txt").c_str()) == 0, false);
  EXPECT_EQ(dir.Read("out.txt").rfind("in use ", 0), 0u) << dir.Read("out.txt");
  first.Release();
  dos::FolderLock later;
  EXPECT_EQ(later.Acquire("stock", "quotefeed", dos::LockMode::Exclusive, message), dos::LockOutcome::Held) << message;
}

// A program that found nothing of its own in a folder takes back the lock
// file it made there; one that was there before stays.
TEST(FolderLock, ALockFileMadeByThisRunIsTakenBackWhenTheFolderIsLeftUntouched) {
  testsupport::TempDir dir;
  fs::create_directories("empty");
  fs::create_directories("data");
  dir.Write("data/.folder-lock", "mkdata 1\n");
  std::string message;
  for (const char* folder : {"empty", "data"}) {
    dos::FolderLock lock;
    ASSERT_EQ(lock.Acquire(folder, "tickex", dos::LockMode::Exclusive, message), dos::LockOutcome::Held) << message;
    EXPECT_TRUE(fs::exists(fs::path(folder) / dos::FolderLockFileName));
    lock.ReleaseUntouched();
    EXPECT_FALSE(lock.Held());
  }
  EXPECT_FALSE(fs::exists(fs::path("empty") / dos::FolderLockFileName));
  EXPECT_TRUE(fs::exists(fs::path("data") / dos::FolderLockFileName));
}

// Before a start the running program asks whether the lock can still be
// handed over: not once its lock file was replaced and another program holds
// the new one, nor when the folder has gone. The refusal stops the start
// before anything changes, so the user stays in the program.
TEST(FolderLock, AHandOverBoundToFailIsToldBeforeTheStart) {
  testsupport::TempDir dir;
  fs::create_directory("lotto");
  std::string message;
  dos::FolderLock first;
  ASSERT_EQ(first.Acquire("lotto", "numbix", dos::LockMode::Exclusive, message), dos::LockOutcome::Held) << message;
  EXPECT_EQ(first.HandOverFault(), "");

  // Another folder under the name, which another program holds.
  fs::rename("lotto", "lotto-before");
  fs::create_directory("lotto");
  EXPECT_EQ(first.HandOverFault(), "") << "nobody holds the new folder: the next program locks it";
  dos::FolderLock second;
  ASSERT_EQ(second.Acquire("lotto", "lottostats", dos::LockMode::Shared, message), dos::LockOutcome::Held) << message;
  const std::string fault = first.HandOverFault();
  EXPECT_NE(fault.find("is in use by lottostats (process " + std::to_string(::getpid()) + ")"), std::string::npos)
      << fault;
  second.Release();
  EXPECT_EQ(first.HandOverFault(), "");

  dos::DosServices dos;
  dos.startRefusal = [&first] { return first.HandOverFault(); };
  ASSERT_EQ(second.Acquire("lotto", "lottostats", dos::LockMode::Shared, message), dos::LockOutcome::Held);
  bool prepared = false;
  dos.beforeStart = [&prepared](bool) { prepared = true; };
  const std::string refused = dos.StartProgram("no-such-program", {});
  EXPECT_EQ(refused.rfind("The program \"no-such-program\" cannot be started: the data folder ", 0), 0u) << refused;
  EXPECT_NE(refused.find("in use by lottostats"), std::string::npos) << refused;
  EXPECT_FALSE(prepared);
  second.Release();

  fs::remove_all("lotto");
  EXPECT_NE(first.HandOverFault().find("is not there"), std::string::npos) << first.HandOverFault();
}
