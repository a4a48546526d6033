#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "kits/dos/file_change.h"
#include "kits/dos/file_io.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(FileChange, ReplacesEveryFileAndLeavesNothingBehind) {
  testsupport::TempDir dir;
  dir.Write("PICK6.HIS", "old history");
  ASSERT_EQ(::chmod("PICK6.HIS", 0600), 0);
  fs::create_directory("real");
  dir.Write("real/PICK6.LOT", "old lottery");
  fs::create_symlink("real/PICK6.LOT", "PICK6.LOT");
  dos::FileChange change(".");
  change.Replace("pick6.his", "new history");
  change.Replace("PICK6.LOT", "first");
  change.Replace("PICK6.LOT", "new lottery");
  change.Replace("NEW.HIS", "made");
  ASSERT_EQ(change.Commit(), 0);
  EXPECT_EQ(dir.Read("PICK6.HIS"), "new history");
  EXPECT_EQ(dir.Read("real/PICK6.LOT"), "new lottery");
  EXPECT_EQ(dir.Read("NEW.HIS"), "made");
  EXPECT_TRUE(fs::is_symlink("PICK6.LOT"));
  EXPECT_EQ(fs::status("PICK6.HIS").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(testsupport::FileNames(dir.Path()), (std::vector<std::string>{"NEW.HIS", "PICK6.HIS", "PICK6.LOT", "real"}));
  EXPECT_EQ(testsupport::FileNames("real"), (std::vector<std::string>{"PICK6.LOT"}));
}

// A change that cannot be prepared changes nothing: the files stay old and
// no temporary or journal is left.
TEST(FileChange, AFailureBeforeTheJournalChangesNothing) {
  testsupport::TempDir dir;
  dir.Write("PICK6.HIS", "old history");
  fs::create_directory("PICK6.LOT");
  dos::FileChange change(".");
  change.Replace("PICK6.HIS", "new history");
  change.Replace("PICK6.LOT", "new lottery");
  EXPECT_EQ(change.Commit(), EISDIR);
  EXPECT_FALSE(change.LeftForRecovery());
  EXPECT_EQ(dir.Read("PICK6.HIS"), "old history");
  EXPECT_EQ(testsupport::FileNames(dir.Path()), (std::vector<std::string>{"PICK6.HIS", "PICK6.LOT"}));
}

// What a kill leaves once the journal is on disk, at each point of the
// renames: the recovery makes every file new.
TEST(FileChange, RecoveryFinishesAChangeInterruptedAfterItsJournal) {
  for (int renamedBeforeKill = 0; renamedBeforeKill <= 2; ++renamedBeforeKill) {
    testsupport::TempDir dir;
    dir.Write("A.HIS", "old his");
    dir.Write("A.LOT", "old lot");
    dir.Write("A.HIS.tmp-aaaaaa", "new his");
    dir.Write("A.LOT.tmp-bbbbbb", "new lot");
    const std::vector<dos::FileChangeStep> steps = {dos::StepFor("A.HIS", "A.HIS.tmp-aaaaaa", "new his"),
                                                    dos::StepFor("A.LOT", "A.LOT.tmp-bbbbbb", "new lot")};
    dir.Write(dos::FileChangeJournalName, dos::EncodeFileChangeJournal(steps));
    for (int i = 0; i < renamedBeforeKill; ++i)
      fs::rename(steps[static_cast<size_t>(i)].temporary, steps[static_cast<size_t>(i)].target);
    std::string report;
    ASSERT_EQ(dos::RecoverFileChange(".", report), 0);
    EXPECT_EQ(dir.Read("A.HIS"), "new his") << renamedBeforeKill;
    EXPECT_EQ(dir.Read("A.LOT"), "new lot") << renamedBeforeKill;
    EXPECT_EQ(testsupport::FileNames(dir.Path()), (std::vector<std::string>{"A.HIS", "A.LOT"}));
    EXPECT_NE(report.find("A.HIS, A.LOT"), std::string::npos) << report;
    ASSERT_EQ(dos::RecoverFileChange(".", report), 0);
    EXPECT_EQ(report, "") << "nothing the second time";
  }
}

