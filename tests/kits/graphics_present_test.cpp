#include <gtest/gtest.h>
#include <sixel.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "kits/graphics/terminal/present.h"

namespace {

using gfx::ColourDepth;
using gfx::Framebuffer;
using gfx::IndexedImage;

// The PC colour an xterm 256-colour index looks closest to.
int PcColourOf256(int n) {
  static constexpr int levels[] = {0, 95, 135, 175, 215, 255};
  int r = 0, g = 0, b = 0;
  if (n >= 232) {
    r = g = b = 8 + 10 * (n - 232);
  } else if (n >= 16) {
    r = levels[(n - 16) / 36];
    g = levels[(n - 16) / 6 % 6];
    b = levels[(n - 16) % 6];
  } else {
    return -1;
  }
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

  struct Cell {
    int upper = -1, lower = -1;
  };
  const Cell& At(int column, int row) const { return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)]; }

  void Feed(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
      if (text[i] == '\x1b') {
        ASSERT_EQ(text[i + 1], '[') << "at " << i;
        std::size_t end = i + 2;
        while (end < text.size() && !(text[end] >= 0x40 && text[end] <= 0x7E)) ++end;
        ASSERT_LT(end, text.size());
        Control(text.substr(i + 2, end - i - 2), text[end]);
        i = end + 1;
      } else if (text.compare(i, 3, "\xE2\x96\x80") == 0) {
        Put(foreground_, background_);
        i += 3;
      } else {
        ASSERT_EQ(text[i], ' ') << "unexpected byte " << int(static_cast<unsigned char>(text[i])) << " at " << i;
        Put(background_, background_);
        ++i;
      }
    }
  }

  bool cursorHidden = false;

 private:
  void Control(const std::string& params, char final) {
    std::vector<int> n;
    std::size_t start = params[0] == '?' ? 1 : 0;
    while (start <= params.size()) {
      const std::size_t semi = std::min(params.find(';', start), params.size());
      n.push_back(std::atoi(params.substr(start, semi - start).c_str()));
      start = semi + 1;
    }
    if (final == 'H') {
      row_ = n.size() > 0 && n[0] ? n[0] : 1;
      column_ = n.size() > 1 && n[1] ? n[1] : 1;
    } else if (final == 'l' && params == "?25") {
      cursorHidden = true;
    } else if (final == 'm') {
      for (std::size_t k = 0; k < n.size(); ++k) {
        const int v = n[k];
        int* target = (v == 38 || (v >= 30 && v <= 37) || (v >= 90 && v <= 97)) ? &foreground_ : &background_;
        if (v == 0) {
          foreground_ = background_ = -1;
        } else if ((v == 38 || v == 48) && n.at(k + 1) == 2) {
          *target = -1;
          for (int i = 0; i < 16; ++i) {
            const gfx::Rgb& p = gfx::Palette()[i];
            if (p.r == n.at(k + 2) && p.g == n.at(k + 3) && p.b == n.at(k + 4)) *target = i;
          }
          k += 4;
        } else if ((v == 38 || v == 48) && n.at(k + 1) == 5) {
          *target = PcColourOf256(n.at(k + 2));
          k += 2;
        } else {
          // ANSI order black, red, green, yellow, blue, magenta, cyan, white.
          static constexpr int pc[] = {0, 4, 2, 6, 1, 5, 3, 7};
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
    ASSERT_GE(row_, 1);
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
  image.pixels = {0, 1, 2, 3,  4, 5, 6, 7,  8, 9, 10, 11,  12, 13, 14, 15,  15, 3, 3, 0,  15, 9, 3, 0};
  return image;
}

TEST(GraphicsPresent, HalfBlocksShowUpperAndLowerPixelsInEveryColourDepth) {
  for (ColourDepth depth : {ColourDepth::TrueColour, ColourDepth::Colours256, ColourDepth::Colours16}) {
    SCOPED_TRACE(static_cast<int>(depth));
    const IndexedImage image = TinyImage();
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
  for (int i = 0; i < 350; ++i) fb.SetPixel(i * 7 % 640, i, static_cast<std::uint8_t>(i % 16));
  const IndexedImage same = gfx::Resample(fb, 640, 350);
  EXPECT_EQ(same.pixels, fb.Pixels());
  const IndexedImage twice = gfx::Resample(fb, 1280, 700);
  for (int y = 0; y < 350; y += 13) {
    for (int x = 0; x < 640; x += 11) {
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
  const IndexedImage small = gfx::Resample(fb, 80, 50);  // blocks of 8 x 7
  for (int x = 0; x < 80; ++x) {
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
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const auto& cell = screen.At(column, row);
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
      if (std::abs(p.r - rgb[0]) <= 3 && std::abs(p.g - rgb[1]) <= 3 && std::abs(p.b - rgb[2]) <= 3) found = c;
    }
    result.push_back(found);
  }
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
  ASSERT_GE(height, 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(decoded[static_cast<std::size_t>(i)], image.pixels[static_cast<std::size_t>(i)]) << i;
}

TEST(GraphicsPresent, SixelPictureFitsAboveTheLastRowInFourToThree) {
  struct Case {
    gfx::TerminalSize terminal;
    int width, height;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, 640, 350},           // pixel size unknown: native
      {{80, 24, 0, 0}, 640, 350},
      {{160, 24, 1280, 720}, 920, 690},   // limited by the height less one 30-pixel row
      {{80, 50, 640, 1000}, 640, 480},    // limited by the width
  };
  for (const Case& c : cases) {
    const gfx::PictureSize size = gfx::SixelPictureSize(c.terminal);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
  }
}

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
  for (gfx::PresentMode mode : {gfx::PresentMode::HalfBlocks, gfx::PresentMode::Sixel}) {
    gfx::PresentOptions options;
    options.mode = mode;
    options.terminal = {100, 30, 1000, 600};
    std::string expected, error;
    ASSERT_TRUE(gfx::RenderForTerminal(fb, options, expected, error));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string received;
    std::thread reader([&] { received = ReadAll(fds[0]); });
    EXPECT_TRUE(gfx::Present(fb, fds[1], options, error)) << error;
    ::close(fds[1]);
    reader.join();
    ::close(fds[0]);
    EXPECT_EQ(received, expected);
    EXPECT_EQ(received.rfind("\x1b[?25l\x1b[H", 0), 0u);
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

// A pipe pair standing in for the terminal: what the program writes and
// what the terminal answers.
struct FakeTerminal {
  int toProgram[2];
  int fromProgram[2];
  FakeTerminal() {
    EXPECT_EQ(::pipe(toProgram), 0);
    EXPECT_EQ(::pipe(fromProgram), 0);
  }
  ~FakeTerminal() {
    for (int fd : {toProgram[0], toProgram[1], fromProgram[0], fromProgram[1]}) {
      if (fd >= 0) ::close(fd);
    }
  }
  void Answer(const std::string& bytes) {
    EXPECT_EQ(::write(toProgram[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  // Everything the program wrote.
  std::string Sent() { return CloseAndRead(fromProgram[1], fromProgram[0]); }
  // What the program left unread of the answer.
  std::string Unread() { return CloseAndRead(toProgram[1], toProgram[0]); }

 private:
  static std::string CloseAndRead(int& writeEnd, int readEnd) {
    ::close(writeEnd);
    writeEnd = -1;
    return ReadAll(readEnd);
  }
};

TEST(GraphicsPresent, SixelDetectionReadsTheAttributesReply) {
  struct Case {
    const char* reply;
    bool sixel;
  };
  const Case cases[] = {
      {"\x1b[?62;4;6;22c", true},
      {"\x1b[?63;1;2;3;4;6;8;9;15;16;29c", true},
      {"\x1b[?62;1;6;22c", false},
      {"\x1b[?1;2c", false},
      {"\x1b[?4;6c", false},  // 4 as the terminal class is not a feature
      {"\x1b[?64;14;4c", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    FakeTerminal terminal;
    terminal.Answer(std::string(c.reply) + "x");
    std::string other;
    EXPECT_EQ(gfx::TerminalSupportsSixel(terminal.toProgram[0], terminal.fromProgram[1], 500, &other), c.sixel);
    EXPECT_EQ(terminal.Sent(), "\x1b[c");
    EXPECT_EQ(terminal.Unread(), "x");  // nothing past the reply is taken
    EXPECT_EQ(other, "");
  }
}

TEST(GraphicsPresent, SixelDetectionHandsBackKeysThatCameFirst) {
  FakeTerminal terminal;
  terminal.Answer("ab\x1b[A\x1b[?62;4c");
  std::string other;
  EXPECT_TRUE(gfx::TerminalSupportsSixel(terminal.toProgram[0], terminal.fromProgram[1], 500, &other));
  EXPECT_EQ(other, "ab\x1b[A");
}

TEST(GraphicsPresent, SixelDetectionGivesUpWhenNoReplyComes) {
  FakeTerminal terminal;
  terminal.Answer("q");
  std::string other;
  EXPECT_FALSE(gfx::TerminalSupportsSixel(terminal.toProgram[0], terminal.fromProgram[1], 30, &other));
  EXPECT_EQ(other, "q");
}

TEST(GraphicsPresent, TerminalSizeAsksForPixelsWhenTheKernelDoesNotKnow) {
  FakeTerminal terminal;
  terminal.Answer("k\x1b[4;700;1200t");
  std::string other;
  const gfx::TerminalSize size = gfx::QueryTerminalSize(terminal.toProgram[0], terminal.fromProgram[1], 500, &other);
  EXPECT_EQ(other, "k");
  EXPECT_EQ(size.pixelWidth, 1200);
  EXPECT_EQ(size.pixelHeight, 700);
  EXPECT_EQ(terminal.Sent(), "\x1b[14t");
}

TEST(GraphicsPresent, ColourDepthFromTheTerminalNames) {
  EXPECT_EQ(gfx::ColourDepthFor("truecolor", "xterm"), ColourDepth::TrueColour);
  EXPECT_EQ(gfx::ColourDepthFor("24bit", "screen"), ColourDepth::TrueColour);
  EXPECT_EQ(gfx::ColourDepthFor("", "xterm-256color"), ColourDepth::Colours256);
  EXPECT_EQ(gfx::ColourDepthFor("", "linux"), ColourDepth::Colours16);
}

}  // namespace
