/*
 * Draws points, lines, boxes, flood fills, characters and frames into a fresh framebuffer and
 * checks the resulting pixels one by one. Most cases pair a few exact positions with a count over
 * the whole 640 x 350 picture, so a stray pixel outside the expected shape fails as well. Text is
 * checked cell by cell against the font's own glyph rows, which are tested in their own right
 * between the drawing and the text cases. The last case looks at the labels that text output
 * leaves beside the pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "kits/graphics/font8x8.h"
#include "kits/graphics/framebuffer.h"

namespace {

using gfx::Framebuffer;

// Adds 0 or 1 per pixel over the whole picture, so a pixel that wrapped round to another row is
// counted as well.
int CountColour(const Framebuffer& fb, std::uint8_t colour) {
  int count = 0;
  for (std::uint8_t p : fb.Pixels()) count += p == colour;
  return count;
}

// True when text cell (column, line) shows exactly the glyph `ch` in
// `colour` on `background`.
::testing::AssertionResult CellShows(const Framebuffer& fb, int column, int line, std::uint8_t ch,
                                     std::uint8_t colour, std::uint8_t background = gfx::kBlack) {
  // Columns and lines count from 1, as in Text: cell (76, 43) starts at pixel (600, 336).
  const gfx::GlyphRows& rows = gfx::GlyphOf(ch);
  const int x0 = (column - 1) * 8;
  const int y0 = (line - 1) * 8;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The highest bit of a glyph row is its leftmost pixel, hence 0x80 shifted right by x.
      // Pixels without ink are compared too, so leftovers of an earlier drawing fail the check.
      const std::uint8_t want = (rows[y] & (0x80 >> x)) ? colour : background;
      if (fb.Pixel(x0 + x, y0 + y) != want) {
        return ::testing::AssertionFailure() << "cell (" << column << "," << line << ") pixel (" << x << ","
                                             << y << ") is " << int(fb.Pixel(x0 + x, y0 + y)) << ", want "
                                             << int(want) << " for char " << int(ch);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(GraphicsFramebuffer, PixelsAreClippedAndColoursKeepTheirLowFourBits) {
  Framebuffer fb;
  EXPECT_EQ(fb.Pixels().size(), 640u * 350u);
  // One step beyond the left, right and lower edge. The count is taken over the whole picture
  // because x = 640 on row 0, if it were not clipped, would land at the start of row 1.
  fb.SetPixel(-1, 0, 5);
  fb.SetPixel(640, 0, 5);
  fb.SetPixel(0, 350, 5);
  EXPECT_EQ(CountColour(fb, 5), 0);
  // Reading outside the picture gives black; the line test below relies on this when it scans past
  // the last row.
  EXPECT_EQ(fb.Pixel(-1, -1), gfx::kBlack);
  // 63 is 0x3F, and its low four bits make 15, the value that must be stored.
  fb.SetPixel(639, 349, 63);  // a text attribute: bright white on cyan
  EXPECT_EQ(fb.Pixel(639, 349), gfx::kWhite);
  fb.Clear(gfx::kBlue);
  EXPECT_EQ(CountColour(fb, gfx::kBlue), 640 * 350);
}

TEST(GraphicsFramebuffer, LinesIncludeBothEndsAndStepOnePixelAtATime) {
  struct Case {
    int x0, y0, x1, y1;
  };
  const Case cases[] = {
      {10, 5, 14, 5},     // horizontal
      {14, 5, 10, 5},     // horizontal, drawn backwards
      {20, 30, 20, 10},   // vertical upwards
      {0, 0, 9, 9},       // diagonal
      {100, 100, 103, 120},  // steep
      {300, 200, 250, 190},  // shallow, leftwards
      {7, 7, 7, 7},       // a single point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1);
    Framebuffer fb;
    fb.Line(c.x0, c.y0, c.x1, c.y1, gfx::kYellow);
    const int dx = std::abs(c.x1 - c.x0), dy = std::abs(c.y1 - c.y0);
    // A line has one pixel for each step along its longer axis plus the starting one: (100,100) to
    // (103,120) gives max(3, 20) + 1 = 21, and the single point gives 1.
    EXPECT_EQ(CountColour(fb, gfx::kYellow), std::max(dx, dy) + 1);
    EXPECT_EQ(fb.Pixel(c.x0, c.y0), gfx::kYellow);
    EXPECT_EQ(fb.Pixel(c.x1, c.y1), gfx::kYellow);
    // Along the longer axis every step has exactly one pixel, and each lies
    // within half a pixel of the true line.
    const bool steep = dy > dx;
    // Steps are counted from the smaller coordinate, so the same loop serves lines drawn in either
    // direction.
    for (int i = 0; i <= std::max(dx, dy); ++i) {
      int hits = 0;
      // For lines that are not steep j is a row and runs past 349; those reads fall outside the
      // picture, come back black and are skipped.
      for (int j = 0; j < 640; ++j) {
        const int x = steep ? j : std::min(c.x0, c.x1) + i;
        const int y = steep ? std::min(c.y0, c.y1) + i : j;
        if (fb.Pixel(x, y) != gfx::kYellow) continue;
        ++hits;
        // Lines along an axis have no slope to check, and the single point would divide zero by
        // zero.
        if (dx != 0 && dy != 0) {
          // t is the share of the way from start to end. On the line (300,200) to (250,190) the
          // pixel at x = 275 has t = 0.5, so the ideal y is 195.
          const double t = steep ? double(y - c.y0) / (c.y1 - c.y0) : double(x - c.x0) / (c.x1 - c.x0);
          const double ideal = steep ? c.x0 + t * (c.x1 - c.x0) : c.y0 + t * (c.y1 - c.y0);
          // The small extra allows for rounding when the true line passes exactly between two
          // pixels: at y = 110 the steep line's ideal x is 101.5, and both 101 and 102 are
          // accepted.
          EXPECT_LE(std::abs((steep ? x : y) - ideal), 0.5 + 1e-9);
        }
      }
      EXPECT_EQ(hits, 1) << "step " << i;
    }
  }
}

TEST(GraphicsFramebuffer, LinesLeavingTheScreenKeepTheirVisiblePart) {
  Framebuffer fb;
  // Sixteen points lie on this diagonal, and those from (0,0) to (5,5) are on the screen. Clipping
  // must not shift them, so each is checked by position too.
  fb.Line(-10, -10, 5, 5, gfx::kRed);
  EXPECT_EQ(CountColour(fb, gfx::kRed), 6);
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(fb.Pixel(i, i), gfx::kRed);
  // Columns 600 to 639 are visible, which makes 40 pixels.
  fb.Line(600, 340, 700, 340, gfx::kGreen);
  EXPECT_EQ(CountColour(fb, gfx::kGreen), 40);
}

TEST(GraphicsFramebuffer, BoxOutlineAndFilledBoxCoverExactlyTheirEdges) {
  Framebuffer fb;
  fb.Box(30, 20, 10, 40, gfx::kCyan);  // corners in any order
  for (auto [x, y] : {std::pair{10, 20}, {30, 20}, {10, 40}, {30, 40}, {20, 20}, {10, 30}, {30, 33}, {17, 40}}) {
    EXPECT_EQ(fb.Pixel(x, y), gfx::kCyan) << x << "," << y;
  }
  // Points just inside and just outside the edges, plus the middle, which an outline must leave
  // alone.
  for (auto [x, y] : {std::pair{11, 21}, {29, 39}, {20, 30}, {9, 20}, {31, 40}, {20, 19}, {20, 41}}) {
    EXPECT_EQ(fb.Pixel(x, y), gfx::kBlack) << x << "," << y;
  }
  // Top and bottom have 21 pixels each, and the two sides add the 19 rows between them, so that
  // the corners are not counted twice: 80 in all.
  EXPECT_EQ(CountColour(fb, gfx::kCyan), 2 * 21 + 2 * 19);

  Framebuffer filled;
  filled.FilledBox(42, 40, 32, 10, gfx::kMagenta);
  // Both ends are included: columns 32 to 42 are 11, rows 10 to 40 are 31.
  EXPECT_EQ(CountColour(filled, gfx::kMagenta), 11 * 31);
  EXPECT_EQ(filled.Pixel(32, 10), gfx::kMagenta);
  EXPECT_EQ(filled.Pixel(42, 40), gfx::kMagenta);
  EXPECT_EQ(filled.Pixel(31, 10), gfx::kBlack);
  EXPECT_EQ(filled.Pixel(42, 41), gfx::kBlack);
}

TEST(GraphicsFramebuffer, FloodFillStaysInsideItsBoundary) {
  Framebuffer fb;
  fb.Box(100, 100, 120, 110, gfx::kRed);
  // The fill is told to stop at red alone. This green line would be painted over if the fill
  // escaped from the box, and the count of 350 at the end shows that it did not.
  fb.Line(200, 0, 200, 349, gfx::kGreen);  // another colour, outside
  fb.FloodFill(110, 105, gfx::kYellow, gfx::kRed);
  // The box spans 21 x 11 pixels, so 19 x 9 lie inside its outline.
  EXPECT_EQ(CountColour(fb, gfx::kYellow), 19 * 9);
  EXPECT_EQ(fb.Pixel(101, 101), gfx::kYellow);
  EXPECT_EQ(fb.Pixel(119, 109), gfx::kYellow);
  EXPECT_EQ(fb.Pixel(100, 100), gfx::kRed);
  EXPECT_EQ(fb.Pixel(99, 105), gfx::kBlack);
  EXPECT_EQ(CountColour(fb, gfx::kGreen), 350);
}

TEST(GraphicsFramebuffer, FloodFillPassesThroughPixelsAlreadyOfTheFillColour) {
  Framebuffer fb;
  fb.Box(10, 10, 30, 20, gfx::kWhite);
  fb.Line(20, 11, 20, 19, gfx::kBlue);  // splits the inside, but is not the boundary
  // Starts left of the blue line. A fill that took its own colour for a sign of finished work
  // would stop at column 20 and leave the right part black.
  fb.FloodFill(12, 15, gfx::kBlue, gfx::kWhite);
  // The count covers the whole inside, including the nine pixels that were blue beforehand.
  EXPECT_EQ(CountColour(fb, gfx::kBlue), 19 * 9);
  EXPECT_EQ(fb.Pixel(28, 15), gfx::kBlue);
}

TEST(GraphicsFramebuffer, FloodFillDoesNotSlipThroughADiagonalLine) {
  Framebuffer fb;
  // Neighbouring pixels of this line touch only at their corners, so a fill that also stepped
  // diagonally would leak through to the lower left.
  fb.Line(0, 0, 349, 349, gfx::kWhite);
  fb.FloodFill(300, 10, gfx::kGreen, gfx::kWhite);  // above the diagonal
  EXPECT_EQ(fb.Pixel(10, 300), gfx::kBlack);
  EXPECT_EQ(fb.Pixel(1, 0), gfx::kGreen);
  EXPECT_EQ(fb.Pixel(639, 349), gfx::kGreen);
  // From all 224000 pixels come off the 350 on the line and the triangle below it, 0 + 1 + ... +
  // 349 = 61075, which leaves 162575. The columns right of 349 belong to the filled side.
  EXPECT_EQ(CountColour(fb, gfx::kGreen), 640 * 350 - 350 - 350 * 349 / 2);
}

TEST(GraphicsFramebuffer, FloodFillFromABoundaryPixelOrOffScreenDoesNothing) {
  Framebuffer fb;
  fb.Box(10, 10, 20, 20, gfx::kRed);
  // Three starting points that must paint nothing: one on the boundary itself, one left of the
  // screen and one below it.
  fb.FloodFill(10, 15, gfx::kGreen, gfx::kRed);
  fb.FloodFill(-1, 15, gfx::kGreen, gfx::kRed);
  fb.FloodFill(15, 350, gfx::kGreen, gfx::kRed);
  EXPECT_EQ(CountColour(fb, gfx::kGreen), 0);
  fb.FloodFill(0, 0, gfx::kGreen, gfx::kRed);  // the whole outside, edges included
  // The 11 x 11 box stays out of the count whole, since its outline stops the fill and its inside
  // is never reached.
  EXPECT_EQ(CountColour(fb, gfx::kGreen), 640 * 350 - 11 * 11);
}

TEST(GraphicsFont, PrintableAsciiGlyphsExistAndDifferFromEachOther) {
  std::set<gfx::GlyphRows> seen;
  // The space, 0x20, is left out because its glyph is empty; it is checked after the loop.
  for (int ch = 0x21; ch <= 0x7E; ++ch) {
    EXPECT_TRUE(gfx::HasGlyph(static_cast<std::uint8_t>(ch))) << char(ch);
    const gfx::GlyphRows& rows = gfx::GlyphOf(static_cast<std::uint8_t>(ch));
    // Inserting into the set reports false when an equal glyph is already there, so two characters
    // that look the same are caught.
    EXPECT_TRUE(seen.insert(rows).second) << "glyph of '" << char(ch) << "' repeats another";
  }
  EXPECT_EQ(gfx::GlyphOf(' '), gfx::GlyphRows{});
  EXPECT_FALSE(gfx::HasGlyph(0x01));
  EXPECT_NE(gfx::GlyphOf(0x01), gfx::GlyphRows{});  // shown as a hollow box, not as nothing
}

TEST(GraphicsFont, BoxCharactersReachTheCellEdgesTheirArmsPointTo) {
  // Arms per edge: where the ink meets the top, bottom, left and right edge
  // of the cell ("-" none, "1" single line in the middle, "2" double).
  struct Case {
    std::uint8_t code;
    const char* arms;  // up down left right
  };
  const Case cases[] = {
      {0xDA, "-1-1"}, {0xBF, "-11-"}, {0xC0, "1--1"}, {0xD9, "1-1-"}, {0xC4, "--11"}, {0xB3, "11--"},
      {0xC5, "1111"}, {0xC9, "-2-2"}, {0xBB, "-22-"}, {0xC8, "2--2"}, {0xBC, "2-2-"}, {0xCD, "--22"},
      {0xBA, "22--"}, {0xCE, "2222"}, {0xD1, "-122"}, {0xC7, "22-1"},
  };
  auto edge = [](const gfx::GlyphRows& rows, int side) {
    // The ink pixels along one edge, as a bit mask over positions 0-7.
    int mask = 0;
    // Position i runs from left to right on the top and bottom edge and from top to bottom on the
    // left and right edge.
    for (int i = 0; i < 8; ++i) {
      int x = 0, y = 0;
      switch (side) {
        case 0: x = i; y = 0; break;
        case 1: x = i; y = 7; break;
        case 2: x = 0; y = i; break;
        default: x = 7; y = i; break;
      }
      // The mask counts the other way round from the glyph row: bit 0 stands for the leftmost or
      // topmost pixel.
      if (rows[y] & (0x80 >> x)) mask |= 1 << i;
    }
    return mask;
  };
  for (const Case& c : cases) {
    const gfx::GlyphRows& rows = gfx::GlyphOf(c.code);
    for (int side = 0; side < 4; ++side) {
      // A single line meets the edge at position 3, mask 8; a double one at positions 2 and 4,
      // mask 20. For 0xDA, "-1-1", the bottom and right edges must give 8 and the other two 0.
      // Equal positions on facing edges are what lets adjoining cells join without a break.
      const int want = c.arms[side] == '-' ? 0 : c.arms[side] == '1' ? (1 << 3) : (1 << 2) | (1 << 4);
      EXPECT_EQ(edge(rows, side), want) << "char " << int(c.code) << " side " << side;
    }
  }
}

TEST(GraphicsText, CharactersLandInTheirTextCells) {
  Framebuffer fb;
  fb.Clear(gfx::kBlue);
  fb.Text(1, 1, gfx::kWhite, "A");
  // Five characters from column 76 end exactly in column 80, the last one.
  fb.Text(76, 43, gfx::kLightGrey, "12345");
  fb.Text(79, 20, gfx::kYellow, "XYZ");  // the Z falls off the right edge
  EXPECT_TRUE(CellShows(fb, 1, 1, 'A', gfx::kWhite));
  EXPECT_TRUE(CellShows(fb, 76, 43, '1', gfx::kLightGrey));
  EXPECT_TRUE(CellShows(fb, 80, 43, '5', gfx::kLightGrey));
  EXPECT_TRUE(CellShows(fb, 79, 20, 'X', gfx::kYellow));
  EXPECT_TRUE(CellShows(fb, 80, 20, 'Y', gfx::kYellow));
  // Cells around stay as they were.
  EXPECT_EQ(fb.Pixel(8, 0), gfx::kBlue);
  EXPECT_EQ(fb.Pixel(0, 8), gfx::kBlue);
  EXPECT_EQ(fb.Pixel(599, 340), gfx::kBlue);
  EXPECT_EQ(fb.Pixel(639, 344), gfx::kBlue);  // below line 43
}

TEST(GraphicsText, WithoutBackgroundOnlyTheInkIsDrawn) {
  Framebuffer fb;
  fb.Clear(gfx::kRed);
  // Without a background the pixels between the strokes keep the red beneath them.
  fb.Text(3, 2, gfx::kWhite, "O", std::nullopt);
  EXPECT_TRUE(CellShows(fb, 3, 2, 'O', gfx::kWhite, gfx::kRed));
  // The same character again with the default background: now the whole cell is painted, and the
  // red between the strokes turns black.
  fb.Text(3, 2, gfx::kWhite, "O");
  EXPECT_TRUE(CellShows(fb, 3, 2, 'O', gfx::kWhite, gfx::kBlack));
}

TEST(GraphicsText, FrameHasCornersSidesAndACentredTitle) {
  Framebuffer fb;
  fb.Frame(1, 1, 80, 43, gfx::kWhite, "ACME", gfx::kYellow);
  EXPECT_TRUE(CellShows(fb, 1, 1, 0xDA, gfx::kWhite));
  EXPECT_TRUE(CellShows(fb, 80, 1, 0xBF, gfx::kWhite));
  EXPECT_TRUE(CellShows(fb, 1, 43, 0xC0, gfx::kWhite));
  EXPECT_TRUE(CellShows(fb, 80, 43, 0xD9, gfx::kWhite));
  EXPECT_TRUE(CellShows(fb, 1, 22, 0xB3, gfx::kWhite));
  EXPECT_TRUE(CellShows(fb, 80, 2, 0xB3, gfx::kWhite));
  EXPECT_TRUE(CellShows(fb, 2, 43, 0xC4, gfx::kWhite));
  // " ACME " centred over the 78 cells between the corners: columns 38-43.
  EXPECT_TRUE(CellShows(fb, 37, 1, 0xC4, gfx::kWhite));
  // A space has no ink, so these cells prove that the frame's line is interrupted on both sides of
  // the title, whatever colour is asked for.
  EXPECT_TRUE(CellShows(fb, 38, 1, ' ', gfx::kYellow));
  const std::string title = "ACME";
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(CellShows(fb, 39 + i, 1, title[i], gfx::kYellow));
  EXPECT_TRUE(CellShows(fb, 43, 1, ' ', gfx::kYellow));
  EXPECT_TRUE(CellShows(fb, 44, 1, 0xC4, gfx::kWhite));
  EXPECT_EQ(fb.Pixel(100, 100), gfx::kBlack);  // inside untouched
}

TEST(GraphicsText, LongTitleIsCutBetweenTheCornersAndDoubleFramesUseDoubleLines) {
  Framebuffer fb;
  // Four cells, columns 3 to 6, lie between the corners, so " WIDE TITLE " is cut to " WID". No
  // title colour is given here, and the title comes out in the frame's colour.
  fb.Frame(2, 2, 7, 5, gfx::kLightGrey, "WIDE TITLE", gfx::FrameLines::Double);
  EXPECT_TRUE(CellShows(fb, 2, 2, 0xC9, gfx::kLightGrey));
  EXPECT_TRUE(CellShows(fb, 7, 2, 0xBB, gfx::kLightGrey));
  EXPECT_TRUE(CellShows(fb, 3, 2, ' ', gfx::kLightGrey));
  EXPECT_TRUE(CellShows(fb, 4, 2, 'W', gfx::kLightGrey));
  EXPECT_TRUE(CellShows(fb, 6, 2, 'D', gfx::kLightGrey));
  EXPECT_TRUE(CellShows(fb, 2, 4, 0xBA, gfx::kLightGrey));
  EXPECT_TRUE(CellShows(fb, 5, 5, 0xCD, gfx::kLightGrey));
}

}  // namespace

namespace {

// The texts written on the screen are kept as labels with their place and
// colour, less what later texts and frame lines wrote over.
TEST(GraphicsText, TextsAreKeptAsLabelsLessWhatWasWrittenOver) {
  gfx::Framebuffer fb;
  fb.Text(5, 3, 63, "DAY");
  fb.Text(48, 42, gfx::kLightBlue, "Purchase Price Off Scale Low ");
  fb.Text(48, 42, gfx::kLightBlue, "Blue Line - Purchase Price   ");  // the later message wipes the first
  fb.Text(9, 41, gfx::kLightGrey, "05/17");
  fb.Frame(2, 2, 10, 42, gfx::kLightGrey, "100");  // its side runs through the date's second cell
  fb.Text(78, 10, gfx::kWhite, "12345");           // cut at column 80
  const std::vector<gfx::TextLabel> expected = {
      {32, 16, gfx::kWhite, "DAY"},
      {376, 328, gfx::kLightBlue, "Blue Line - Purchase Price   "},
      {64, 320, gfx::kLightGrey, "0"},
      {80, 320, gfx::kLightGrey, "/17"},
      {24, 8, gfx::kLightGrey, " 100 "},
      {616, 72, gfx::kWhite, "123"},
  };
  // Turns the labels into one line of text each, so that a mismatch shows place, colour and
  // wording at once. The order of the labels is compared along with them.
  auto text = [](const std::vector<gfx::TextLabel>& labels) {
    std::string out;
    for (const auto& l : labels)
      out += std::to_string(l.x) + "," + std::to_string(l.y) + " c" + std::to_string(l.colour) + " [" + l.text + "]\n";
    return out;
  };
  EXPECT_EQ(text(fb.Labels()), text(expected));
  // Clearing the picture must drop the labels too, or old texts would outlive their pixels.
  fb.Clear();
  EXPECT_TRUE(fb.Labels().empty());
}

}  // namespace
