// The lottery files under the file layer's rules: a pipe or device in
// place of a file is refused at once with a clear word (never waited on),
// and every writer keeps the mode of the file it replaces and writes
// through a symlink to its target.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "kits/dos/file_change.h"
#include "kits/dos/file_io.h"
#include "kits/sound_clip/sound_kit.h"
#include "lottery/analysis/scan_history.h"
#include "lottery/analysis/scan_save.h"
#include "lottery/common/lottery_data.h"
#include "lottery/common/sample_lotteries.h"
#include "lottery/common/settings_file.h"
#include "lottery/numbix/commands.h"
#include "tests/lottery/numbix_fixture.h"
#include "tests/support/file_rules.h"
#include "tests/support/temp_dir.h"

namespace {

std::string Sample() {
  for (const auto& [name, bytes] : lottery::SampleLotteries())
    if (name == "FIVE69PB.LOT") return bytes;
  return "";
}

TEST(LotteryFileRules, APipeInPlaceOfAFileIsRefusedNotWaitedOn) {
  testsupport::TempDir dir;
  for (const char* name : {"RANDOMNO.DAT", "PIPE.LOT", "PIPE.HIS", "lottery.slb"}) ASSERT_EQ(::mkfifo(name, 0644), 0);
  EXPECT_EQ(lottery::SettingsFileProblem("RANDOMNO.DAT"),
            "RANDOMNO.DAT cannot be read: not a regular file (a pipe, device or socket)");
  EXPECT_EQ(lottery::LoadSettings("RANDOMNO.DAT").soundOn, 0);
  EXPECT_FALSE(lottery::WriteSettingsRecord("RANDOMNO.DAT", lottery::SoundOnRecord, 1));
  lottery::LotteryData data;
  EXPECT_EQ(lottery::LoadLotteryFile("", lottery::PadName("PIPE.LOT"), data), lottery::NoticeCode::LoadError);
  std::vector<std::int16_t> values;
  EXPECT_FALSE(lottery::ReadHistoryValues("PIPE.HIS", 6, values).ok());
  sound::SoundKit kit;
  EXPECT_EQ(kit.OpenLibrary("lottery.slb"), sound::kStatusNoLibrary);
  EXPECT_EQ(lottery::SettingsFileProblem("MISSING.DAT"), "") << "a missing file reads as zeros, silently";
}

// The analyser starts on a pipe in place of its settings file and says so
// once, instead of hanging before its first screen.
TEST(LotteryFileRules, TheAnalyserSaysItsSettingsFileCannotBeRead) {
  testsupport::NumbixFixture f;
  ASSERT_EQ(::mkfifo("RANDOMNO.DAT", 0644), 0);
  EXPECT_THROW(lottery::RunNumbix(f.app), kit::ScriptExhausted);  // at the box's key
  EXPECT_NE(f.Dump().find("SETTINGS NOT READ"), std::string::npos) << f.Dump();
  EXPECT_NE(f.Dump().find("RANDOMNO.DAT cannot be read: not a regular file"), std::string::npos) << f.Dump();
}

// Each writer, on a private file and on a symlinked one.
TEST(LotteryFileRules, WritersKeepTheModeAndWriteThroughSymlinks) {
  struct Case {
    const char* what;
    const char* file;  // the name the writer is given
    std::function<void()> write;
  } cases[] = {
      {"the lottery file", "FIVE69PB.LOT",
       [] {
         lottery::LotteryData data;
         data.fileName = lottery::PadName("FIVE69PB.LOT");
         ASSERT_EQ(lottery::LoadLotteryFile("", data.fileName, data), lottery::NoticeCode::None);
         data.drawDates[1] = "01/01/26";
         ASSERT_EQ(lottery::SaveLotteryFile("", data), 0);
       }},
      {"the scan's save", "FIVE69PB.HIS",
       [] {
         lottery::AnalysisContext st;
         st.lottery.fileName = lottery::PadName("FIVE69PB.LOT");
         ASSERT_EQ(lottery::LoadLotteryFile("", st.lottery.fileName, st.lottery), lottery::NoticeCode::None);
         st.lottery.drawDates[0] = "12/20/26";
         for (int j = 1; j <= 6; ++j) st.lottery.drawings[0][j] = static_cast<std::int16_t>(j);
         st.scanTable.at(1, 1, 3) = 5;
         ASSERT_EQ(lottery::PostDrawing(st, true), 0);
       }},
      {"a setting", "RANDOMNO.DAT",
       [] { ASSERT_TRUE(lottery::WriteSettingsRecord("RANDOMNO.DAT", lottery::SoundOnRecord, 1)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::ExpectWriterKeepsModeAndLinks(c.file, [](testsupport::TempDir& dir) {
      dir.Write("FIVE69PB.LOT", Sample());
      ASSERT_TRUE(lottery::WriteDefaultSettingsFile("RANDOMNO.DAT"));
      // A whole history of zeros (7 rows, 4 wheels, 3 to 6 winning numbers).
      std::string history;
      for (int i = 0; i < 7 * 4 * 4; ++i) history += " 0 \r\n";
      dir.Write("FIVE69PB.HIS", history);
    }, c.write);
  }
}

// A posting that cannot write its files (here the change journal's name is
// taken by a folder) leaves the files and the loaded lottery as they were,
// after a scan (Save Entry, with the history) and without one (Post
// another): the drawing is not half posted in memory, where a later save of
// the lottery file would write it without its history.
TEST(LotteryFileRules, APostingThatFailsLeavesTheDrawingUnpostedInMemoryToo) {
  for (const bool writeHistory : {true, false}) {
    SCOPED_TRACE(writeHistory ? "with the history" : "lottery file alone");
    testsupport::TempDir dir;
    dir.Write("FIVE69PB.LOT", Sample());
    ASSERT_EQ(::mkdir(dos::FileChangeJournalName, 0755), 0);
    lottery::AnalysisContext st;
    st.lottery.fileName = lottery::PadName("FIVE69PB.LOT");
    ASSERT_EQ(lottery::LoadLotteryFile("", st.lottery.fileName, st.lottery), lottery::NoticeCode::None);
    st.lottery.drawDates[0] = "12/20/26";
    for (int j = 1; j <= 6; ++j) st.lottery.drawings[0][j] = static_cast<std::int16_t>(j);
    st.analysis.strategyName = lottery::PadName("Lowest Hit");
    const std::string before = lottery::FormatLotteryFile(st.lottery);

    EXPECT_NE(lottery::PostDrawing(st, writeHistory), 0);
    EXPECT_EQ(dir.Read("FIVE69PB.LOT"), Sample());
    EXPECT_FALSE(dir.Exists("FIVE69PB.HIS"));
    EXPECT_TRUE(lottery::FormatLotteryFile(st.lottery) == before);
    EXPECT_EQ(st.lottery.drawDates[0], "12/20/26") << "the typed drawing is still the one being entered";
    EXPECT_EQ(st.analysis.strategyName, lottery::PadName("Lowest Hit"));
  }
}

}  // namespace
