// PRESETS through its screen: colours changed by key and by mouse show in
// the samples at once and are saved and handed back; the lengths and the
// entry mode; refused lengths; leaving with and without changes; a damaged
// file said and replaced only on Save.
#include <gtest/gtest.h>

#include "stock/presets/presets_app.h"
#include "tests/stock/outside_fixture.h"

namespace stock::fixtures {
namespace {
namespace keys = kit::keys;

// Screen places of the form (its window's interior starts at column 3, line 3).
constexpr int kForegroundColumn = 3, kBackgroundColumn = 28, kSampleColumn = 54;
int EntryLine(int n) { return 4 + n; }
int SwatchColumn(int colour) { return 13 + 4 * colour; }
constexpr int kSwatchLine = 20, kModeLine = 22, kButtonLine = 24;

struct PresetsFixture : OutsideFixture {
  PresetsFixture() : OutsideFixture("PRESETS") {}
  kit::ScriptedInput& Down(int times) {
    for (int i = 0; i < times; ++i) input().Key(keys::Down);
    return input();
  }
  StockPresets Saved() {
    StockPresets p;
    std::string error;
    EXPECT_EQ(ReadPresets(p, error), PresetsRead::Read) << error;
    return p;
  }
};

TEST(PresetsScreen, AColourChangedByKeyOrMouseShowsInTheSamplesAndIsSavedAndHandedBack) {
  PresetsFixture f;
  f.Down(4).Key(keys::Right);                        // F4: red to magenta
  f.input().Click(kBackgroundColumn + 2, EntryLine(3));  // B3 is the one the swatches set
  f.input().Click(SwatchColumn(1), kSwatchLine);        // ... to blue
  ASSERT_TRUE(f.RunsDry([&] { RunPresets(f.app); }));
  EXPECT_EQ(f.TextAt(kForegroundColumn, EntryLine(4), 20), "F4   5 Magenta      ");
  EXPECT_EQ(f.TextAt(kBackgroundColumn, EntryLine(3), 20), "B3   1 Blue         ");
  EXPECT_EQ(f.TextAt(kSampleColumn, EntryLine(3), 13), "(A)DD A STOCK");
  EXPECT_EQ(f.AttrAt(kSampleColumn, EntryLine(3)), 0x15);  // F4 + B3, as the menu will show it
  EXPECT_EQ(f.AttrAt(kSampleColumn, EntryLine(2)), 0x11);  // the grid's F1 + B3 too
  EXPECT_EQ(f.TextAt(kSampleColumn - 1, EntryLine(2), 1), "\xAF") << "a sample that uses B3 is marked";
  EXPECT_EQ(f.TextAt(kSampleColumn - 1, EntryLine(1), 1), " ");
  EXPECT_FALSE(f.dir.Exists("presets.cfg")) << "nothing is written before Save";

  PresetsFixture g;
  g.Down(4).Key(keys::Right);
  g.input().Click(kBackgroundColumn + 2, EntryLine(3)).Click(SwatchColumn(1), kSwatchLine);
  g.input().Key('s').Key(keys::Enter);
  EXPECT_EQ(RunOutsideProgram(g.app, RunPresets), OutsideExit::HandedBack);
  EXPECT_EQ(g.input().Remaining(), 0u);
  StockPresets expected = DefaultPresets();
  expected.foreground[4] = 5;
  expected.background[3] = 1;
  EXPECT_EQ(g.Saved(), expected);
  const StockHandover block = g.HandedBack();
  EXPECT_EQ(block.palette, expected.Palette());
  EXPECT_EQ(block.Colour(4, 3), 0x15);
}

// Black included: the kit draws attribute 0 in the window's own colour, so
// a sample of black on black must be drawn as what it shows.
TEST(PresetsScreen, TabGoesFromPartToPartAndTheArrowsWithinOne) {
  // Tab from F3: the background colours, the swatches, the lengths, the
  // price entry, the buttons, round to the foreground colours; Shift+Tab back.
  struct Case {
    std::vector<int> keys;
    int current;  // the control the keys end on
  } cases[] = {
      {{keys::Down, keys::Down, keys::Down, keys::Tab}, 17},
      {{keys::Tab, keys::Tab}, 33},
      {{keys::Tab, keys::Tab, keys::Right, keys::Right}, 35},
      {{keys::Tab, keys::Tab, keys::Tab}, 49},
      {{keys::Tab, keys::Tab, keys::Tab, keys::Tab}, 52},
      {{keys::Tab, keys::Tab, keys::Tab, keys::Tab, keys::Tab}, 53},
      {{keys::Tab, keys::Tab, keys::Tab, keys::Tab, keys::Tab, keys::Right}, 54},
      {{keys::Tab, keys::Tab, keys::Tab, keys::Tab, keys::Tab, keys::Tab}, 1},
      {{keys::ShiftTab}, 53},
      {{keys::Tab, keys::Down, keys::ShiftTab}, 1},
  };
  for (const Case& c : cases) {
    PresetsFixture f;
    for (const int key : c.keys) f.input().Key(key);
    ASSERT_TRUE(f.RunsDry([&] { RunPresets(f.app); }));
    EXPECT_EQ(f.app.kit().CurrentControl(), c.current) << c.keys.size() << " keys";
  }
  // Six presses from F0 to Save, then Save.
  PresetsFixture g;
  g.Down(2).Key(keys::Right);
  for (int i = 0; i < 5; ++i) g.input().Key(keys::Tab);
  g.input().Key(keys::Enter).Key(keys::Enter);
  EXPECT_EQ(RunOutsideProgram(g.app, RunPresets), OutsideExit::HandedBack);
  EXPECT_EQ(g.Saved().foreground[2], DefaultPresets().foreground[2] + 1);
}

TEST(PresetsScreen, EverySampleShowsItsOwnColourBlackToo) {
  PresetsFixture f;
  f.Down(2).Key(keys::Left).Key(keys::Left);  // F2, the short index line on the black chart: green to black
  ASSERT_TRUE(f.RunsDry([&] { RunPresets(f.app); }));
  // What a cell shows: a block its foreground, a blank its background.
  auto shown = [&](int column, int line) {
    const std::uint8_t attr = f.AttrAt(column, line);
    return f.TextAt(column, line, 1) == " " ? attr >> 4 : attr & 0x0F;
  };
  for (int n = 0; n < 16; ++n) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(shown(kForegroundColumn + 21 + i, EntryLine(n)), n == 2 ? 0 : n) << "F" << n << "\n" << f.Dump();
      EXPECT_EQ(shown(kBackgroundColumn + 21 + i, EntryLine(n)), n) << "B" << n << "\n" << f.Dump();
    }
  }
  EXPECT_EQ(f.TextAt(kSampleColumn, EntryLine(14), 18), std::string(18, ' ')) << "black on the black chart";
  EXPECT_EQ(f.AttrAt(kSampleColumn, EntryLine(14)) >> 4, 0);
}

