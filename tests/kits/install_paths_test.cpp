// Where an installed suite finds its programs and its data folder, and the
// command line every program answers alike.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "kits/dos/data_root.h"
#include "kits/dos/program_search.h"
#include "kits/usage/usage.h"
#include "tests/support/environment_variable.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Each row gives the folder a program runs from and the folders to search, in order, its own
// first. A folder ending in lib/textsuite is paired with the bin two levels up, any other with
// lib/textsuite beside it: /usr/bin gives /usr/lib/textsuite, and /lib/textsuite gives /bin
// without a doubled slash.
TEST(ProgramSearch, TheBuildFolderThenTheSuitesLibFolderOrItsBinFolder) {
  struct Case {
    const char* own;
    std::vector<std::string> folders;
  } cases[] = {
      {"/src/build/bin", {"/src/build/bin", "/src/build/lib/textsuite"}},
      {"/usr/bin", {"/usr/bin", "/usr/lib/textsuite"}},
      {"/opt/ts/lib/textsuite", {"/opt/ts/lib/textsuite", "/opt/ts/bin"}},
      {"/lib/textsuite", {"/lib/textsuite", "/bin"}},
      {"/bin", {"/bin", "/lib/textsuite"}},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::ProgramFolders(c.own), c.folders) << c.own;
}

TEST(ProgramSearch, FindsTheSiblingsOfTheRunningProgramAndNothingByPath) {
  // The tests run from the build's bin folder, beside mkdata.
  EXPECT_EQ(dos::FindSuiteProgram("mkdata"), std::string(SUITE_BIN_DIR) + "/mkdata");
  std::string lookedIn;
  EXPECT_EQ(dos::FindSuiteProgram("no-such-program", &lookedIn), "");
  // A failed search also reports where it looked, so that a caller can name the folders in its
  // message.
  EXPECT_NE(lookedIn.find(SUITE_BIN_DIR), std::string::npos) << lookedIn;
  // Joined to the bin folder this name would reach the real mkdata, so the empty result shows that
  // a name with a path in it is refused, not merely missing.
  EXPECT_EQ(dos::FindSuiteProgram("../bin/mkdata"), "");
  EXPECT_EQ(dos::FindSuiteProgram("/bin/sh"), "");
}

TEST(DataRoot, OptionThenDataThenTheWorkingFolderThenTheUsersOwn) {
  testsupport::TempDir dir;
  const std::string here = dir.Path().string();
  fs::create_directories(dir.Path() / "work/lotto");
  fs::create_directories(dir.Path() / "empty");
  // Points the fallback into the temporary folder, so the test never touches the data folder of
  // whoever runs it.
  EnvironmentVariable xdg("XDG_DATA_HOME", (here + "/xdg").c_str());
  {
    // The block ends this setting before DATA is set again below. While it lasts an option still
    // wins over it, and relative values from either are joined to the working folder, not to the
    // process's current one.
    EnvironmentVariable data("DATA", "from-env");
    EXPECT_EQ(dos::ChooseDataRoot("lotto", "opt", here + "/work").root, here + "/work/opt");
    EXPECT_EQ(dos::ChooseDataRoot("lotto", "/abs", here + "/work").root, "/abs");
    EXPECT_EQ(dos::ChooseDataRoot("lotto", "", here + "/work").root, here + "/work/from-env");
  }
  EnvironmentVariable data("DATA", nullptr);
  const dos::DataRootChoice working = dos::ChooseDataRoot("lotto", "", here + "/work");
  EXPECT_EQ(working.root, here + "/work");
  EXPECT_FALSE(working.userFolder);
  // A working folder with lotto/ alone is still the tracker's data folder
  // (which then says its stock/ is missing), never split from it.
  EXPECT_EQ(dos::ChooseDataRoot("stock", "", here + "/work").root, here + "/work");
  // Has to come before the next call, which falls back to this folder: until then no choice may
  // have created it.
  EXPECT_FALSE(fs::exists(dir.Path() / "xdg"));
  const dos::DataRootChoice elsewhere = dos::ChooseDataRoot("stock", "", here + "/empty");
  EXPECT_EQ(elsewhere.root, here + "/xdg/textsuite");
  EXPECT_TRUE(elsewhere.userFolder);
}

