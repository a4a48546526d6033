/*
 * Runs a writer on a plain file and again through a symlink, comparing content, mode and link
 * afterwards.
 */
#include "tests/support/file_rules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace testsupport {

void ExpectWriterKeepsModeAndLinks(const std::string& file, const std::function<void(TempDir&)>& setUp,
                                   const std::function<void()>& write) {
  namespace fs = std::filesystem;
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? file + " through a symlink" : file);
    TempDir dir;
    setUp(dir);
    const std::string target = linked ? "real/" + file : file;
    if (linked) {
      fs::create_directory("real");
      fs::rename(file, target);
      // A relative target is resolved from the link's own folder, so `file` has to be a bare name.
      fs::create_symlink(target, file);
    }
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    const std::string before = dir.Read(target);
    write();
    EXPECT_EQ(fs::is_symlink(file), linked);
    EXPECT_TRUE(dir.Read(target) != before) << "the change reached the file itself";
    // status follows the link, so this is the target's mode.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  }
}

}  // namespace testsupport
