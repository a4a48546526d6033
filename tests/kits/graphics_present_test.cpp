/*
 * Turns small test pictures into terminal output (half blocks, sixel, kitty), decodes that output
 * with readers written here or with libsixel, and compares the result with the source pixels. For
 * half blocks, Feed splits the text into control sequences and glyphs; Control moves the cursor or
 * sets the colours, and Put stores those colours in a cell that the tests read through At. Sixel
 * goes through DecodeSixel and kitty through FromBase64, both back to data that can be compared
 * exactly. Other tests check the picture size computed for a terminal, the resampling, and the
 * writing to a descriptor, where a pipe stands in for the terminal.
 */
#include <gtest/gtest.h>
#include <sixel.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "kits/graphics/png_writer.h"
#include "kits/graphics/terminal/kitty_picture.h"
#include "kits/graphics/terminal/present.h"
#include "kits/graphics/terminal/sixel_picture.h"
#include "tests/support/vt_screen.h"

namespace {

using gfx::ColourDepth;
using gfx::Framebuffer;
using gfx::IndexedImage;

// The PC colour an xterm 256-colour index looks closest to.
int PcColourOf256(int n) {
  // The steps of the 6 x 6 x 6 colour cube are uneven: 95 first, then 40 each. Index 196 is 180
  // into the cube, so red is 180 / 36 = 5 (255), green 30 % 6 = 0 and blue 180 % 6 = 0.
  static constexpr int levels[] = {0, 95, 135, 175, 215, 255};
  int r = 0, g = 0, b = 0;
  if (n >= 232) {
    // The last 24 indexes are a grey ramp from 8 (index 232) to 238 (index 255).
    r = g = b = 8 + 10 * (n - 232);
  } else if (n >= 16) {
    r = levels[(n - 16) / 36];
    g = levels[(n - 16) / 6 % 6];
    b = levels[(n - 16) % 6];
  } else {
    // The first sixteen indexes have no fixed look, since a terminal may set them as it likes.
    // With -1 a picture that uses them matches no PC colour and fails the comparison.
    return -1;
  }
  // Nearest by squared distance over the whole palette; the start value lies above the largest
  // possible distance, 3 * 255 * 255 = 195075. On a tie the lower index stays, as only a strictly
  // smaller distance replaces it.
  int best = -1, bestDistance = 1 << 30;
  for (int i = 0; i < 16; ++i) {
    const gfx::Rgb& p = gfx::Palette()[i];
    const int d = (p.r - r) * (p.r - r) + (p.g - g) * (p.g - g) + (p.b - b) * (p.b - b);
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

// A small terminal that follows cursor positions and colour changes and
// records, for each cell, the PC colours of its upper and lower half.
class HalfBlockScreen {
 public:
  HalfBlockScreen(int columns, int rows) : columns_(columns), cells_(static_cast<std::size_t>(columns * rows)) {}

  // A half stays -1 until something is drawn there, so a test can tell an untouched cell from a
  // black one, which is 0.
  struct Cell {
    int upper = -1, lower = -1;
  };
  // Columns and rows count from 1, as in the terminal's cursor sequences; the position is not
  // range-checked here.
  const Cell& At(int column, int row) const { return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)]; }

  // Accepts just three things: a control sequence, the upper half block and a space. Any other
  // byte, a newline included, is a test failure and ends the feed, so output that could scroll the
  // screen does not pass unnoticed. The ASSERT macros return from this method only; the calling
  // test goes on.
  void Feed(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
      if (text[i] == '\x1b') {
        ASSERT_EQ(text[i + 1], '[') << "at " << i;
        // Parameters run up to the first byte from 0x40 to 0x7E, which names the control. For
        // "\x1b[5;10H" Control gets "5;10" and 'H'.
        std::size_t end = i + 2;
        while (end < text.size() && !(text[end] >= 0x40 && text[end] <= 0x7E)) ++end;
        ASSERT_LT(end, text.size());
        Control(text.substr(i + 2, end - i - 2), text[end]);
        i = end + 1;
      } else if (text.compare(i, 3, "\xE2\x96\x80") == 0) {
        // The glyph's ink covers the upper half, so the foreground is the upper pixel and the
        // background shows through as the lower one.
        Put(foreground_, background_);
        i += 3;
      } else {
        ASSERT_EQ(text[i], ' ') << "unexpected byte " << int(static_cast<unsigned char>(text[i])) << " at " << i;
        // A space has no ink: both halves show the background, which lets an encoder write two
        // equal pixels without setting a foreground.
        Put(background_, background_);
        ++i;
      }
    }
  }

