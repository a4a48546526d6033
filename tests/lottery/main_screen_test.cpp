#include <gtest/gtest.h>

#include "lottery/common/settings_file.h"
#include "lottery/numbix/commands.h"
#include "lottery/numbix/numbix_menu.h"
#include "lottery/analysis/ranking.h"
#include "tests/lottery/numbix_fixture.h"
#include "tests/support/golden_screen.h"

namespace {

namespace keys = kit::keys;
using kit::keys::Alt;
using testsupport::NumbixFixture;

TEST(NumbixMainScreen, ShowsItsBoxesTextsAndAttributes) {
  // The one queued Esc ends the run, so the cells read below are what the screen left standing at
  // its exit.
  NumbixFixture f;
  f.input().Key(keys::Esc);
  EXPECT_EQ(lottery::RunNumbix(f.app), lottery::NumbixExit::Escape);
  // Status window at 42,15: text from column 44, line 17.
  EXPECT_EQ(f.TextAt(44, 17, 30), "LOTTERY DATAFILE:None         ");
  EXPECT_EQ(f.TextAt(44, 18, 22), "STRATEGY:None         ");
  EXPECT_EQ(f.TextAt(44, 19, 24), "WHEEL SIZE:None         ");
  // Attributes hold the background in the high digit and the foreground in the low one: 0x71 is
  // blue on light grey, 0x4F further down bright white on red.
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
  // Four cells from column 77 end at column 80, so this takes in the last cell of the last line.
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
  // One Down in the FILES menu must hand over command word 1, two Downs command word 2. Both start
  // the same program, so the word alone tells it which job to do.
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
    // Stops the test here if nothing was started, since the next lines index the first entry.
    ASSERT_EQ(f.dos.starts.size(), 1u);
    EXPECT_EQ(f.dos.starts[0].name, "numbfile");
    lottery::HandoverBlock block = lottery::DeserializeHandover(f.dos.starts[0].block);
    EXPECT_EQ(block.commandWord, c.mode);
    EXPECT_EQ(block.inDataDirectory, 1);
  }
}

TEST(NumbixMainScreen, AMissingSiblingProgramIsReportedAndTheMainScreenComesBack) {
  NumbixFixture f;
  // The start is still recorded when it fails, so the name asked for can be checked below.
  f.dos.startFails = true;
  // Up from the item marked first goes round to the end of the menu.
  f.input().Keys({Alt('u'), keys::Up, keys::Enter});  // FILE CONVERSION
  f.input().Key(keys::Enter);                          // the message box
  // This Esc can only end the run if the main screen is reading keys again after the box.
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
  lottery::ToggleSetting(f.app, lottery::SwitchedSetting::Bias);
  EXPECT_EQ(st.settings.biasOn, 1);
  EXPECT_EQ(st.analysis.strategyName, lottery::HighestHitName);
  EXPECT_EQ(st.analysis.rankedNumbers[1], 1);
  EXPECT_GT(st.analysis.numberScores[1], st.analysis.numberScores[6]);
  EXPECT_EQ(lottery::ReadSettingsRecord("RANDOMNO.DAT", 5009), 1);
}

}  // namespace

namespace {

// The menu table drives the bar: every item runs something and is chosen in
// its open menu by a letter no other item of that menu has, the first one of
// the caption it shows under either value of its setting.
TEST(NumbixMenuTable, EveryItemHasAHandlerAndALetterOfItsOwn) {
  std::span<const lottery::NumbixMenu> menus = lottery::NumbixMenus();
  ASSERT_EQ(menus.size(), 6u);
  lottery::Settings off, on;
  on.biasOn = on.monochrome = on.soundOn = 1;
  for (const lottery::Settings& settings : {off, on}) {
    for (const lottery::NumbixMenu& menu : menus) {
      std::string letters;
      for (const lottery::NumbixCommand& c : menu.commands) {
        SCOPED_TRACE(std::string(c.name) + (&settings == &on ? " on" : " off"));
        EXPECT_NE(c.run, nullptr);
        const char letter = lottery::CommandLetter(c, settings);
        EXPECT_EQ(lottery::CommandCaption(c, settings).front(), letter);
        EXPECT_EQ(letters.find(letter), std::string::npos) << "letter used twice in " << menu.title;
        letters += letter;
      }
    }
  }
}

// In monochrome the display item reads COLOR and C chooses it.
TEST(NumbixMenuTable, ASwitchedItemIsChosenByTheLetterItShows) {
  NumbixFixture f;
  ASSERT_TRUE(lottery::WriteDefaultSettingsFile("RANDOMNO.DAT"));
  ASSERT_TRUE(lottery::WriteSettingsRecord("RANDOMNO.DAT", lottery::MonochromeRecord, 1));
  f.input().Keys({Alt('u'), 'c', keys::Esc});
  EXPECT_EQ(lottery::RunNumbix(f.app), lottery::NumbixExit::Escape);
  EXPECT_EQ(lottery::ReadSettingsRecord("RANDOMNO.DAT", lottery::MonochromeRecord), 0);
}

// On a folder that cannot be written the items that change the lottery
// files say so and start nothing; the others go on as always.
TEST(NumbixMenuTable, ReadOnlyRefusalsFollowTheTable) {
  struct Case {
    char menuLetter;
    int itemLetter;
    bool refused;
  } cases[] = {{'f', 'a', true}, {'f', 'd', true}, {'f', 'e', true}, {'t', 'e', true}, {'u', 'f', false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.menuLetter)) + static_cast<char>(c.itemLetter));
    NumbixFixture f;
    f.app.state.readOnlyReason = "the data folder cannot be written";
    f.input().Keys({Alt(c.menuLetter), c.itemLetter});
    if (c.refused) {
      ASSERT_TRUE(f.RunsDry([&] { lottery::RunNumbix(f.app); }));
      EXPECT_TRUE(f.Shows(" READ-ONLY ")) << f.Dump();
      EXPECT_TRUE(f.Shows("the data folder cannot be written.")) << f.Dump();
      EXPECT_TRUE(f.dos.starts.empty());
    } else {
      EXPECT_EQ(lottery::RunNumbix(f.app), lottery::NumbixExit::StartedProgram);
      ASSERT_EQ(f.dos.starts.size(), 1u);
      EXPECT_EQ(f.dos.starts[0].name, "remaker");
    }
  }
}

}  // namespace

namespace {

// The pointer is kept over the menu bar's titles and the items of its
// pull-downs, as the bar places them: from column 5 (FILES) to column 77,
// where QUIT's pull-down, which hangs past the main window, ends; from the
// bar's line 3 to line 8, the last item of the four-item menus.
TEST(NumbixMainScreen, ThePointerIsKeptOverTheMenuBarAndItsItems) {
  NumbixFixture f;
  ASSERT_TRUE(f.RunsDry([&] { lottery::RunNumbix(f.app); }));
  kit::WindowKit& kit = f.app.kit();
  struct Cell {
    int column, line;
    bool allowed;
  } cells[] = {{5, 3, true}, {4, 3, false}, {77, 8, true}, {78, 8, false}, {40, 9, false}, {40, 2, false}};
  for (const Cell& c : cells) EXPECT_EQ(kit.ClickAllowed(c.column, c.line), c.allowed) << c.column << "," << c.line;

  // A click on the far end of EXIT TO DOS chooses it.
  NumbixFixture g;
  g.input().Key(Alt('q'));
  g.input().Click(76, 5);
  EXPECT_EQ(lottery::RunNumbix(g.app), lottery::NumbixExit::ExitToDos);
}

}  // namespace
