// The defaults at work outside PRESETS: the launcher fills the tracker's
// block from them, the tracker's Add offers their entry mode and lengths,
// and the palette a stock folder without them gets keeps every text of the
// tracker's screens readable.
#include <gtest/gtest.h>

#include <functional>

#include "kits/codepage/pc_colours.h"
#include "stock/common/presets.h"
#include "stock/launcher/launcher_app.h"
#include "stock/screens/choice_box.h"
#include "tests/stock/tickex_fixture.h"

namespace stock::fixtures {
namespace {
namespace keys = kit::keys;

// ---- the launcher ------------------------------------------------------------

struct LauncherCase {
  const char* presets;  // presets.cfg, or nullptr for none
  // f4 is compared with palette[4] and b12 with palette[16 + 12], as the sixteen foregrounds come
  // before the backgrounds. A background is handed over times 16: colour 3 becomes 48.
  int f4, b12;          // the palette entries handed over
  // True where a box is expected, which needs an Enter to close it.
  bool faultBox;
};

TEST(Launcher, StartsTheTrackerWithThePaletteOfTheDefaults) {
  StockPresets custom = DefaultPresets();
  custom.foreground[4] = 13;
  custom.background[12] = 3;
  // Kept in a named string because the table below holds the pointer from c_str(), which is good
  // only while this string lives unchanged.
  const std::string customText = PresetsText(custom);
  const LauncherCase cases[] = {
      {nullptr, 4, 192, false},             // none: the defaults
      {customText.c_str(), 13, 48, false},  // its own colours
      {"foreground 1 2\r\n", 4, 192, true}, // damaged: said, and the defaults
  };
  for (const LauncherCase& c : cases) {
    TickexFixture f;
    if (c.presets) f.dir.Write("presets.cfg", c.presets);
    if (c.faultBox) f.input().Key(keys::Enter);
    EXPECT_EQ(RunLauncher(f.face.kit, f.dos), LauncherExit::Started);
    // The Enter queued for the damaged file must be used up; if it were left over, no box would
    // have asked for it.
    EXPECT_EQ(f.input().Remaining(), 0u);
    ASSERT_EQ(f.dos.starts.size(), 1u);
    EXPECT_EQ(f.dos.starts[0].name, "tickex");
    StockHandover block;
    // The block is decoded from the bytes given to the started program, so the palette is checked
    // as the tracker would receive it.
    ASSERT_TRUE(DeserializeHandover(f.dos.starts[0].block, block));
    EXPECT_EQ(block.inDataDirectory, 1);
    EXPECT_EQ(block.palette[4], c.f4);
    EXPECT_EQ(block.palette[16 + 12], c.b12);
    EXPECT_EQ(block.count, 0);
    EXPECT_TRUE(block.tradingDate.empty());
  }
  // The damaged file's box names the fault before the tracker starts.
  TickexFixture f;
  f.dir.Write("presets.cfg", "foreground 1 2\r\n");
  // No key is queued, so the launcher stops where the box waits for one and the screen can be read
  // as it stands.
  ASSERT_TRUE(f.RunsDry([&] { RunLauncher(f.face.kit, f.dos); }));
  EXPECT_TRUE(f.Shows("DEFAULTS NOT USED")) << f.Dump();
  EXPECT_NE(f.Dump().find("presets.cfg, line 1: foreground needs"), std::string::npos) << f.Dump();
  EXPECT_TRUE(f.dos.starts.empty());
}

TEST(Launcher, AMissingTrackerIsSaidAndTheScreenLeftClear) {
  TickexFixture f;
  f.dos.startFails = true;
  // The first run has no key and stops at the message; the second, on the same fixture, gets an
  // Enter and can return its exit value.
  ASSERT_TRUE(f.RunsDry([&] { RunLauncher(f.face.kit, f.dos); }));
  EXPECT_NE(f.Dump().find("The program \"tickex\" is not installed."), std::string::npos) << f.Dump();
  f.input().Key(keys::Enter);
  EXPECT_EQ(RunLauncher(f.face.kit, f.dos), LauncherExit::TrackerMissing);
  EXPECT_EQ(f.TextAt(1, 12, 80), std::string(80, ' '));
}

// ---- Add offers the defaults ----------------------------------------------------

TEST(TickexAddDefaults, TheEntryModeAndTheLengthsAreOfferedAndMayBeTakenWithEnter) {
  struct Case {
    const char* presets;
    // Pressed from the mode the defaults offer, so the same keys lead elsewhere if another mode is
    // offered.
    std::vector<int> modeKeys;
    // Close only asks for one price, full price entry for four; the number of entries must fit the
    // mode chosen.
    std::vector<std::string> prices;
    std::vector<std::string> lengths;  // typed into the index box, "" for Enter alone
    // What the header must hold afterwards. In the second case 30 and 5 come from the file by
    // Enter alone, and 8 from the keys.
    int entryMode, longLength, shortLength, chordLength;
  } cases[] = {
      // Close only offered first: Enter takes it; the lengths taken as offered.
      {"foreground 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\nbackground 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\n"
       "lengths 30 10 5\nentry-mode 3\n",
       {keys::Enter}, {"11.5"}, {"", "", ""}, EntryCloseOnly, 30, 10, 5},
      // A length typed over the offered one; Up from the offered mode chooses the one above it.
      {"foreground 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\nbackground 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\n"
       "lengths 30 - 5\nentry-mode 2\n",
       {keys::Up, keys::Enter}, {"12", "10", "11.5", "5000"}, {"", "8", ""}, EntryFullPrice, 30, 8, 5},
  };
  for (const Case& c : cases) {
    TickexFixture f;
    f.Load();
    // Written after Load, so the values can reach the dialogs only if Add reads the file when it
    // runs.
    f.dir.Write("presets.cfg", c.presets);
    // All keys are queued before AddStock runs, in the order it asks: name, mode, prices, 'a',
    // lengths, 'a'.
    f.input().Type("ACME").Key(keys::Enter);
    for (int k : c.modeKeys) f.input().Key(k);
    for (const std::string& p : c.prices) f.input().Type(p).Key(keys::Enter);
    f.input().Key('a');
    for (const std::string& l : c.lengths) f.input().Type(l).Key(keys::Enter);
    f.input().Key('a');
    AddStock(f.app);
    // A prompt too few would leave keys here.
    EXPECT_EQ(f.input().Remaining(), 0u);
    const StockHeader h = f.Header(1);
    EXPECT_EQ(h.entryMode, c.entryMode);
    EXPECT_EQ(h.longLength, c.longLength);
    EXPECT_EQ(h.shortLength, c.shortLength);
    EXPECT_EQ(h.chordLength, c.chordLength);
  }
}

TEST(TickexAddDefaults, ADamagedFileIsSaidOnceAndNoneOfItIsOffered) {
  TickexFixture f;
  f.Load();
  // The first two lines are good and only the third is short of colours, so this shows that one
  // bad line drops the whole file.
  f.dir.Write("presets.cfg", "entry-mode 3\nlengths 30 10 5\nforeground 1\n");
  ASSERT_TRUE(f.RunsDry([&] { AddStock(f.app); }));
  EXPECT_TRUE(f.Shows("DEFAULTS NOT USED")) << f.Dump();
  EXPECT_NE(f.Dump().find("presets.cfg, line 3: foreground needs"), std::string::npos) << f.Dump();

  TickexFixture g;
  g.Load();
  g.dir.Write("presets.cfg", "entry-mode 3\nlengths 30 10 5\nforeground 1\n");
  // The first Enter closes the box. The four prices that follow fit only the full price mode: had
  // mode 3 been offered, one price would have been asked for and the later keys would have gone
  // astray.
  g.input().Key(keys::Enter).Type("ACME").Key(keys::Enter).Key(keys::Enter);  // the first mode, as without defaults
  g.input().Type("12").Key(keys::Enter).Type("10").Key(keys::Enter).Type("11").Key(keys::Enter);
  g.input().Type("1").Key(keys::Enter).Key('a');
  ASSERT_TRUE(g.RunsDry([&] { AddStock(g.app); }));
  EXPECT_TRUE(g.Shows("INDEX SETTING")) << g.Dump();
  // The spaces after the colon are part of the text looked for; an offered 30 would stand there
  // and break the match.
  EXPECT_TRUE(g.Shows("LONG INDEX LENGTH:    ")) << "blank, as without defaults\n" << g.Dump();
}

// ---- the default palette keeps the tracker readable ----------------------------

// Every letter and digit on the screen against its background (bit 7 of
// the attribute is the bright half of the background).
void ExpectReadable(const TickexFixture& f, const char* screen) {
  // The least contrast that passes; anything below it is a fault.
  constexpr double kLeast = 2.0;
  const kit::CellScreen& cells = f.face.kit.Screen();
  int faults = 0;
  for (int line = 1; line <= cells.Lines(); ++line)
    for (int column = 1; column <= 80; ++column) {
      const char ch = f.TextAt(column, line, 1)[0];
      // The cast is needed because isalnum is undefined for negative values, which characters
      // above 127 are where char is signed. Blanks, punctuation and frames are passed over.
      if (!std::isalnum(static_cast<unsigned char>(ch))) continue;
      const std::uint8_t attr = f.AttrAt(column, line);
      // All four upper bits are kept as the background: attribute 0xC4 is colour 4 on colour 12,
      // not on colour 4.
      const double contrast = codepage::PcContrast(attr & 0x0F, (attr >> 4) & 0x0F);
      // The count goes up only for a fault, as && stops at a good contrast. The first five are
      // reported, each with a dump, and the rest stay quiet so that one bad colour does not flood
      // the output.
      if (contrast < kLeast && faults++ < 5)
        ADD_FAILURE() << screen << ": '" << ch << "' at column " << column << ", line " << line << " in attribute "
                      << int(attr) << " has a contrast of " << contrast << "\n" << f.Dump();
    }
}

TEST(DefaultPalette, EveryTextOfTheTrackersScreensStandsOutFromItsBackground) {
  struct Screen {
    const char* name;
    const char* shows;  // the screen is there
    // Queues the keys that lead to the screen, and may be null where the screen comes up at once.
    std::function<void(TickexFixture&)> script;
    std::function<void(TickexFixture&)> run;
  };
  // Puts one stock in the database, so the lists and menus have something to show and pick.
  const auto put = [](TickexFixture& f) { f.Put("ACME", {12, 10, 11.5f, 5000}); };
  // Each script stops short of the key that would answer its screen, so run halts with it showing.
  // For the 5% warning 13 is typed: it is more than 5% above even the highest stored price, as 12
  // * 1.05 is 12.6.
  const Screen screens[] = {
      {"main menu", "SELECT DESIRED ACTION", put, [](TickexFixture& f) { TrackerMenu(f.app); }},
      {"add: the entry mode", "Full Price Entry", [](TickexFixture& f) { f.input().Type("ACME").Key(keys::Enter); },
       [](TickexFixture& f) { AddStock(f.app); }},
      {"add: a refused close", "NO ZERO VALUES",
       [](TickexFixture& f) { f.input().Type("ACME").Key(keys::Enter).Key(keys::Down).Key(keys::Down).Key(keys::Enter).Type("0").Key(keys::Enter); },
       [](TickexFixture& f) { AddStock(f.app); }},
      {"index setting", "LONG INDEX LENGTH:", nullptr, [](TickexFixture& f) { IndexSettingDialog(f.app, 24, 8); }},
      {"the date", "Accept", [](TickexFixture& f) { f.input().Type("12").Key(keys::Enter).Type("1").Key(keys::Enter).Type("93").Key(keys::Enter); },
       [](TickexFixture& f) {
         std::string unused;
         SetTradingDate(f.app, f.app.tradingDate(), unused, 0);
       }},
      {"adjust box", "Do Not Adjust", [&](TickexFixture& f) { put(f); f.input().Key(keys::Enter).Key('a'); },
       [](TickexFixture& f) { RecalculateIndexes(f.app); }},
      {"indicator change", "CURRENT SETTINGS", [&](TickexFixture& f) { put(f); f.input().Key(keys::Enter).Key('a'); },
       [](TickexFixture& f) { ChangeIndicators(f.app); }},
      {"loading method", "DATA LOADING METHOD", put, [](TickexFixture& f) { DailyUpdate(f.app); }},
      {"5% warning", "CHANGE GREATER THAN 5%", [&](TickexFixture& f) { put(f); f.input().Key('m').Key(keys::Enter).Key('a').Key('k').Type("13").Key(keys::Enter); },
       [](TickexFixture& f) { DailyUpdate(f.app); }},
      {"delete list", "Stock Delete Module", put, [](TickexFixture& f) { DeleteStock(f.app); }},
      {"rename list", "Stock Name Change Module", put, [](TickexFixture& f) { RenameStock(f.app); }},
      {"question box", "Split it 2:1?", nullptr, [](TickexFixture& f) { ChoiceBox(f.app, " SPLIT ", {"Split it 2:1?"}, {"Split", "Cancel"}); }},
  };
  for (const Screen& s : screens) {
    TickexFixture f;
    f.Load();
    // Set before run draws anything, since the check reads the attributes that the drawing leaves
    // in the cells.
    f.app.handover.palette = DefaultPresets().Palette();
    if (s.script) s.script(f);
    // If run came back by itself the screen would already be answered, and checking its colours
    // would prove nothing.
    ASSERT_TRUE(f.RunsDry([&] { s.run(f); })) << s.name;
    // Guards the colour check: a script that ended on another screen could pass it without the
    // named one ever being seen.
    EXPECT_TRUE(f.Shows(s.shows)) << s.name << "\n" << f.Dump();
    ExpectReadable(f, s.name);
  }
}

}  // namespace
}  // namespace stock::fixtures