TEST(PresetsScreen, TheLengthsAndTheEntryModeOfferedToANewStockAreSaved) {
  PresetsFixture f;
  f.Down(32).Type("30").Key(keys::Enter).Type("10").Key(keys::Enter).Key(keys::Enter);  // the chord left blank
  f.input().Key(keys::Right).Key(keys::Right);  // Close Only
  f.input().Key('s').Key(keys::Enter);
  RunPresets(f.app);
  EXPECT_EQ(f.input().Remaining(), 0u);
  const StockPresets saved = f.Saved();
  EXPECT_EQ(saved.longLength, 30);
  EXPECT_EQ(saved.shortLength, 10);
  EXPECT_FALSE(saved.chordLength.has_value());
  EXPECT_EQ(saved.entryMode, EntryCloseOnly);
  EXPECT_EQ(saved.foreground, DefaultPresets().foreground);

  // The mouse cycles the mode and saves.
  PresetsFixture g;
  g.input().Click(48, kModeLine).Click(30, kButtonLine).Key(keys::Enter);
  RunPresets(g.app);
  EXPECT_EQ(g.input().Remaining(), 0u);
  EXPECT_EQ(g.Saved().entryMode, EntryVolumeClose);
}

TEST(PresetsScreen, SaveIsRefusedForLengthsThatCannotStandAndOnAReadOnlyFolder) {
  PresetsFixture f;
  f.Down(32).Type("10").Key(keys::Enter).Type("10").Key(keys::Enter).Key(keys::Enter).Key('s');
  ASSERT_TRUE(f.RunsDry([&] { RunPresets(f.app); }));
  EXPECT_TRUE(f.Shows("DEFAULTS NOT SAVED")) << f.Dump();
  EXPECT_NE(f.Dump().find("long index length (10) must"), std::string::npos) << f.Dump();
  EXPECT_FALSE(f.dir.Exists("presets.cfg"));

  PresetsFixture g;
  g.app.db.SetReadOnly("the folder may not be written");
  g.input().Key(keys::Right).Key('s');
  ASSERT_TRUE(g.RunsDry([&] { RunPresets(g.app); }));
  EXPECT_TRUE(g.Shows("The defaults cannot be saved: the folder may not be written.")) << g.Dump();
  EXPECT_FALSE(g.dir.Exists("presets.cfg"));
}