// A journal is acted on only when it is whole, names nothing but our own
// temporaries beside their targets and every file it names holds the
// content it says; anything else is set aside, untouched.
TEST(FileChange, ADamagedOrCraftedJournalIsSetAsideNeverActedOn) {
  auto journal = [](std::vector<std::pair<std::string, std::string>> steps, const std::string& content = "new") {
    std::vector<dos::FileChangeStep> out;
    for (auto& [target, temporary] : steps) out.push_back(dos::StepFor(target, temporary, content));
    return dos::EncodeFileChangeJournal(out);
  };
  const std::string good = journal({{"A.LOT", "A.LOT.tmp-bbbbbb"}});
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut short", good.substr(0, good.size() - 3)},
      {"one byte changed", [&] { std::string b = good; b[14] ^= 1; return b; }()},
      {"an older version's", [&] { std::string b = good; b[7] = '1'; return b; }()},
      {"names a file as its temporary", journal({{"A.LOT", "passwd"}})},
      {"temporary of another target", journal({{"A.LOT", "B.LOT.tmp-bbbbbb"}})},
      {"climbs out of the folder", journal({{"../A.LOT", "A.LOT.tmp-bbbbbb"}})},
      {"relative folder", journal({{"sub/A.LOT", "A.LOT.tmp-bbbbbb"}})},
      {"temporary in another folder", journal({{"A.LOT", "x/A.LOT.tmp-bbbbbb"}})},
      {"same target twice", journal({{"A.LOT", "A.LOT.tmp-bbbbbb"}, {"A.LOT", "A.LOT.tmp-cccccc"}})},
      {"no steps", journal({})},
      // A temporary left by a write that never got this far, or damaged
      // since: renaming it would write back what nobody saved.
      {"a temporary holding other bytes", journal({{"A.LOT", "A.LOT.tmp-bbbbbb"}}, "nex")},
      {"a temporary cut short", journal({{"A.LOT", "A.LOT.tmp-bbbbbb"}}, "new and longer")},
      {"a step already renamed whose target is not the new content",
       journal({{"A.HIS", "A.HIS.tmp-dddddd"}, {"A.LOT", "A.LOT.tmp-bbbbbb"}})},
      {"larger than any journal", good + std::string(3 * 1024 * 1024, 'x')},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    dir.Write("A.LOT", "old");
    dir.Write("A.HIS", "old");
    dir.Write("B.LOT.tmp-bbbbbb", "other");
    dir.Write("A.LOT.tmp-bbbbbb", "new");
    dir.Write("passwd", "secret");
    dir.Write(dos::FileChangeJournalName, c.bytes);
    std::string report;
    ASSERT_EQ(dos::RecoverFileChange(".", report), 0) << c.what;
    EXPECT_EQ(dir.Read("A.LOT"), "old") << c.what;
    EXPECT_EQ(dir.Read("A.HIS"), "old") << c.what;
    EXPECT_EQ(dir.Read("passwd"), "secret") << c.what;
    EXPECT_TRUE(dir.Exists(std::string(dos::FileChangeJournalName) + ".bad")) << c.what;
    EXPECT_FALSE(dir.Exists(dos::FileChangeJournalName)) << c.what;
    EXPECT_NE(report.find("set aside"), std::string::npos) << c.what;
  }
}

// Each journal set aside is kept for whoever looks into what went wrong: a
// second one goes beside the first instead of over it.
TEST(FileChangeRecovery, ASecondDamagedJournalIsSetAsideBesideTheFirst) {
  testsupport::TempDir dir;
  const std::string name = dos::FileChangeJournalName;
  for (const char* bytes : {"first damaged journal", "second damaged journal"}) {
    dir.Write(name, bytes);
    std::string report;
    ASSERT_EQ(dos::RecoverFileChange(".", report), 0) << report;
  }
  EXPECT_EQ(dir.Read(name + ".bad"), "first damaged journal");
  EXPECT_EQ(dir.Read(name + ".bad2"), "second damaged journal");
  EXPECT_FALSE(dir.Exists(name));
}

}  // namespace
