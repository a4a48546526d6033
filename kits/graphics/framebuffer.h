#pragma once
// The 640 x 350 pixel, 16-colour graphics screen, kept in memory. Drawing
// never touches a terminal: a chart draws here, and Present (present.h) or
// WritePng (png_writer.h) shows the result. Pixels are palette indices 0-15;
// a colour given with higher bits (a text attribute such as 63) keeps its low
// four bits. Drawing outside the screen is clipped.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;
// The text grid laid over the graphics screen: 80 x 43 cells of 8 x 8 pixels.
inline constexpr int kTextColumns = 80;
inline constexpr int kTextLines = 43;
inline constexpr int kCellSize = 8;

// The sixteen colours by their PC numbers.
enum Colour : std::uint8_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The PC palette of the sixteen colours.
const std::array<Rgb, 16>& Palette();

// A text written on the graphics screen: where its first character's
// top-left pixel is, its colour and its CP437 characters. A screen that
// cannot show the pixels sharply (half blocks) prints these as text.
struct TextLabel {
  int x = 0;
  int y = 0;
  std::uint8_t colour = kWhite;
  std::string text;
  bool operator==(const TextLabel&) const = default;
};

// Which lines a text-grid frame is drawn with.
enum class FrameLines { Single, Double };

class Framebuffer {
 public:
  Framebuffer();

  int Width() const { return kScreenWidth; }
  int Height() const { return kScreenHeight; }
  static bool Contains(int x, int y) {
    return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
  }

  void Clear(std::uint8_t colour = kBlack);
  void SetPixel(int x, int y, std::uint8_t colour);
  // The colour at (x, y); outside the screen, black.
  std::uint8_t Pixel(int x, int y) const;

  // A straight line, both end points included.
  void Line(int x0, int y0, int x1, int y1, std::uint8_t colour);
  // The outline of the box with corners (x0, y0) and (x1, y1), any order.
  void Box(int x0, int y0, int x1, int y1, std::uint8_t colour);
  void FilledBox(int x0, int y0, int x1, int y1, std::uint8_t colour);
  // Paints the 4-connected area around (x, y) that is bounded by pixels of
  // the colour `boundary` with the colour `fill`. Nothing happens when the
  // start is outside the screen or is itself a boundary pixel.
  void FloodFill(int x, int y, std::uint8_t fill, std::uint8_t boundary);

  // One CP437 character with its top-left pixel at (x, y). The background,
  // when given, fills the rest of the cell; otherwise only the ink is drawn.
  void DrawGlyph(int x, int y, std::uint8_t cp437, std::uint8_t colour,
                 std::optional<std::uint8_t> background = kBlack);
  // CP437 text from text cell (column, line), counted from 1, one character
  // per cell to the right. Text past column 80 is cut. The text is also
  // kept as a label (Labels), and takes the place of the labels' characters
  // it covers.
  void Text(int column, int line, std::uint8_t colour, std::string_view cp437,
            std::optional<std::uint8_t> background = kBlack);
  // A frame of box characters around text cells from (left, top) to
  // (right, bottom), both included, with the title centred on the top line
  // between blanks (cut to fit inside the corners). The inside is left alone.
  void Frame(int left, int top, int right, int bottom, std::uint8_t colour,
             std::string_view title = {}, FrameLines lines = FrameLines::Single);
  void Frame(int left, int top, int right, int bottom, std::uint8_t colour,
             std::string_view title, std::uint8_t titleColour,
             FrameLines lines = FrameLines::Single);

  // The pixels row by row, one palette index per byte.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // The texts on the screen, as Text wrote them and in that order, less the
  // characters written over since (by later texts and frame lines). Frame
  // lines themselves are pixels only; a frame's title is a label.
  const std::vector<TextLabel>& Labels() const { return labels_; }

 private:
  // Drops the characters of labels in cells first..last of a text line.
  void EraseLabelCells(int line, int first, int last);
  void FrameCell(int column, int line, std::uint8_t ch, std::uint8_t colour);

  std::vector<std::uint8_t> pixels_;
  std::vector<TextLabel> labels_;
};

}  // namespace gfx
