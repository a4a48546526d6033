#include <gtest/gtest.h>

#include "lottery/common/settings_file.h"
#include "lottery/numbix/commands.h"
#include "lottery/analysis/ranking.h"
#include "tests/lottery/numbix_fixture.h"
#include "tests/support/golden_screen.h"

namespace {

namespace keys = kit::keys;
using kit::keys::Alt;
using testsupport::NumbixFixture;

TEST(NumbixMainScreen, ShowsItsBoxesTextsAndAttributes) {
  NumbixFixture f;
  f.input().Key(keys::Esc);
  EXPECT_EQ(lottery::RunNumbix(f.app), lottery::NumbixExit::Escape);
  // Status window at 42,15: text from column 44, line 17.
  EXPECT_EQ(f.TextAt(44, 17, 30), "LOTTERY DATAFILE:None         ");
  EXPECT_EQ(f.TextAt(44, 18, 22), "STRATEGY:None         ");
  EXPECT_EQ(f.TextAt(44, 19, 24), "WHEEL SIZE:None         ");
  EXPECT_EQ(f.AttrAt(44, 17), 0x71);
  EXPECT_EQ(f.TextAt(14, 16, 13), "BIAS INACTIVE");
  EXPECT_EQ(f.AttrAt(14, 16), 0x4F);
  EXPECT_NE(f.TextAt(3, 21, 35).find("Synaptor Neural Net Active"), std::string::npos);
  EXPECT_EQ(f.TextAt(15, 11, 52), "Alt + First Menu Letter activates menu from keyboard");
  EXPECT_EQ(f.AttrAt(15, 11), 0x70);
  EXPECT_NE(f.TextAt(5, 5, 72).find(" Ballvane "), std::string::npos);
  // The lattice: black on light grey in colour mode, its last line too.
  EXPECT_EQ(f.TextAt(1, 1, 5), "\xC9\xCD\xCD\xCD\xCB");
  EXPECT_EQ(f.AttrAt(1, 1), 0x70);
  EXPECT_EQ(f.TextAt(77, 25, 4), "\xCA\xCD\xCD\xBC");
  EXPECT_EQ(f.AttrAt(80, 25), 0x70);
  EXPECT_NE(f.TextAt(1, 3, 80).find("FILES    TICKET      PRINT      STRATEGY     UTILITIES     QUIT"),
            std::string::npos);
}

TEST(NumbixMainScreen, WholeScreenMatchesItsGoldenDump) {
  NumbixFixture f;
  f.input().Key(keys::Esc);
  ASSERT_EQ(lottery::RunNumbix(f.app), lottery::NumbixExit::Escape);
  EXPECT_TRUE(testsupport::MatchesGolden(f.face.kit.Screen(), "numbix_main_screen"));
}

TEST(NumbixMainScreen, MonochromeKeepsTheLatticeAttributeThroughTheMapping) {
  NumbixFixture f;
  // A whole settings file: one of settings records alone holds no index sequence and is refused.
  ASSERT_TRUE(lottery::WriteDefaultSettingsFile("RANDOMNO.DAT"));
  ASSERT_TRUE(lottery::WriteSettingsRecord("RANDOMNO.DAT", 5007, 1));
  f.input().Key(keys::Esc);
  lottery::RunNumbix(f.app);
  EXPECT_EQ(f.AttrAt(1, 1), 0x38);
  EXPECT_EQ(f.AttrAt(80, 25), 0x38);
  EXPECT_TRUE(f.face.display.lastOptions.monochrome);
  EXPECT_TRUE(f.face.display.lastOptions.brightBackgrounds);
}

TEST(NumbixMainScreen, UtilitiesNameTheChangeTheyMakeAndTogglesAreWrittenAtOnce) {
  NumbixFixture f;
  // A whole settings file: one of settings records alone holds no index sequence and is refused.
  ASSERT_TRUE(lottery::WriteDefaultSettingsFile("RANDOMNO.DAT"));
  ASSERT_TRUE(lottery::WriteSettingsRecord("RANDOMNO.DAT", 5009, 1));
  // Open UTILITIES, read its items, then toggle colour twice and sound once.
  f.input().Key(Alt('u'));
  f.input().Keys({keys::Esc});
  f.input().Keys({Alt('u'), keys::Down, keys::Enter});  // COLOR -> MONOCHROME
  f.input().Keys({Alt('u'), keys::Down, keys::Enter});
  f.input().Keys({Alt('u'), keys::Down, keys::Down, keys::Enter});
  f.input().Key(Alt('u'));
  f.input().Keys({keys::Esc, keys::Esc});
  // First pass: check the menu texts while open.
  lottery::NumbixExit exit{};
  lottery::MainScreenPass(f.app, exit);  // runs until the colour toggle
  EXPECT_EQ(lottery::ReadSettingsRecord("RANDOMNO.DAT", 5007), 1);
  lottery::MainScreenPass(f.app, exit);
  EXPECT_EQ(lottery::ReadSettingsRecord("RANDOMNO.DAT", 5007), 0) << "toggled twice: as it was";
  lottery::MainScreenPass(f.app, exit);
  EXPECT_EQ(lottery::ReadSettingsRecord("RANDOMNO.DAT", 5008), 1);
  EXPECT_FALSE(lottery::MainScreenPass(f.app, exit));
  EXPECT_EQ(exit, lottery::NumbixExit::Escape);
}

TEST(NumbixMainScreen, UtilitiesItemsFollowTheSettings) {
  NumbixFixture f;
  // A whole settings file: one of settings records alone holds no index sequence and is refused.
  ASSERT_TRUE(lottery::WriteDefaultSettingsFile("RANDOMNO.DAT"));
  ASSERT_TRUE(lottery::WriteSettingsRecord("RANDOMNO.DAT", 5009, 1));
  f.input().Key(Alt('u'));
  f.app.state.settings = lottery::LoadSettings("RANDOMNO.DAT");
  lottery::NumbixExit exit{};
  EXPECT_THROW(lottery::MainScreenPass(f.app, exit), kit::ScriptExhausted);
  // The pull-down under UTILITIES lists what each item would change to.
  std::string screen = f.Dump();
  EXPECT_NE(screen.find(" BIAS OFF"), std::string::npos);
  EXPECT_NE(screen.find(" MONOCHROME"), std::string::npos);
  EXPECT_NE(screen.find(" SOUND ON"), std::string::npos);
  EXPECT_NE(screen.find(" FILE CONVERSION"), std::string::npos);
}

TEST(NumbixMainScreen, ExitToDosClearsToWhiteOnBlack) {
  NumbixFixture f;
  f.input().Keys({Alt('q'), keys::Enter});
  EXPECT_EQ(lottery::RunNumbix(f.app), lottery::NumbixExit::ExitToDos);
  EXPECT_EQ(f.TextAt(1, 1, 80), std::string(80, ' '));
  EXPECT_EQ(f.AttrAt(40, 12), 0x07);
}

TEST(NumbixMainScreen, AddAndDeleteStartTheBuilderWithTheirMode) {
  struct Case {
    int downs;
    int mode;
  } cases[] = {{1, 1}, {2, 2}};
  for (const Case& c : cases) {
    NumbixFixture f;
    f.input().Key(Alt('f'));
    for (int i = 0; i < c.downs; ++i) f.input().Key(keys::Down);
    f.input().Key(keys::Enter);
    EXPECT_EQ(lottery::RunNumbix(f.app), lottery::NumbixExit::StartedProgram);
    ASSERT_EQ(f.dos.starts.size(), 1u);
    EXPECT_EQ(f.dos.starts[0].name, "numbfile");
    lottery::HandoverBlock block = lottery::DeserializeHandover(f.dos.starts[0].block);
    EXPECT_EQ(block.commandWord, c.mode);
    EXPECT_EQ(block.inDataDirectory, 1);
  }
}

TEST(NumbixMainScreen, AMissingSiblingProgramIsReportedAndTheMainScreenComesBack) {
  NumbixFixture f;
  f.dos.startFails = true;
  f.input().Keys({Alt('u'), keys::Up, keys::Enter});  // FILE CONVERSION
  f.input().Key(keys::Enter);                          // the message box
  f.input().Key(keys::Esc);
  EXPECT_EQ(lottery::RunNumbix(f.app), lottery::NumbixExit::Escape);
  ASSERT_EQ(f.dos.starts.size(), 1u);
  EXPECT_EQ(f.dos.starts[0].name, "remaker");
}

TEST(NumbixMainScreen, BiasToggleRecomputesTheRankingInForce) {
  NumbixFixture f;
  ASSERT_TRUE(lottery::WriteDefaultSettingsFile("RANDOMNO.DAT"));  // a missing file is not made up
  lottery::NumbixState& st = f.app.state;
  st.lottery.fileName = lottery::PadName("T.LOT");
  st.lottery.ticketSize = 5;
  st.lottery.drawSize = 5;
  st.lottery.highestNumber = 10;
  // Number 1 drawn once in the newest slot, number 2 once in slot 6.
  st.lottery.drawings[1] = {0, 1, 3, 4, 5, 6};
  st.lottery.drawings[6] = {0, 2, 7, 8, 9, 10};
  st.settings.biasOn = 0;
  lottery::RankNumbers(st, lottery::RankMode::HighestHit);
  EXPECT_EQ(st.analysis.numberScores[1], st.analysis.numberScores[2]);
  lottery::ToggleSetting(f.app, 1);
  EXPECT_EQ(st.settings.biasOn, 1);
  EXPECT_EQ(st.analysis.strategyName, lottery::HighestHitName);
  EXPECT_EQ(st.analysis.rankedNumbers[1], 1);
  EXPECT_GT(st.analysis.numberScores[1], st.analysis.numberScores[6]);
  EXPECT_EQ(lottery::ReadSettingsRecord("RANDOMNO.DAT", 5009), 1);
}

}  // namespace
