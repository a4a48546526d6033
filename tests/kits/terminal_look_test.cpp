#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kits/terminal/cell_look.h"

namespace {

using term::CellLook;
using term::ColourDepth;
using term::LookOf;

// Curses colour numbers, ANSI order.
enum { Black = 0, Red = 1, Green = 2, Yellow = 3, Blue = 4, Magenta = 5, Cyan = 6, White = 7 };

struct LookCase {
  const char* name;
  std::uint8_t attr;
  bool monochrome;
  bool brightBackgrounds;
  ColourDepth depth;
  CellLook look;
};

CellLook Look(int fg, int bg, bool bold = false, bool blink = false, bool reverse = false,
              bool underline = false, bool invisible = false) {
  return CellLook{fg, bg, bold, blink, reverse, underline, invisible};
}

std::string Text(const CellLook& l) {
  return "fg " + std::to_string(l.foreground) + " bg " + std::to_string(l.background) +
         (l.bold ? " bold" : "") + (l.blink ? " blink" : "") + (l.reverse ? " reverse" : "") +
         (l.underline ? " underline" : "") + (l.invisible ? " invisible" : "");
}

TEST(CellLook, MapsPcAttributesOntoTerminalLooks) {
  const auto S = ColourDepth::Sixteen;
  const auto E = ColourDepth::Eight;
  const auto N = ColourDepth::None;
  const std::vector<LookCase> cases = {
      // Sixteen colours: PC order becomes ANSI order, bright ones + 8.
      {"grey on black", 0x07, false, false, S, Look(White, Black)},
      {"yellow on blue", 0x1E, false, false, S, Look(Yellow + 8, Blue)},
      {"red on cyan", 0x34, false, false, S, Look(Red, Cyan)},
      {"brown on green", 0x26, false, false, S, Look(Yellow, Green)},
      {"light magenta on red", 0x4D, false, false, S, Look(Magenta + 8, Red)},
      {"dark grey on grey", 0x78, false, false, S, Look(Black + 8, White)},
      {"light blue on magenta", 0x59, false, false, S, Look(Blue + 8, Magenta)},
      {"bit 7 blinks by default", 0x9F, false, false, S, Look(White + 8, Blue, false, true)},
      {"bit 7 brightens the background", 0x9F, false, true, S, Look(White + 8, Blue + 8)},
      {"bright brown background", 0xE0, false, true, S, Look(Black, Yellow + 8)},
      // Eight colours: bold stands in for the bright foreground.
      {"eight: yellow on blue", 0x1E, false, false, E, Look(Yellow, Blue, true)},
      {"eight: bright background dropped", 0xF1, false, true, E, Look(Blue, White)},
      {"eight: blink kept", 0xC7, false, false, E, Look(White, Red, false, true)},
      // Monochrome: grey on black, reversed on light backgrounds.
      {"mono: normal", 0x17, true, false, S, Look(White, Black)},
      {"mono: bright", 0x1F, true, false, S, Look(White, Black, true)},
      {"mono: blue on black underlined", 0x01, true, false, S, Look(White, Black, false, false, false, true)},
      {"mono: light blue on black", 0x09, true, false, S, Look(White, Black, true, false, false, true)},
      {"mono: blue on blue is not underlined", 0x11, true, false, S, Look(White, Black)},
      {"mono: grey background reversed", 0x70, true, false, S, Look(White, Black, false, false, true)},
      {"mono: cyan background reversed", 0x3F, true, false, S, Look(White, Black, true, false, true)},
      {"mono: green background reversed", 0x21, true, false, S, Look(White, Black, false, false, true)},
      {"mono: red background stays dark", 0x4F, true, false, S, Look(White, Black, true)},
      {"mono: black on black unseen", 0x00, true, false, S, Look(Black, Black, false, false, false, false, true)},
      {"mono: dark grey on black unseen", 0x08, true, false, S, Look(Black, Black, false, false, false, false, true)},
      {"mono: blink", 0x87, true, false, S, Look(White, Black, false, true)},
      {"mono: bit 7 as bright background", 0x87, true, true, S, Look(White, Black)},
      {"no colours at all: monochrome look", 0x1E, false, false, N, Look(White, Black, true)},
  };
  for (const auto& c : cases) {
    kit::DisplayOptions options;
    options.monochrome = c.monochrome;
    options.brightBackgrounds = c.brightBackgrounds;
    EXPECT_EQ(Text(LookOf(c.attr, options, c.depth)), Text(c.look)) << c.name;
  }
}

TEST(CellLook, CursesColourOfFollowsAnsiOrder) {
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(term::CursesColourOf(pc), expected[pc]) << pc;
}

TEST(CellLook, EveryColourCombinationHasItsOwnPairInRange) {
  struct DepthCase {
    ColourDepth depth;
    int colours;
    int pairLimit;
  };
  for (auto [depth, colours, limit] : {DepthCase{ColourDepth::Sixteen, 16, 256},
                                        DepthCase{ColourDepth::Eight, 8, 64}}) {
    std::set<int> seen;
    for (int bg = 0; bg < colours; ++bg) {
      for (int fg = 0; fg < colours; ++fg) {
        int pair = term::PairNumberOf(fg, bg, depth);
        EXPECT_GE(pair, 0);
        EXPECT_LT(pair, limit);
        EXPECT_TRUE(seen.insert(pair).second) << "pair " << pair << " used twice";
      }
    }
    // Pair 0 is the terminal default the face sets: light grey on black.
    EXPECT_EQ(term::PairNumberOf(White, Black, depth), 0);
  }
  EXPECT_EQ(term::PairNumberOf(Red, Blue, ColourDepth::None), 0);
}

TEST(CellLook, DepthFollowsWhatTheTerminalOffers) {
  EXPECT_EQ(term::DepthOf(true, 256, 65536), ColourDepth::Sixteen);
  EXPECT_EQ(term::DepthOf(true, 16, 256), ColourDepth::Sixteen);
  EXPECT_EQ(term::DepthOf(true, 16, 64), ColourDepth::Eight);  // too few pairs for sixteen
  EXPECT_EQ(term::DepthOf(true, 8, 64), ColourDepth::Eight);
  EXPECT_EQ(term::DepthOf(true, 8, 32), ColourDepth::None);
  EXPECT_EQ(term::DepthOf(false, 8, 64), ColourDepth::None);
}

}  // namespace