  bool cursorHidden = false;
  bool cleared = false;

 private:
  void Control(const std::string& params, char final) {
    std::vector<int> n;
    std::size_t start = params[0] == '?' ? 1 : 0;
    // Running to size() inclusive makes an empty parameter text yield one 0, so a bare "m" resets
    // the colours and a bare "H" goes to 1,1. "5;10" gives 5 and 10; a leading '?' is skipped.
    while (start <= params.size()) {
      const std::size_t semi = std::min(params.find(';', start), params.size());
      n.push_back(std::atoi(params.substr(start, semi - start).c_str()));
      start = semi + 1;
    }
    if (final == 'H') {
      // A missing or zero coordinate means 1, as terminals read it.
      row_ = n.size() > 0 && n[0] ? n[0] : 1;
      column_ = n.size() > 1 && n[1] ? n[1] : 1;
    } else if (final == 'l' && params == "?25") {
      cursorHidden = true;
    } else if (final == 'J' && params == "2") {
      cleared = true;
    } else if (final == 'm') {
      // One sequence can carry several colour settings, such as "31;44", so the parameters are
      // taken in turn; the extended forms also consume the numbers that follow them.
      for (std::size_t k = 0; k < n.size(); ++k) {
        const int v = n[k];
        int* target = (v == 38 || (v >= 30 && v <= 37) || (v >= 90 && v <= 97)) ? &foreground_ : &background_;
        if (v == 0) {
          foreground_ = background_ = -1;
        } else if ((v == 38 || v == 48) && n.at(k + 1) == 2) {
          *target = -1;
          // The colour must equal a palette entry exactly. Anything else leaves -1 in the target
          // and shows up as a mismatch in the test.
          for (int i = 0; i < 16; ++i) {
            const gfx::Rgb& p = gfx::Palette()[i];
            if (p.r == n.at(k + 2) && p.g == n.at(k + 3) && p.b == n.at(k + 4)) *target = i;
          }
          // Skips the 2 and the three components; the loop's own step then passes the 38 or 48.
          k += 4;
        } else if ((v == 38 || v == 48) && n.at(k + 1) == 5) {
          *target = PcColourOf256(n.at(k + 2));
          k += 2;
        } else {
          // ANSI order black, red, green, yellow, blue, magenta, cyan, white.
          static constexpr int pc[] = {0, 4, 2, 6, 1, 5, 3, 7};
          // The last digit is the ANSI colour in all four ranges, 30, 40, 90 and 100. For 93 it is
          // 3, which maps to PC colour 6, and 8 more for bright gives 14.
          const int base = v % 10;
          const bool bright = v >= 90;
          *target = pc[base] + (bright ? 8 : 0);
        }
      }
    } else {
      ADD_FAILURE() << "unexpected control " << params << final;
    }
  }
  void Put(int upper, int lower) {
    // The row is 0 until the first cursor position arrives, so output that draws before placing
    // the cursor is reported.
    ASSERT_GE(row_, 1);
    // at() throws for a cell past the end of the grid, for example column 81 on the last row of an
    // 80-column screen.
    cells_.at(static_cast<std::size_t>((row_ - 1) * columns_ + column_ - 1)) = Cell{upper, lower};
    ++column_;
  }

  int columns_;
  std::vector<Cell> cells_;
  int row_ = 0, column_ = 1;
  int foreground_ = -1, background_ = -1;
};

IndexedImage TinyImage() {
  IndexedImage image;
  image.width = 4;
  image.height = 6;
  // All sixteen colours occur, and the last two rows put both equal pairs (15 over 15, 3 over 3, 0
  // over 0) and an unequal one (3 over 9) into a cell, so both ways of drawing a cell can be met.
  image.pixels = {0, 1, 2, 3,  4, 5, 6, 7,  8, 9, 10, 11,  12, 13, 14, 15,  15, 3, 3, 0,  15, 9, 3, 0};
  return image;
}

