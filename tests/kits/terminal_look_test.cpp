/*
 * Table-driven checks of pure mappings, with no terminal opened. One group turns a PC attribute
 * byte, display options and a colour depth into the curses colours and flags used to draw a cell.
 * The other turns a terminal name and its colour count into that depth, and a name plus two
 * multiplexer flags into whether mouse reports are requested. Every input is passed as an
 * argument, so the rows don't depend on the environment the tests run in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/terminal/cell_look.h"
#include "kits/terminal/terminal_caps.h"

namespace {

using term::CellLook;
using term::ColourDepth;
using term::LookOf;

// Curses colour numbers, ANSI order.
enum { Black = 0, Red = 1, Green = 2, Yellow = 3, Blue = 4, Magenta = 5, Cyan = 6, White = 7 };

// Rows fill this by position. The two neighbouring bools would compile just as well if swapped, so
// keep their order when adding a case.
struct LookCase {
  const char* name;
  // Low four bits are the foreground, bits 4 to 6 the background, and bit 7 the background's
  // brightness. 0x1E is foreground 14 on background 1, expected as Yellow + 8 on Blue.
  std::uint8_t attr;
  bool monochrome;
  bool brightBackgrounds;
  ColourDepth depth;
  CellLook look;
};

// The defaults let a row spell out flags only up to the last one it sets; an underlined look still
// has to pass bold and reverse first.
CellLook Look(int fg, int bg, bool bold = false, bool reverse = false, bool underline = false,
              bool invisible = false) {
  return CellLook{fg, bg, bold, reverse, underline, invisible};
}

// Both sides are compared as this text, so a failure reads in words. A field left out here would
// go unchecked by the table.
std::string Text(const CellLook& l) {
  return "fg " + std::to_string(l.foreground) + " bg " + std::to_string(l.background) +
         (l.bold ? " bold" : "") + (l.reverse ? " reverse" : "") +
         (l.underline ? " underline" : "") + (l.invisible ? " invisible" : "");
}

// Reversed looks keep White on Black and set the reverse flag; the colours themselves aren't
// swapped. In 0xCC both halves are 12, so a bright background would swallow the text; the
// background drops to 4, which is Red in ANSI order. Depth None gives the monochrome look even
// with the monochrome option off.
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
      {"bit 7 shows as the bright background, never as blinking", 0x9F, false, false, S,
       Look(White + 8, Blue + 8)},
      {"bit 7 keeps the dark background where the bright one is the text's colour", 0xCC, false, false, S,
       Look(Red + 8, Red)},
      {"the box that blinked: blue on grey with bit 7", 0xF1, false, false, S, Look(Blue, White + 8)},
      {"bit 7 brightens the background", 0x9F, false, true, S, Look(White + 8, Blue + 8)},
      {"bright brown background", 0xE0, false, true, S, Look(Black, Yellow + 8)},
      // Eight colours: bold stands in for the bright foreground.
      {"eight: yellow on blue", 0x1E, false, false, E, Look(Yellow, Blue, true)},
      {"eight: bright background dropped", 0xF1, false, true, E, Look(Blue, White)},
      {"eight: bit 7 leaves the text steady on the dark background", 0xC7, false, false, E, Look(White, Red)},
      // Monochrome: grey on black, reversed on light backgrounds.
      {"mono: normal", 0x17, true, false, S, Look(White, Black)},
      {"mono: bright", 0x1F, true, false, S, Look(White, Black, true)},
      {"mono: blue on black underlined", 0x01, true, false, S, Look(White, Black, false, false, true)},
      {"mono: light blue on black", 0x09, true, false, S, Look(White, Black, true, false, true)},
      {"mono: blue on blue is not underlined", 0x11, true, false, S, Look(White, Black)},
      {"mono: grey background reversed", 0x70, true, false, S, Look(White, Black, false, true)},
      {"mono: cyan background reversed", 0x3F, true, false, S, Look(White, Black, true, true)},
      {"mono: green background reversed", 0x21, true, false, S, Look(White, Black, false, true)},
      {"mono: red background stays dark", 0x4F, true, false, S, Look(White, Black, true)},
      {"mono: black on black unseen", 0x00, true, false, S, Look(Black, Black, false, false, false, true)},
      {"mono: dark grey on black unseen", 0x08, true, false, S, Look(Black, Black, false, false, false, true)},
      {"mono: bit 7 leaves the text steady", 0x87, true, false, S, Look(White, Black)},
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
  // PC numbers hold blue in bit 0 and red in bit 2, ANSI numbers the reverse, so those two bits
  // trade places while green and brightness stay. For example 6 (110) becomes 3 (011), and 14
  // becomes 11.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(term::CursesColourOf(pc), expected[pc]) << pc;
}

// Every combination of the sixteen colours stays visible: only black on
// black is meant to be unseen, and bit 7 never turns text into its background.
TEST(CellLook, NoAttributeHidesItsTextUnlessItIsMeantToBeUnseen) {
  for (bool bright : {false, true}) {
    kit::DisplayOptions options;
    options.brightBackgrounds = bright;
    // The counter is an int because an eight-bit one would wrap before reaching 256 and never end
    // the loop.
    for (int attr = 0; attr < 256; ++attr) {
      const CellLook look = LookOf(static_cast<std::uint8_t>(attr), options, ColourDepth::Sixteen);
      // Equal colours are exempt, and bit 7 counts towards the background only when bright
      // backgrounds are on. 0xCC is therefore checked with the option off (12 against 4) and
      // exempt with it on (12 against 12).
      const bool sameByDesign = (attr & 0x0F) == ((attr >> 4) & (bright ? 0x0F : 0x07));
      if (!sameByDesign) {
        EXPECT_NE(look.foreground, look.background) << "attribute " << attr;
      }
    }
  }
}

TEST(TerminalCaps, SixteenColoursOnEveryXtermKindEightOnlyOnRealEightColourTerminals) {
  struct DepthCase {
    const char* term;
    int colours;
    ColourDepth depth;
  };
  // The name can raise a count of 8: "xterm" gets sixteen colours where "linux" stays at eight. It
  // can't raise -1, so "xterm-mono" has no colours despite its name.
  const std::vector<DepthCase> cases = {
      {"xterm", 8, ColourDepth::Sixteen},  // xterm's default entry says eight
      {"xterm-256color", 256, ColourDepth::Sixteen},
      {"xterm-16color", 16, ColourDepth::Sixteen},
      {"screen", 8, ColourDepth::Sixteen},
      {"tmux-256color", 256, ColourDepth::Sixteen},
      {"rxvt-unicode", 88, ColourDepth::Sixteen},
      {"xterm-kitty", 256, ColourDepth::Sixteen},
      {"alacritty", 256, ColourDepth::Sixteen},
      {"foot", 256, ColourDepth::Sixteen},
      {"st", 8, ColourDepth::Sixteen},
      {"linux", 8, ColourDepth::Eight},
      {"ansi", 8, ColourDepth::Eight},
      {"vt220", -1, ColourDepth::None},
      {"vt100", -1, ColourDepth::None},
      {"xterm-mono", -1, ColourDepth::None},
      {"stterm-mono", -1, ColourDepth::None},
  };
  for (const auto& c : cases) EXPECT_EQ(term::DepthFor(c.term, c.colours), c.depth) << c.term;
  // "sterm" begins with "st", which the table above gives sixteen colours, so matching on a bare
  // prefix would fail here.
  EXPECT_FALSE(term::IsXtermKind("sterm"));
  EXPECT_FALSE(term::IsXtermKind("linux"));
  EXPECT_FALSE(term::IsXtermKind("vt100"));
}

// GNU screen holds a lone Esc back while the program takes mouse reports:
// the mouse stays off there, and only there.
TEST(TerminalCaps, MouseReportsAreLeftOffInsideGnuScreenOnly) {
  struct Case {
    const char* term;
    bool inGnuScreen, inTmux, wanted;
  };
  // The mouse is off only when the name is a screen one, the GNU screen flag is set and the tmux
  // flag is clear. Row three shows the name alone isn't enough, row six that the flag alone isn't.
  const Case cases[] = {
      {"screen", true, false, false},
      {"screen.xterm-256color", true, false, false},
      {"screen-256color", false, true, true},  // tmux set up with a screen $TERM
      {"screen", true, true, true},            // tmux started inside screen
      {"tmux-256color", true, true, true},     // ... and with its own $TERM
      {"xterm-256color", true, false, true},   // screen's $TERM changed to an xterm one: not told apart
      {"xterm-256color", false, false, true},
  };
  // The flags are printed too, since "screen" appears in two rows with opposite results.
  for (const Case& c : cases)
    EXPECT_EQ(term::MouseReportsWanted(c.term, c.inGnuScreen, c.inTmux), c.wanted)
        << c.term << " screen " << c.inGnuScreen << " tmux " << c.inTmux;
}

}  // namespace