TEST(DataRoot, TheUsersOwnFolderIsLaidOutOnceAsMkdataDoes) {
  testsupport::TempDir dir;
  const std::string here = dir.Path().string();
  fs::create_directories(dir.Path() / "empty");
  EnvironmentVariable data("DATA", nullptr);
  // Neither deep nor xdg exists yet, so the call has to make several levels of folders.
  EnvironmentVariable xdg("XDG_DATA_HOME", (here + "/deep/xdg").c_str());
  const dos::DataRootChoice first = dos::ChooseDataRoot("lotto", "", here + "/empty");
  ASSERT_EQ(first.root, here + "/deep/xdg/textsuite") << first.error;
  EXPECT_TRUE(first.laidOut);
  // Asking for lotto lays out the stock files as well, which is why the later call for stock finds
  // nothing left to do.
  for (const char* file : {"lotto/RANDOMNO.DAT", "lotto/FIVE69PB.LOT", "lotto/lottery.slb", "stock/stock.idx",
                           "stock/folio.dat"})
    EXPECT_TRUE(fs::is_regular_file(dir.Path() / "deep/xdg/textsuite" / file)) << file;
  // The folders it made on the way are the user's alone.
  struct stat st {};
  ASSERT_EQ(::stat((here + "/deep").c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  const dos::DataRootChoice again = dos::ChooseDataRoot("stock", "", here + "/empty");
  EXPECT_EQ(again.root, first.root);
  EXPECT_FALSE(again.laidOut);
}

TEST(DataRoot, WithoutAHomeItAsksForAFolder) {
  testsupport::TempDir dir;
  EnvironmentVariable data("DATA", nullptr);
  // With a relative XDG_DATA_HOME ignored and HOME unset, no place is left for a user folder, and
  // the empty working folder does not qualify either.
  EnvironmentVariable xdg("XDG_DATA_HOME", "relative/is/ignored");
  EnvironmentVariable home("HOME", nullptr);
  const dos::DataRootChoice choice = dos::ChooseDataRoot("lotto", "", dir.Path().string());
  EXPECT_EQ(choice.root, "");
  EXPECT_NE(choice.error.find("--data DIR"), std::string::npos) << choice.error;
  // Would catch the relative path being created under the working folder after all.
  EXPECT_TRUE(testsupport::FileNames(dir.Path()).empty());
}

// What a call prints on a stream, as text.
std::string Printed(const std::function<int(std::FILE*)>& call, int& status) {
  std::FILE* file = std::tmpfile();
  status = call(file);
  // The position after the call is the length written, so it must be read before the rewind.
  std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
  std::rewind(file);
  text.resize(std::fread(text.data(), 1, text.size(), file));
  std::fclose(file);
  return text;
}

// Status 0 means the question was answered and the program should end; -1 means it was not one,
// and the program goes on. After a double dash --help is an ordinary argument, and -h is not
// recognised.
TEST(Usage, HelpAndVersionAnywhereBeforeADoubleDash) {
  const usage::Program program{"tool", {"tool DIR", "tool --x FILE"}, "Does things.\n"};
  struct Case {
    std::vector<const char*> args;
    int status;
    const char* starts;
  } cases[] = {
      {{"tool", "--help"}, 0, "usage: tool DIR\n       tool --x FILE\n\nDoes things.\n"},
      {{"tool", "a", "--version"}, 0, "tool (textsuite) "},
      {{"tool", "--", "--help"}, -1, ""},
      {{"tool", "-h"}, -1, ""},
      {{"tool"}, -1, ""},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv;
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    int status = 0;
    const std::string out = Printed(
        [&](std::FILE* f) { return usage::AnswerHelpOrVersion(program, static_cast<int>(argv.size()), argv.data(), f); },
        status);
    EXPECT_EQ(status, c.status) << c.args.size();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the version number after the prefix may vary.
    EXPECT_EQ(out.rfind(c.starts, 0), 0u) << out;
  }
  EXPECT_EQ(usage::VersionLine("tool"), std::string("tool (textsuite) ") + usage::SuiteVersion());
  // The comparison above would also hold for an empty version, so that is ruled out here.
  EXPECT_NE(std::string(usage::SuiteVersion()), "");
}

// Here -1 means carry on with the folder found, if any, 0 that help was printed, and 2 a usage
// error. An empty value after --data= counts as missing, and a second --data is refused rather
// than overriding the first.
TEST(Usage, AFullScreenProgramTakesNothingButOneDataFolder) {
  const usage::Program program = usage::ScreenProgram("numbix", "The analyser.\n");
  struct Case {
    std::vector<const char*> args;
    int status;
    const char* folder;
  } cases[] = {
      {{"numbix"}, -1, ""},
      {{"numbix", "--data", "d"}, -1, "d"},
      {{"numbix", "--data=/x/y"}, -1, "/x/y"},
      {{"numbix", "--data"}, 2, ""},
      {{"numbix", "--data="}, 2, ""},
      {{"numbix", "--data", "a", "--data", "b"}, 2, ""},
      {{"numbix", "data"}, 2, ""},
      {{"numbix", "--help"}, 0, ""},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv;
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    std::string folder;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int status = usage::ParseScreenProgram(program, static_cast<int>(argv.size()), argv.data(), folder);
    // Both captures end before the checks, so that failure messages reach the real streams.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status) << c.args.back();
    if (status == -1) {
      EXPECT_EQ(folder, c.folder) << c.args.back();
    } else if (status == 2) {
      // A usage error is explained on standard error, while help goes to standard output.
      EXPECT_NE(err.find("usage: numbix [--data DIR]\n"), std::string::npos) << err;
    } else {
      EXPECT_NE(out.find("$XDG_DATA_HOME/textsuite"), std::string::npos) << out;
    }
  }
}

}  // namespace