TEST(GraphicsPresent, HalfBlocksShowUpperAndLowerPixelsInEveryColourDepth) {
  for (ColourDepth depth : {ColourDepth::TrueColour, ColourDepth::Colours256, ColourDepth::Colours16}) {
    SCOPED_TRACE(static_cast<int>(depth));
    const IndexedImage image = TinyImage();
    // The last two arguments are the row and the column of the picture's top left cell, in that
    // order. The offset start shows that each picture row is placed by cursor position and not by
    // a line break.
    const std::string text = gfx::EncodeHalfBlocks(image, depth, 5, 10);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    HalfBlockScreen screen(20, 10);
    screen.Feed(text);
    for (int row = 0; row < 3; ++row) {
      for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(screen.At(10 + x, 5 + row).upper, image.At(x, 2 * row)) << x << "," << row;
        EXPECT_EQ(screen.At(10 + x, 5 + row).lower, image.At(x, 2 * row + 1)) << x << "," << row;
      }
    }
    EXPECT_EQ(screen.At(9, 5).upper, -1);  // nothing left of the picture
    EXPECT_EQ(screen.At(10, 8).upper, -1);  // nor below it
  }
}

TEST(GraphicsPresent, OddHeightGetsABlackLowerHalfOnTheLastRow) {
  IndexedImage image;
  image.width = 2;
  image.height = 3;
  image.pixels = {1, 2, 3, 4, 14, 0};
  HalfBlockScreen screen(2, 2);
  screen.Feed(gfx::EncodeHalfBlocks(image, ColourDepth::TrueColour));
  EXPECT_EQ(screen.At(1, 2).upper, 14);
  EXPECT_EQ(screen.At(1, 2).lower, 0);
  EXPECT_EQ(screen.At(2, 2).upper, 0);
}