TEST(PresetsScreen, LeavingAsksOnlyWhenSomethingWasChanged) {
  struct Case {
    std::vector<int> keys;
    bool asked;
  } cases[] = {
      {{keys::Esc}, false},
      {{'c'}, false},
      {{keys::Right, keys::Left, keys::Esc}, false},          // changed and changed back
      {{keys::Right, keys::Esc, 'n', keys::Esc, 'y'}, true},  // No stays on the form, Yes leaves
      {{keys::Right, 'c', 'y'}, true},
  };
  for (const Case& c : cases) {
    PresetsFixture f;
    for (int k : c.keys) f.input().Key(k);
    EXPECT_EQ(RunOutsideProgram(f.app, RunPresets), OutsideExit::HandedBack);
    EXPECT_EQ(f.input().Remaining(), 0u);
    EXPECT_FALSE(f.dir.Exists("presets.cfg"));
    EXPECT_EQ(f.HandedBack().palette, StockHandover{}.palette) << "nothing saved, nothing handed on";
  }
}

TEST(PresetsScreen, ADamagedFileIsSaidTheDefaultsShownAndTheFileKeptUntilSave) {
  const std::string damaged = "foreground 9 9\r\nentry-mode 2\r\n";
  PresetsFixture f;
  f.dir.Write("presets.cfg", damaged);
  ASSERT_TRUE(f.RunsDry([&] { RunPresets(f.app); }));
  EXPECT_TRUE(f.Shows(" DEFAULTS ")) << f.Dump();
  EXPECT_NE(f.Dump().find("presets.cfg, line 1: foreground needs"), std::string::npos) << f.Dump();

  PresetsFixture g;
  g.dir.Write("presets.cfg", damaged);
  g.input().Key(keys::Enter);
  ASSERT_TRUE(g.RunsDry([&] { RunPresets(g.app); }));
  EXPECT_EQ(g.TextAt(kForegroundColumn, EntryLine(9), 20), "F9   9 Light blue   ");
  EXPECT_TRUE(g.Shows("< Full Price Entry >"));

  PresetsFixture left;
  left.dir.Write("presets.cfg", damaged);
  left.input().Key(keys::Enter).Key(keys::Esc);
  RunPresets(left.app);
  EXPECT_EQ(left.input().Remaining(), 0u);
  EXPECT_EQ(left.dir.Read("presets.cfg"), damaged);

  PresetsFixture h;
  h.dir.Write("presets.cfg", damaged);
  h.input().Key(keys::Enter).Key('s').Key(keys::Enter);
  RunPresets(h.app);
  EXPECT_EQ(h.Saved(), DefaultPresets());
}

TEST(PresetsScreen, DefaultsFillsTheFormWithWhatANewStockFolderGets) {
  PresetsFixture f;
  StockPresets custom = DefaultPresets();
  custom.foreground[0] = 7;
  custom.longLength = 40;
  custom.entryMode = EntryCloseOnly;
  f.dir.Write("presets.cfg", PresetsText(custom));
  f.input().Key('d');
  ASSERT_TRUE(f.RunsDry([&] { RunPresets(f.app); }));
  EXPECT_EQ(f.TextAt(kForegroundColumn, EntryLine(0), 20), "F0   0 Black        ");
  EXPECT_TRUE(f.Shows("LONG INDEX LENGTH:    ")) << f.Dump();
  EXPECT_TRUE(f.Shows("< Full Price Entry >"));
  EXPECT_TRUE(f.Shows("These are the defaults of a new stock folder; Save keeps them."));

  PresetsFixture g;
  g.dir.Write("presets.cfg", PresetsText(custom));
  g.input().Key('d').Key('s').Key(keys::Enter);
  RunPresets(g.app);
  EXPECT_EQ(g.input().Remaining(), 0u);
  EXPECT_EQ(g.Saved(), DefaultPresets());
}

}  // namespace
}  // namespace stock::fixtures
