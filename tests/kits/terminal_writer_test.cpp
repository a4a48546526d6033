// The terminal face's output writer, read back through a model terminal:
// what the terminal would show after each frame, and how much was sent.
#include "kits/terminal/screen_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "kits/codepage/cp437.h"
#include "tests/support/golden_screen.h"
#include "tests/support/vt_screen.h"

namespace {

using term::ColourDepth;
using testsupport::VtCell;
using testsupport::VtScreen;

// Describes the terminal by hand, so the tests don't depend on the machine's own terminal
// database. Only the colour fields follow the argument. Tests that need another kind of terminal
// change single flags on the returned copy.
term::TerminalCaps Caps(ColourDepth depth) {
  term::TerminalCaps caps;
  caps.name = "xterm-256color";
  caps.cursorAddressing = caps.ansi = caps.xtermKind = true;
  caps.backColourErase = caps.autoMargin = caps.eatsNewlineGlitch = true;
  // Sixteen takes the last arm, so it stands for a terminal that reports 256 colours. None gives
  // -1.
  caps.colours = depth == ColourDepth::None ? -1 : depth == ColourDepth::Eight ? 8 : 256;
  caps.depth = depth;
  caps.hideCursor = "\x1b[?25l";
  caps.showCursor = "\x1b[?25h";
  caps.resetAttributes = "\x1b[m";
  caps.clearScreen = "\x1b[H\x1b[2J";
  return caps;
}

// The cell a terminal should show for a cell of the kit's screen.
VtCell Expected(kit::Cell cell, const kit::DisplayOptions& options, ColourDepth depth) {
  // The look comes from the kit's own LookOf. These tests therefore show that a look reached the
  // terminal, not that LookOf chose the right colours.
  const term::CellLook look = term::LookOf(cell.attr, options, depth);
  VtCell out;
  out.ch = look.invisible ? U' ' : codepage::Cp437ToUnicode(cell.ch);
  // Without colours, both fields keep VtCell's defaults, which is what the model terminal has to
  // show as well.
  if (depth != ColourDepth::None) {
    out.foreground = look.foreground;
    out.background = look.background;
  }
  out.bold = look.bold;
  out.underline = look.underline;
  out.reverse = look.reverse;
  return out;
}

// The foreground of a plain blank cannot be seen, so it is left out.
std::string Describe(const VtCell& c) {
  // Reverse paints the foreground as the cell's ground and underline draws a line in it, so either
  // one makes it visible on a blank. Two plain blanks with foregrounds 7 and 15 both read "fg -"
  // and compare equal.
  const bool seen = c.ch != U' ' || c.reverse || c.underline;
  return "U+" + std::to_string(static_cast<int>(c.ch)) + " fg " + (seen ? std::to_string(c.foreground) : "-") + " bg " +
         std::to_string(c.background) + (c.bold ? " bold" : "") + (c.underline ? " underline" : "") +
         (c.reverse ? " reverse" : "");
}

// ASSERT_EQ leaves this helper at the first wrong cell, so a bad frame gives one message instead
// of up to 2000. It ends only the helper: the calling test goes on with its next frame.
void ExpectShows(const VtScreen& vt, const kit::CellScreen& screen, const kit::DisplayOptions& options,
                 ColourDepth depth, const std::string& when) {
  for (int line = 1; line <= screen.Lines(); ++line) {
    for (int column = 1; column <= screen.Columns(); ++column) {
      const VtCell want = Expected(screen.Get(column, line), options, depth);
      ASSERT_EQ(Describe(vt.At(column, line)), Describe(want))
          << when << " at column " << column << ", line " << line;
    }
  }
  // A hidden cursor may rest anywhere, so its position is compared only while it shows.
  const bool cursor = screen.cursorVisible;
  EXPECT_EQ(vt.CursorVisible(), cursor) << when;
  if (cursor) {
    EXPECT_EQ(vt.CursorColumn(), screen.cursorColumn) << when;
    EXPECT_EQ(vt.CursorLine(), screen.cursorLine) << when;
  }
}

// Frames of random changes, each drawn over the last: whatever was drawn
// before, the terminal ends up showing exactly the new screen, at every depth.
TEST(ScreenWriter, TheTerminalShowsEachFrameExactly) {
  for (ColourDepth depth : {ColourDepth::Sixteen, ColourDepth::Eight, ColourDepth::None}) {
    const term::TerminalCaps caps = Caps(depth);
    term::ScreenWriter writer(caps);
    VtScreen vt(80, 25);
    // The same seed starts each depth over, so all three depths draw the same frames.
    std::mt19937 random(7);
    kit::CellScreen screen(25);
    kit::DisplayOptions options;
    for (int frame = 0; frame < 40; ++frame) {
      // The first frame makes as many random changes as there are cells, though some cells are hit
      // twice and others not at all. Later frames change 0 to 59 places, so a frame may bring only
      // a cursor change.
      const int changes = frame == 0 ? 2000 : static_cast<int>(random() % 60);
      for (int i = 0; i < changes; ++i) {
        screen.Put(static_cast<int>(random() % 80) + 1, static_cast<int>(random() % 25) + 1,
                   static_cast<std::uint8_t>(random() % 256), static_cast<std::uint8_t>(random() % 256));
      }
      screen.cursorVisible = random() % 3 == 0;
      screen.cursorColumn = static_cast<int>(random() % 80) + 1;
      screen.cursorLine = static_cast<int>(random() % 25) + 1;
      // From here a cell can look different although nobody has put anything in it. Comparing
      // characters and attributes alone would leave such cells stale.
      if (frame == 20) options.brightBackgrounds = true;
      if (frame == 30) options.monochrome = true;
      std::string out;
      writer.Draw(screen, options, 80, 25, out);
      // One model terminal takes all the frames, so a cell the writer skips by mistake keeps its
      // old look and is found below.
      vt.Feed(out);
      EXPECT_FALSE(vt.Scrolled()) << "frame " << frame;
      ExpectShows(vt, screen, options, depth, "depth " + std::to_string(static_cast<int>(depth)) + ", frame " +
                                                  std::to_string(frame));
    }
  }
}

TEST(ScreenWriter, AfterTheFirstFrameOnlyTheChangedCellsAreSent) {
  const term::TerminalCaps caps = Caps(ColourDepth::Sixteen);
  term::ScreenWriter writer(caps);
  VtScreen vt(80, 25);
  kit::CellScreen screen(25);
  screen.Clear(0x17);
  screen.Write(1, 1, "Ballvane", 0x5E);
  std::string out;
  writer.Draw(screen, {}, 80, 25, out);
  vt.Feed(out);
  // 80 columns by 25 lines: the first frame sends blanks too.
  EXPECT_EQ(vt.Written(), 2000);

  screen.Write(10, 5, "abc", 0x1F);
  screen.Put(80, 25, 'z', 0x4F);
  out.clear();
  writer.Draw(screen, {}, 80, 25, out);
  vt.Feed(out);
  // Three letters and the z. The count covers the last Feed alone, or it would read 2004.
  EXPECT_EQ(vt.Written(), 4);
  EXPECT_EQ(vt.Text(10, 5, 3), "abc");
  EXPECT_EQ(vt.Text(80, 25, 1), "z");
  // Sixty bytes leave room for the text, the cursor moves and the colour changes, but not for one
  // whole line of 80 cells.
  EXPECT_LT(out.size(), 60u);

  out.clear();
  writer.Draw(screen, {}, 80, 25, out);
  EXPECT_TRUE(out.empty()) << "nothing changed, nothing sent";

  // Once the terminal's picture is unknown, everything is drawn again.
  writer.Invalidate();
  // A new model has seen none of the earlier output, so only a complete redraw can fill it.
  VtScreen fresh(80, 25);
  out.clear();
  writer.Draw(screen, {}, 80, 25, out);
  fresh.Feed(out);
  ExpectShows(fresh, screen, {}, ColourDepth::Sixteen, "after Invalidate");
}

// A terminal larger than the screen is black beyond it, whether the
// terminal paints cleared cells in the current background or not.
TEST(ScreenWriter, ALargerTerminalIsBlackBeyondTheScreen) {
  for (bool bce : {true, false}) {
    term::TerminalCaps caps = Caps(ColourDepth::Sixteen);
    // Only the writer is told of the flag. The model terminal is built the same way both times and
    // has to end up black either way.
    caps.backColourErase = bce;
    term::ScreenWriter writer(caps);
    VtScreen vt(100, 30);
    kit::CellScreen screen(25);
    screen.Clear(0x17);
    std::string out;
    writer.Draw(screen, {}, 100, 30, out);
    vt.Feed(out);
    EXPECT_FALSE(vt.Scrolled());
    // The probes sit just right of the screen, at the far end of its last line, just below it, and
    // next to the terminal's last corner.
    for (auto [column, line] : {std::pair{81, 1}, std::pair{100, 25}, std::pair{1, 26}, std::pair{99, 30}})
      EXPECT_EQ(vt.At(column, line).background, 0) << "bce " << bce << " at " << column << "," << line;
    // Attribute 0x17 has PC colour 1 as its background. Terminals number the same blue 4.
    EXPECT_EQ(vt.At(80, 25).background, 4) << "the screen itself is blue";
  }
}

// The last cell of the terminal can scroll the screen on a terminal whose
// cursor wraps at once: it is left out there, and drawn everywhere else.
TEST(ScreenWriter, TheBottomRightCellNeverScrollsTheScreen) {
  for (bool glitch : {true, false}) {
    term::TerminalCaps caps = Caps(ColourDepth::Sixteen);
    caps.eatsNewlineGlitch = glitch;
    term::ScreenWriter writer(caps);
    VtScreen vt(80, 25);
    kit::CellScreen screen(25);
    screen.Clear(0x1F);
    // 0xBC is the double-line corner of code page 437, U+255D. The three bytes expected below are
    // its UTF-8 form.
    screen.Put(80, 25, 0xBC, 0x1F);
    std::string out;
    writer.Draw(screen, {}, 80, 25, out);
    vt.Feed(out);
    EXPECT_FALSE(vt.Scrolled());
    EXPECT_EQ(vt.Text(80, 25, 1), glitch ? "\xe2\x95\x9d" : " ") << "xenl " << glitch;
    // The neighbour is checked as well, so that the corner isn't settled at the cost of the cell
    // beside it.
    EXPECT_EQ(vt.Text(79, 25, 1), " ");
    EXPECT_EQ(vt.At(79, 25).background, 4);
  }
}

TEST(ScreenWriter, AMessageIsCentredAndTheNextFrameDrawsEverything) {
  const term::TerminalCaps caps = Caps(ColourDepth::Sixteen);
  term::ScreenWriter writer(caps);
  VtScreen vt(40, 10);
  kit::CellScreen screen(25);
  screen.Clear(0x17);
  std::string out;
  writer.Draw(screen, {}, 40, 10, out);
  vt.Feed(out);
  out.clear();
  writer.DrawMessage({"Please enlarge", "Ctrl+C leaves"}, 40, 10, out);
  vt.Feed(out);
  EXPECT_EQ(vt.Text(14, 5, 14), "Please enlarge");
  EXPECT_EQ(vt.Text(14, 6, 13), "Ctrl+C leaves");
  EXPECT_FALSE(vt.CursorVisible());
  out.clear();
  writer.Draw(screen, {}, 40, 10, out);
  vt.Feed(out);
  // The kit's screen hasn't changed since the first frame. The message disappears only because
  // DrawMessage made the writer give up its record of what the terminal shows.
  EXPECT_EQ(vt.Text(14, 5, 14), std::string(14, ' '));
  EXPECT_EQ(vt.At(1, 10).background, 4);
}

TEST(WrapWords, BreaksAtBlanksAndCutsOnlyWordsTooLongForALine) {
  // "one two" takes 7 of the 8 places, and "three" would make it 13. The blank at the break goes
  // to neither line.
  EXPECT_EQ(term::WrapWords("one two three", 8), (std::vector<std::string>{"one two", "three"}));
  EXPECT_EQ(term::WrapWords("abcdefghij", 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
  // An empty text gives no lines at all, not one empty line.
  EXPECT_EQ(term::WrapWords("", 10), std::vector<std::string>{});
}

}  // namespace

namespace {

// The top screens as a terminal shows them in each of the three colour
// codes: the PC colours as their own RGB values, as the nearest fixed
// entries of 256, and as the terminal's sixteen ANSI colours.
TEST(ScreenWriter, TheTopScreensInEveryColourCodeMatchTheirDumps) {
  const struct {
    term::ColourCodes codes;
    const char* name;
  } depths[] = {{term::ColourCodes::Direct, "direct"},
                {term::ColourCodes::Palette256, "palette256"},
                {term::ColourCodes::Ansi, "ansi16"}};
  for (const char* screenName : {"tickex_main_menu", "numbix_main_screen"}) {
    const kit::CellScreen screen = testsupport::GoldenScreen(screenName);
    for (const auto& depth : depths) {
      term::TerminalCaps caps = Caps(ColourDepth::Sixteen);
      caps.colourCodes = depth.codes;
      term::ScreenWriter writer(caps);
      std::string out;
      writer.Draw(screen, kit::DisplayOptions{}, 80, screen.Lines(), out);
      VtScreen vt(80, screen.Lines());
      vt.Feed(out);
      EXPECT_TRUE(testsupport::MatchesGoldenColours(vt, std::string(screenName) + "." + depth.name));
    }
  }
}

}  // namespace