TEST(GraphicsPresent, ResampleKeepsPixelsAtNativeAndDoubleSize) {
  Framebuffer fb;
  // Scatters every colour over all 350 rows, so a shift or a swapped axis changes the compared
  // pixels.
  for (int i = 0; i < 350; ++i) fb.SetPixel(i * 7 % 640, i, static_cast<std::uint8_t>(i % 16));
  const IndexedImage same = gfx::Resample(fb, 640, 350);
  EXPECT_EQ(same.pixels, fb.Pixels());
  const IndexedImage twice = gfx::Resample(fb, 1280, 700);
  for (int y = 0; y < 350; y += 13) {
    for (int x = 0; x < 640; x += 11) {
      // Checks the lower right pixel of each sampled 2 x 2 block, the one a rounding error would
      // give to the neighbour.
      ASSERT_EQ(twice.At(2 * x + 1, 2 * y + 1), fb.Pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(GraphicsPresent, ShrinkingKeepsThinLinesAndTakesTheCommonestInk) {
  Framebuffer fb;
  fb.Line(0, 100, 639, 100, gfx::kYellow);  // one pixel high
  fb.Line(320, 0, 320, 349, gfx::kLightGrey);  // one pixel wide
  fb.FilledBox(0, 301, 7, 307, gfx::kRed);  // a block of red with
  fb.Line(0, 303, 7, 303, gfx::kBlue);       // one blue row in it
  // A line fills only 7 or 8 of a block's 56 pixels and must still win over black, so black counts
  // only where a block has no other colour.
  const IndexedImage small = gfx::Resample(fb, 80, 50);  // blocks of 8 x 7
  for (int x = 0; x < 80; ++x) {
    // The two lines cross in this block with 7 pixels each, so neither colour is the commoner and
    // the block is left out of both loops.
    if (x == 40) continue;
    EXPECT_EQ(small.At(x, 14), gfx::kYellow) << x;  // rows 98-104
    EXPECT_EQ(small.At(x, 13), gfx::kBlack) << x;
  }
  for (int y = 0; y < 50; ++y) {
    if (y == 14) continue;
    EXPECT_EQ(small.At(40, y), gfx::kLightGrey) << y;
  }
  EXPECT_EQ(small.At(0, 43), gfx::kRed);  // rows 301-307: six red rows, one blue
  EXPECT_EQ(small.At(0, 42), gfx::kBlack);
}

TEST(GraphicsPresent, RenderedHalfBlocksFillTheTerminalWithoutScrolling) {
  Framebuffer fb;
  fb.FilledBox(0, 0, 319, 349, gfx::kRed);
  fb.Line(320, 200, 639, 200, gfx::kYellow);
  gfx::PresentOptions options;
  options.mode = gfx::PresentMode::HalfBlocks;
  options.depth = ColourDepth::Colours16;
  options.terminal = {80, 25, 0, 0};
  std::string out, error;
  ASSERT_TRUE(gfx::RenderForTerminal(fb, options, out, error)) << error;
  EXPECT_EQ(out.find('\n'), std::string::npos);
  HalfBlockScreen screen(80, 25);
  screen.Feed(out);
  EXPECT_TRUE(screen.cursorHidden);
  EXPECT_TRUE(screen.cleared);
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const auto& cell = screen.At(column, row);
      // 25 rows give 50 half rows of 7 pixels each. The line at y = 200 falls into half row 200 /
      // 7 = 28, counted from 0, which is the upper half of row 15.
      const int wantUpper = column <= 40 ? gfx::kRed : row == 15 ? gfx::kYellow : gfx::kBlack;
      const int wantLower = column <= 40 ? gfx::kRed : gfx::kBlack;
      ASSERT_EQ(cell.upper, wantUpper) << column << "," << row;
      ASSERT_EQ(cell.lower, wantLower) << column << "," << row;
    }
  }
}

// Decodes a sixel sequence into PC colours, matching each decoded palette
// entry to the nearest of the sixteen (the sixel palette is in percent).
std::vector<int> DecodeSixel(const std::string& sixel, int& width, int& height) {
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int colours = 0;
  // The decoder takes a pointer to non-const bytes, so it gets a copy.
  std::string copy = sixel;
  const SIXELSTATUS status = sixel_decode_raw(reinterpret_cast<unsigned char*>(copy.data()),
                                              static_cast<int>(copy.size()), &pixels, &width, &height, &palette,
                                              &colours, nullptr);
  EXPECT_TRUE(SIXEL_SUCCEEDED(status));
  std::vector<int> result;
  if (!SIXEL_SUCCEEDED(status)) return result;
  for (int i = 0; i < width * height; ++i) {
    const unsigned char* rgb = palette + 3 * pixels[i];
    int found = -1;
    for (int c = 0; c < 16; ++c) {
      const gfx::Rgb& p = gfx::Palette()[c];
      // Whole percents lose up to about 1.3 of 255, hence the tolerance of 3. A colour near no
      // entry becomes -1.
      if (std::abs(p.r - rgb[0]) <= 3 && std::abs(p.g - rgb[1]) <= 3 && std::abs(p.b - rgb[2]) <= 3) found = c;
    }
    result.push_back(found);
  }
  // The decoder allocates both buffers and leaves them to the caller to free.
  std::free(pixels);
  std::free(palette);
  return result;
}

TEST(GraphicsPresent, SixelIsOneDeviceControlStringThatDecodesToThePicture) {
  Framebuffer fb;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) fb.SetPixel(x, y, static_cast<std::uint8_t>((x / 40 + y / 25) % 16));
  }
  std::string sixel, error;
  ASSERT_TRUE(gfx::EncodeSixel(gfx::Resample(fb, 640, 350), sixel, error)) << error;
  ASSERT_GE(sixel.size(), 4u);
  EXPECT_EQ(sixel.substr(0, 2), "\x1bP");
  const std::size_t q = sixel.find('q');
  ASSERT_NE(q, std::string::npos);
  EXPECT_EQ(sixel.substr(2, q - 2).find_first_not_of("0123456789;"), std::string::npos);
  EXPECT_EQ(sixel.substr(sixel.size() - 2), "\x1b\\");
  // An escape inside the data would end the string early on a terminal, so the first one after the
  // start has to be the terminator.
  EXPECT_EQ(sixel.find('\x1b', 1), sixel.size() - 2);  // no other escape inside
  int width = 0, height = 0;
  const std::vector<int> decoded = DecodeSixel(sixel, width, height);
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 350);
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(decoded[static_cast<std::size_t>(y) * 640 + x], fb.Pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(GraphicsPresent, SixelOfAPictureLowerThanOneBandStartsAtTheTop) {
  IndexedImage image;
  image.width = 3;
  image.height = 2;
  image.pixels = {4, 14, 15, 1, 2, 3};
  std::string sixel, error;
  ASSERT_TRUE(gfx::EncodeSixel(image, sixel, error)) << error;
  int width = 0, height = 0;
  const std::vector<int> decoded = DecodeSixel(sixel, width, height);
  ASSERT_EQ(width, 3);
  // A sixel band is six rows high, so the decoded height may exceed the picture's 2. The first six
  // decoded values are still its two rows, as the width is exactly 3.
  ASSERT_GE(height, 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(decoded[static_cast<std::size_t>(i)], image.pixels[static_cast<std::size_t>(i)]) << i;
}

TEST(GraphicsPresent, SixelPictureFitsAboveTheLastRowInFourToThreeAndWithinTheTerminalsLimit) {
  struct Case {
    gfx::TerminalSize terminal;
    int width, height;
  };
  // With a known pixel size the picture is 4:3: 720 / 24 = 30 for a row leaves 690, and 690 * 4 /
  // 3 = 920. The native size keeps its own proportions when it is cut to the limit: 350 * 600 /
  // 640 = 328.
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0}, 640, 350},              // pixel size unknown: native
      {{80, 24, 0, 0, 0, 0}, 640, 350},
      {{160, 24, 1280, 720, 0, 0}, 920, 690},      // limited by the height less one 30-pixel row
      {{80, 50, 640, 1000, 0, 0}, 640, 480},       // limited by the width
      {{160, 50, 1280, 1000, 1000, 1000}, 1000, 750},  // xterm's default limit of 1000 x 1000
      {{200, 60, 1600, 1200, 800, 480}, 640, 480},     // a VT340's 800 x 480: the height decides
      {{80, 24, 0, 0, 600, 400}, 600, 328},        // native, but wider than the limit
  };
  for (const Case& c : cases) {
    const gfx::PictureSize size = gfx::SixelPictureSize(c.terminal);
    EXPECT_EQ(size.width, c.width) << c.terminal.pixelWidth << "x" << c.terminal.pixelHeight;
    EXPECT_EQ(size.height, c.height) << c.terminal.pixelWidth << "x" << c.terminal.pixelHeight;
  }
}

