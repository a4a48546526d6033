// A RANDOMNO.DAT holding what no settings file holds is refused by every
// reader alike: the analyser's start says so in its box and takes the
// defaults, a setting is never written into it, and neither the tickets
// nor the scan are made from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kits/window_kit/keys.h"
#include "lottery/analysis/scan_engine.h"
#include "lottery/analysis/tickets.h"
#include "lottery/common/settings_file.h"
#include "lottery/numbix/commands.h"
#include "tests/lottery/analysis_fixture.h"
#include "tests/lottery/numbix_fixture.h"
#include "tests/support/temp_dir.h"

namespace lottery {
namespace {

namespace keys = kit::keys;
using kit::keys::Alt;
using testsupport::NumbixFixture;

// The shipped file's bytes, read back from a scratch folder.
std::string DefaultBytes() {
  testsupport::TempDir scratch;
  EXPECT_TRUE(WriteDefaultSettingsFile("RANDOMNO.DAT"));
  return scratch.Read("RANDOMNO.DAT");
}

std::string WithRecord(std::string bytes, int record, int value) {
  bytes[static_cast<std::size_t>(2 * (record - 1))] = static_cast<char>(value & 0xFF);
  bytes[static_cast<std::size_t>(2 * (record - 1) + 1)] = static_cast<char>((value >> 8) & 0xFF);
  return bytes;
}

// The words on the screen dump, frames and lattice left out and the lines
// joined: a long message wraps wherever the box is narrow.
std::string ScreenWords(const std::string& dump) {
  std::string words;
  bool space = true;
  std::size_t at = 0;
  while (at < dump.size()) {
    std::size_t end = dump.find('\n', at);
    if (end == std::string::npos) end = dump.size();
    const std::size_t bar = dump.find('|', at);  // after the line's number
    for (std::size_t i = bar == std::string::npos || bar > end ? at : bar + 1; i < end; ++i) {
      const char c = dump[i] == '#' || dump[i] == '|' ? ' ' : dump[i];
      if (c == ' ' && space) continue;
      words += c;
      space = c == ' ';
    }
    if (!space) words += ' ';
    space = true;
    at = end + 1;
  }
  return words;
}

struct Damage {
  const char* what;
  std::string bytes;
  const char* fault;  // what follows "RANDOMNO.DAT "
};

// Bytes zeroed or overwritten, the file cut or grown: each changed the
// tickets or the settings without a word.
std::vector<Damage> Damages() {
  const std::string sound = DefaultBytes();
  return {
      {"an index record zeroed", WithRecord(sound, 17, 0), "record 17 holds 0, where the index sequence holds 1 to 20"},
      {"an index record above 20", WithRecord(sound, 4999, 21), "record 4999 holds 21, where the index sequence holds 1 to 20"},
      {"a setting overwritten", WithRecord(sound, MonochromeRecord, 0x0101),
       "record 5007 holds 257, where a setting is 0 or 1"},
      {"cut short", sound.substr(0, 4000), "is 4000 bytes long, too short for the 5000 records of the index sequence"},
      {"grown", sound + "xx", "is larger than 10018 bytes (5009 records of 2 bytes)"},
  };
}

TEST(SettingsFileCheck, TheAnalyserSaysADamagedFileAtStartTakesTheDefaultsAndNeverWritesIt) {
  for (const Damage& d : Damages()) {
    SCOPED_TRACE(d.what);
    {
      NumbixFixture f;
      f.dir.Write("RANDOMNO.DAT", d.bytes);
      EXPECT_THROW(RunNumbix(f.app), kit::ScriptExhausted);  // at the box's key
      const std::string screen = f.Dump();
      EXPECT_NE(screen.find("SETTINGS NOT READ"), std::string::npos) << screen;
      EXPECT_NE(ScreenWords(screen).find(std::string("RANDOMNO.DAT ") + d.fault + "."), std::string::npos) << screen;
      EXPECT_EQ(f.app.state.settings.monochrome + f.app.state.settings.soundOn + f.app.state.settings.biasOn, 0);
    }
    // Past the box: colour, and UTILITIES > BIAS ON holds for the run only.
    NumbixFixture f;
    f.dir.Write("RANDOMNO.DAT", d.bytes);
    f.input().Keys({keys::Enter, Alt('u'), keys::Enter});
    EXPECT_THROW(RunNumbix(f.app), kit::ScriptExhausted);
    const std::string screen = f.Dump();
    EXPECT_NE(screen.find("SETTINGS NOT SAVED"), std::string::npos) << screen;
    EXPECT_NE(ScreenWords(screen).find(std::string("The setting was not written: RANDOMNO.DAT ") + d.fault +
                                    ". It holds for this run only."),
              std::string::npos)
        << screen;
    EXPECT_FALSE(f.face.display.lastOptions.monochrome);
    EXPECT_EQ(f.app.state.settings.biasOn, 1);
    EXPECT_EQ(f.dir.Read("RANDOMNO.DAT"), d.bytes) << "the damaged file was written to";
  }
}

// A toggle with no settings file makes none: a file of zero records up to
// the setting would hold no index sequence, and be refused at the next start.
TEST(SettingsFileCheck, AToggleWithoutASettingsFileMakesNone) {
  NumbixFixture f;
  f.input().Keys({Alt('u'), keys::Enter});
  EXPECT_THROW(RunNumbix(f.app), kit::ScriptExhausted);
  EXPECT_NE(ScreenWords(f.Dump()).find("The setting was not written: RANDOMNO.DAT is missing. It holds for this run only."),
            std::string::npos)
      << f.Dump();
  EXPECT_FALSE(std::filesystem::exists("RANDOMNO.DAT"));
  EXPECT_EQ(f.app.state.settings.biasOn, 1);
}

TEST(SettingsFileCheck, NoTicketsAndNoScanFromADamagedFile) {
  for (const Damage& d : Damages()) {
    SCOPED_TRACE(d.what);
    testsupport::TempDir dir;
    dir.Write("RANDOMNO.DAT", d.bytes);
    NumbixState state = fixtures::MakeLottery(20, 6, false, 6, {{1, 2, 3, 4, 5, 6}});
    state.analysis.wheelSize = 12;
    state.tickets.at(1, 1) = 9;  // an earlier wheel's
    EXPECT_EQ(MakeTickets(state), std::string("RANDOMNO.DAT ") + d.fault + " - no tickets were made.");
    EXPECT_EQ(state.tickets.at(1, 1), 0);
    const ScanResult result = RunScan(state, false);
    EXPECT_EQ(result.error, std::string("RANDOMNO.DAT ") + d.fault + " - no tickets were made to scan.");
  }
  // The same folder with the file sound wheels as before.
  testsupport::TempDir dir;
  ASSERT_TRUE(WriteDefaultSettingsFile("RANDOMNO.DAT"));
  NumbixState state = fixtures::MakeLottery(20, 6, false, 6, {{1, 2, 3, 4, 5, 6}});
  state.analysis.wheelSize = 12;
  EXPECT_EQ(MakeTickets(state), "");
  EXPECT_EQ(SettingsFileProblem("RANDOMNO.DAT"), "");
}

}  // namespace
}  // namespace lottery
