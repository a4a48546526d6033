/*
 * Runs short command strings through RunDrawMacro and checks both the pixels drawn and the pen
 * they leave behind. The pen carries position and colour from one command to the next and from one
 * call to the next, so many cases depend on where the previous move ended. Faulty strings must
 * stop at the fault, report its position and keep the effect of the commands before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "kits/graphics/draw_macro.h"

namespace {

using gfx::Framebuffer;
using gfx::Pen;

int CountColour(const Framebuffer& fb, std::uint8_t colour) {
  int count = 0;
  for (std::uint8_t p : fb.Pixels()) count += p == colour;
  return count;
}

// Also checks that the return value and the error text agree: success leaves the text empty,
// failure fills it. Cases that examine the error itself call RunDrawMacro directly.
bool Draw(Framebuffer& fb, Pen& pen, const std::string& commands) {
  std::string error;
  const bool ok = gfx::RunDrawMacro(fb, pen, commands, error);
  EXPECT_EQ(ok, error.empty()) << error;
  return ok;
}

TEST(GraphicsMacro, EachMoveDrawsItsPixelsAndLeavesThePenAtTheEnd) {
  struct Case {
    const char* commands;
    int dx, dy;  // direction of one step
    int steps;
  };
  const Case cases[] = {
      {"U3", 0, -1, 3}, {"D3", 0, 1, 3}, {"L3", -1, 0, 3}, {"R3", 1, 0, 3},
      {"E3", 1, -1, 3}, {"F3", 1, 1, 3}, {"G3", -1, 1, 3}, {"H3", -1, -1, 3},
      {"R", 1, 0, 1},  // a missing number means 1
      {"u 12", 0, -1, 12},  // lower case, blank before the number
      {"L-2", 1, 0, 2},  // a negative distance goes the other way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    Framebuffer fb;
    Pen pen{100, 100, gfx::kLightCyan};
    ASSERT_TRUE(Draw(fb, pen, c.commands));
    EXPECT_EQ(pen.x, 100 + c.dx * c.steps);
    EXPECT_EQ(pen.y, 100 + c.dy * c.steps);
    // The starting pixel is drawn too, so U3 from (100,100) colours four pixels, down to y = 97.
    for (int k = 0; k <= c.steps; ++k) {
      EXPECT_EQ(fb.Pixel(100 + k * c.dx, 100 + k * c.dy), gfx::kLightCyan) << "step " << k;
    }
    EXPECT_EQ(CountColour(fb, gfx::kLightCyan), c.steps + 1);
  }
}

TEST(GraphicsMacro, MovesChainFromWhereThePenStopped) {
  Framebuffer fb;
  Pen pen{50, 50, gfx::kWhite};
  ASSERT_TRUE(Draw(fb, pen, "R10 D5;L10 U5"));
  EXPECT_EQ(pen.x, 50);
  EXPECT_EQ(pen.y, 50);
  Framebuffer box;
  box.Box(50, 50, 60, 55, gfx::kWhite);
  // The four moves close a rectangle, so the whole picture must equal that of a box with the
  // corners (50,50) and (60,55). The semicolon in the string separates commands just as a blank
  // does.
  EXPECT_EQ(fb.Pixels(), box.Pixels());
}

TEST(GraphicsMacro, BMovesWithoutDrawingForOneMoveOnly) {
  Framebuffer fb;
  Pen pen{10, 10, gfx::kWhite};
  // BR5 takes the pen from 10 to 15 unseen; R2 then draws 15, 16 and 17. The B has no effect on
  // the second move.
  ASSERT_TRUE(Draw(fb, pen, "BR5 R2"));
  EXPECT_EQ(pen.x, 17);
  EXPECT_EQ(CountColour(fb, gfx::kWhite), 3);
  EXPECT_EQ(fb.Pixel(14, 10), gfx::kBlack);
  EXPECT_EQ(fb.Pixel(15, 10), gfx::kWhite);
  EXPECT_EQ(fb.Pixel(17, 10), gfx::kWhite);
}

TEST(GraphicsMacro, ColourAppliesToTheMovesAfterIt) {
  Framebuffer fb;
  Pen pen{10, 10, gfx::kWhite};
  // R2 ends at x = 12, and the red move starts by painting that pixel again; the yellow one does
  // the same at x = 14.
  ASSERT_TRUE(Draw(fb, pen, "R2 C4 R2 c14 D1"));
  EXPECT_EQ(fb.Pixel(10, 10), gfx::kWhite);
  EXPECT_EQ(fb.Pixel(11, 10), gfx::kWhite);
  EXPECT_EQ(fb.Pixel(12, 10), gfx::kRed);  // the shared point takes the later colour
  EXPECT_EQ(fb.Pixel(13, 10), gfx::kRed);
  EXPECT_EQ(fb.Pixel(14, 10), gfx::kYellow);
  EXPECT_EQ(fb.Pixel(14, 11), gfx::kYellow);
  EXPECT_EQ(pen.colour, gfx::kYellow);
}

TEST(GraphicsMacro, MGoesToAPointOrBySignedOffsets) {
  Framebuffer fb;
  Pen pen{0, 0, gfx::kGreen};
  // A sign before the first number makes the pair an offset: from (20,33), +5,-3 leads to (25,30).
  // The one visible move, from y = 30 to 33, draws four pixels.
  ASSERT_TRUE(Draw(fb, pen, "BM20,30 M20,33 BM+5,-3"));
  EXPECT_EQ(pen.x, 25);
  EXPECT_EQ(pen.y, 30);
  EXPECT_EQ(CountColour(fb, gfx::kGreen), 4);
  EXPECT_EQ(fb.Pixel(20, 30), gfx::kGreen);
  EXPECT_EQ(fb.Pixel(20, 33), gfx::kGreen);
}

TEST(GraphicsMacro, NDrawsAndBringsThePenBack) {
  Framebuffer fb;
  Pen pen{30, 30, gfx::kWhite};
  ASSERT_TRUE(Draw(fb, pen, "NR4 ND4"));
  EXPECT_EQ(pen.x, 30);
  EXPECT_EQ(pen.y, 30);
  EXPECT_EQ(fb.Pixel(34, 30), gfx::kWhite);
  EXPECT_EQ(fb.Pixel(30, 34), gfx::kWhite);
  // Each line has five pixels and both share the starting point, hence nine.
  EXPECT_EQ(CountColour(fb, gfx::kWhite), 9);
}

// The two chart markers, from their reference point: exactly the 25 pixels
// of a triangle five pixels tall, and nothing outside it.
TEST(GraphicsMacro, SellMarkerIsAFilledDownwardTriangle) {
  Framebuffer fb;
  Pen pen{200, 150, gfx::kWhite};
  ASSERT_TRUE(Draw(fb, pen, "C12"));
  // The outline runs from (200,150) to (204,146), to (196,146) and back. BU3 then lifts the pen to
  // (200,147), inside it, because a fill that starts on the boundary paints nothing.
  ASSERT_TRUE(Draw(fb, pen, "E4 L8 F4"));
  ASSERT_TRUE(Draw(fb, pen, "BU3"));
  ASSERT_TRUE(Draw(fb, pen, "P12,12"));
  for (int k = 0; k <= 4; ++k) {
    for (int x = 200 - k; x <= 200 + k; ++x) EXPECT_EQ(fb.Pixel(x, 150 - k), gfx::kLightRed) << x << "," << 150 - k;
  }
  // The rows are 1, 3, 5, 7 and 9 pixels wide.
  EXPECT_EQ(CountColour(fb, gfx::kLightRed), 25);
  EXPECT_EQ(pen.x, 200);
  EXPECT_EQ(pen.y, 147);
}

TEST(GraphicsMacro, BuyMarkerIsAFilledUpwardTriangle) {
  Framebuffer fb;
  Pen pen{300, 150, gfx::kWhite};
  // R4 draws the right half of the base, H4 and G4 the two slopes by way of the tip at (300,146),
  // and the last R4 the left half. That brings the pen back to the middle of the base, from where
  // BU3 reaches (300,147), just under the tip.
  ASSERT_TRUE(Draw(fb, pen, "C10 R4 H4 G4 R4 BU3 P10,10"));
  for (int k = 0; k <= 4; ++k) {
    for (int x = 300 - k; x <= 300 + k; ++x) EXPECT_EQ(fb.Pixel(x, 146 + k), gfx::kLightGreen) << x;
  }
  EXPECT_EQ(CountColour(fb, gfx::kLightGreen), 25);
}

TEST(GraphicsMacro, FillWithAnotherBoundaryColourAndFromOnTheBoundary) {
  Framebuffer fb;
  fb.Box(10, 10, 20, 20, gfx::kBlue);
  Pen pen{15, 15, gfx::kWhite};
  // The first number is the fill colour, the second the boundary: yellow spreads up to the blue
  // box and covers its 9 x 9 inside.
  ASSERT_TRUE(Draw(fb, pen, "P14,1"));
  EXPECT_EQ(CountColour(fb, gfx::kYellow), 81);
  ASSERT_TRUE(Draw(fb, pen, "BM10,15 P4,1"));  // pen on the boundary: nothing
  EXPECT_EQ(CountColour(fb, gfx::kRed), 0);
  ASSERT_TRUE(Draw(fb, pen, "BM15,15 P2"));  // boundary defaults to the fill colour
  // No green pixel exists yet, so nothing stops this fill and it runs over the box as well.
  EXPECT_EQ(CountColour(fb, gfx::kGreen), 640 * 350);
}

TEST(GraphicsMacro, MalformedCommandsStopWithAnErrorAfterTheGoodOnes) {
  struct Case {
    const char* commands;
    int penX;  // where the pen is after the good commands before the fault
  };
  // In "R2 Z3" the first move counts and leaves the pen at 12. In "R2 C-1 R2" the pen is also at
  // 12, because nothing after the fault is carried out.
  const Case cases[] = {
      {"R2 Z3", 12}, {"R1 C16", 11}, {"P", 10}, {"P3,", 10}, {"R3 M5", 13},
      {"M5,", 10}, {"R999999999", 10}, {"R2 C-1 R2", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    Framebuffer fb;
    Pen pen{10, 10, gfx::kWhite};
    std::string error;
    EXPECT_FALSE(gfx::RunDrawMacro(fb, pen, c.commands, error));
    EXPECT_NE(error.find("position"), std::string::npos) << error;
    EXPECT_EQ(pen.x, c.penX);
  }
}

TEST(GraphicsMacro, PenNeverLeavesTheDrawingRange) {
  // Thousands of the longest moves one way would run the position past the
  // int range; the move that leaves the range is refused instead.
  std::string far;
  for (int i = 0; i < 30000; ++i) far += "BR100000;";
  Framebuffer fb;
  Pen pen{0, 10, gfx::kWhite};
  std::string error;
  EXPECT_FALSE(gfx::RunDrawMacro(fb, pen, far, error));
  // One command with its semicolon takes nine characters, so the second B is the tenth and its
  // move letter the eleventh, counting from 1.
  EXPECT_NE(error.find("position 11"), std::string::npos) << error;  // the second move
  // The limit itself may be reached, and the refused move leaves the pen where it was.
  EXPECT_EQ(pen.x, 100000);

  // The pen may stand off the screen, as y = -5 shows. Adding 20 to 99990 would pass 100000 and is
  // refused.
  Pen absolute{99990, -5, gfx::kWhite};
  EXPECT_FALSE(gfx::RunDrawMacro(fb, absolute, "M+20,0", error));
  EXPECT_EQ(absolute.x, 99990);
  // Both moves are offsets: 99990 - 100000 = -10, then + 10 gives 0.
  EXPECT_TRUE(Draw(fb, absolute, "M-100000,0 M+10,0"));
  EXPECT_EQ(absolute.x, 0);
}

}  // namespace