// Reads until the end or an error. On a pipe the end comes only once every write end is closed.
std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

TEST(GraphicsPresent, PresentWritesTheRenderedBytesToTheDescriptor) {
  Framebuffer fb;
  fb.FilledBox(0, 0, 639, 174, gfx::kBlue);
  for (gfx::PresentMode mode : {gfx::PresentMode::HalfBlocks, gfx::PresentMode::Sixel, gfx::PresentMode::Kitty}) {
    gfx::PresentOptions options;
    options.mode = mode;
    options.terminal = {100, 30, 1000, 600};
    std::string expected, error;
    ASSERT_TRUE(gfx::RenderForTerminal(fb, options, expected, error));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string received;
    // A pipe holds a limited amount, so without a reader running alongside, Present could block
    // for good on a large picture.
    std::thread reader([&] { received = ReadAll(fds[0]); });
    // EXPECT and not ASSERT: returning here would destroy a thread that is still joinable, which
    // terminates the program.
    EXPECT_TRUE(gfx::Present(fb, fds[1], options, error)) << error;
    ::close(fds[1]);
    // The write end has to be closed first, or the reader would wait for more bytes forever. Only
    // after the join may the received text be read here.
    reader.join();
    ::close(fds[0]);
    EXPECT_EQ(received, expected);
    EXPECT_EQ(received.rfind("\x1b[?25l", 0), 0u);
  }
}

TEST(GraphicsPresent, PresentReportsAWriteFailure) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[1]);
  std::string error;
  Framebuffer fb;
  EXPECT_FALSE(gfx::Present(fb, fds[0], gfx::PresentOptions{}, error));  // a read end cannot be written
  EXPECT_FALSE(error.empty());
  ::close(fds[0]);
}

std::vector<unsigned char> FromBase64(const std::string& text) {
  std::vector<unsigned char> out;
  unsigned value = 0;
  int bits = 0;
  for (char c : text) {
    int digit = c >= 'A' && c <= 'Z' ? c - 'A' : c >= 'a' && c <= 'z' ? c - 'a' + 26
                : c >= '0' && c <= '9' ? c - '0' + 52 : c == '+' ? 62 : c == '/' ? 63 : -1;
    // Skips the '=' padding, which carries no bits.
    if (digit < 0) continue;
    value = (value << 6) | static_cast<unsigned>(digit);
    bits += 6;
    // Six bits come in per digit and eight go out as soon as they are there. "TW" gives 19 * 64 +
    // 22 = 1238 with 12 bits; 1238 >> 4 = 77 is 'M', and 4 bits wait for the next digit. Bits left
    // at the end are dropped.
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<unsigned char>((value >> bits) & 0xFF));
    }
  }
  return out;
}

// The kitty protocol: the PNG in chunks of at most 4096 base64 bytes, the
// first naming the picture and its box of cells, each but the last saying
// more follows; put together they are the PNG again.
TEST(KittyPicture, ThePngTravelsInChunksThatJoinToItAgain) {
  Framebuffer fb;
  std::uint32_t seed = 1;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Repeatable noise from the generator's top four bits: it hardly compresses, so the PNG is
      // too large for a single chunk.
      seed = seed * 1103515245u + 12345u;
      fb.SetPixel(x, y, static_cast<std::uint8_t>(seed >> 28));
    }
  }
  std::vector<unsigned char> png;
  std::string error;
  ASSERT_TRUE(gfx::EncodePng(fb, png, error)) << error;
  const std::string out = gfx::EncodeKitty(png, {64, 24}, 7);
  std::string data;
  std::size_t chunks = 0;
  for (std::size_t at = 0; at < out.size();) {
    ASSERT_EQ(out.compare(at, 3, "\x1b_G"), 0) << at;
    const std::size_t end = out.find("\x1b\\", at);
    ASSERT_NE(end, std::string::npos);
    const std::string chunk = out.substr(at + 3, end - at - 3);
    const std::size_t semicolon = chunk.find(';');
    const std::string keys = chunk.substr(0, semicolon);
    const std::string payload = chunk.substr(semicolon + 1);
    EXPECT_LE(payload.size(), 4096u);
    if (chunks == 0) {
      EXPECT_NE(keys.find("a=T"), std::string::npos);
      EXPECT_NE(keys.find("f=100"), std::string::npos);
      EXPECT_NE(keys.find("i=7"), std::string::npos);
      EXPECT_NE(keys.find("c=64"), std::string::npos);
      EXPECT_NE(keys.find("r=24"), std::string::npos);
      EXPECT_NE(keys.find("q=2"), std::string::npos) << "the terminal is asked not to answer";
    }
    at = end + 2;
    // The position has already moved past this chunk, so bytes left over mean that another one
    // follows.
    EXPECT_NE(keys.find(at < out.size() ? "m=1" : "m=0"), std::string::npos) << "chunk " << chunks;
    data += payload;
    ++chunks;
  }
  EXPECT_GT(chunks, 1u);
  EXPECT_EQ(FromBase64(data), png);
}

TEST(KittyPicture, TheBoxIsFourToThreeAboveTheLastRow) {
  struct Case {
    gfx::TerminalSize terminal;
    int columns, rows;
  };
  // First case: 24 rows of 16 are 384 pixels high, so 512 wide, or 64 columns of 8. Second: 29 *
  // 20 = 580 gives 773 pixels, cut to 77 columns. Third: 800 wide needs 600 high, or 30 rows of
  // 20.
  const Case cases[] = {
      {{80, 25, 640, 400, 0, 0}, 64, 24},   // cells of 8 x 16: the height decides
      {{200, 30, 2000, 600, 0, 0}, 77, 29},  // cells of 10 x 20
      {{80, 60, 800, 1200, 0, 0}, 80, 30},  // a tall window: the width decides
      {{80, 25, 0, 0, 0, 0}, 64, 24},       // pixels unknown: cells twice as high as wide
  };
  for (const Case& c : cases) {
    const gfx::CellBox box = gfx::KittyPictureCells(c.terminal);
    EXPECT_EQ(box.columns, c.columns) << c.terminal.columns << "x" << c.terminal.rows;
    EXPECT_EQ(box.rows, c.rows) << c.terminal.columns << "x" << c.terminal.rows;
  }
}

TEST(GraphicsPresent, ColourDepthFromTheTerminalNames) {
  // An explicit colour setting in the first argument decides whatever the terminal is called; when
  // it is empty, the name does.
  EXPECT_EQ(gfx::ColourDepthFor("truecolor", "xterm"), ColourDepth::TrueColour);
  EXPECT_EQ(gfx::ColourDepthFor("24bit", "screen"), ColourDepth::TrueColour);
  EXPECT_EQ(gfx::ColourDepthFor("", "xterm-256color"), ColourDepth::Colours256);
  EXPECT_EQ(gfx::ColourDepthFor("", "linux"), ColourDepth::Colours16);
}

}  // namespace
