/*
 * Draws lines, boxes, fills and character cells into a row-by-row array of palette indices, and
 * keeps a list of the texts beside it. Lines and glyphs go through SetPixel, which clips, while
 * the box and area fills limit their ranges first and write to the array directly. Text and frame
 * characters must change both pixels and labels: whatever they cover is cut out of the older
 * labels, so the list keeps matching the picture. The other drawing operations leave the labels
 * alone, and Clear empties both.
 */
#include "kits/graphics/framebuffer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "kits/codepage/pc_colours.h"
#include "kits/graphics/font8x8.h"

namespace gfx {
namespace {

std::uint8_t Low4(std::uint8_t colour) { return static_cast<std::uint8_t>(colour & 0x0F); }

// Frame characters: corners top-left, top-right, bottom-left, bottom-right,
// then the horizontal and the vertical line.
struct FrameChars {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr FrameChars kSingleFrame{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr FrameChars kDoubleFrame{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

}  // namespace

// Built on the first call and shared from then on, so the reference stays valid for later callers.
const std::array<Rgb, 16>& Palette() {
  static const std::array<Rgb, 16> palette = [] {
    std::array<Rgb, 16> p{};
    for (std::size_t i = 0; i < p.size(); ++i)
      p[i] = {codepage::PcColours()[i].r, codepage::PcColours()[i].g, codepage::PcColours()[i].b};
    return p;
  }();
  return palette;
}

Framebuffer::Framebuffer() : pixels_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, kBlack) {}

void Framebuffer::Clear(std::uint8_t colour) {
  std::fill(pixels_.begin(), pixels_.end(), Low4(colour));
  labels_.clear();
}

void Framebuffer::SetPixel(int x, int y, std::uint8_t colour) {
  if (!Contains(x, y)) return;
  pixels_[static_cast<std::size_t>(y) * kScreenWidth + x] = Low4(colour);
}

std::uint8_t Framebuffer::Pixel(int x, int y) const {
  if (!Contains(x, y)) return kBlack;
  return pixels_[static_cast<std::size_t>(y) * kScreenWidth + x];
}

void Framebuffer::Line(int x0, int y0, int x1, int y1, std::uint8_t colour) {
  // Bresenham over the whole line; pixels off the screen are dropped one by
  // one, so a line that leaves the screen keeps its slope where it shows.
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1;
  const int stepY = y0 < y1 ? 1 : -1;
  // Since dy is held as a negative number, this one error term serves both axes and lines of every
  // slope and direction.
  long error = static_cast<long>(dx) + dy;
  int x = x0;
  int y = y0;
  for (;;) {
    SetPixel(x, y, colour);
    if (x == x1 && y == y1) break;
    // Both tests use the value from before either step, so one pass can move diagonally. From (0,
    // 0) to (4, 2) the error starts at 2 and the pixels are (0, 0), (1, 1), (2, 1), (3, 2) and (4,
    // 2).
    const long twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

void Framebuffer::Box(int x0, int y0, int x1, int y1, std::uint8_t colour) {
  Line(x0, y0, x1, y0, colour);
  Line(x0, y1, x1, y1, colour);
  Line(x0, y0, x0, y1, colour);
  Line(x1, y0, x1, y1, colour);
}

void Framebuffer::FilledBox(int x0, int y0, int x1, int y1, std::uint8_t colour) {
  // Clipping the corners up front lets the loop write without a test per pixel. A box wholly off
  // the screen ends up with left > right or top > bottom and draws nothing: x from 700 to 800
  // gives left 700, right 639.
  const int left = std::max(std::min(x0, x1), 0);
  const int right = std::min(std::max(x0, x1), kScreenWidth - 1);
  const int top = std::max(std::min(y0, y1), 0);
  const int bottom = std::min(std::max(y0, y1), kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) pixels_[static_cast<std::size_t>(y) * kScreenWidth + x] = Low4(colour);
  }
}

void Framebuffer::FloodFill(int x, int y, std::uint8_t fill, std::uint8_t boundary) {
  // Stored pixels have only four bits, so the boundary must be cut down too before it is compared:
  // 31 has to match a stored 15.
  fill = Low4(fill);
  boundary = Low4(boundary);
  if (!Contains(x, y) || Pixel(x, y) == boundary) return;
  // Scan-line fill with its own record of visited pixels: the area may
  // already hold pixels of the fill colour, which must neither stop the fill
  // nor make it go round in circles.
  std::vector<bool> visited(pixels_.size(), false);
  auto index = [](int px, int py) { return static_cast<std::size_t>(py) * kScreenWidth + px; };
  // Checks no bounds itself, so each caller tests the coordinates first.
  auto open = [&](int px, int py) { return !visited[index(px, py)] && Pixel(px, py) != boundary; };
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    // A seed may have been painted as part of another run since it was pushed.
    if (!open(sx, sy)) continue;
    int left = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    int right = sx;
    while (right < kScreenWidth - 1 && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      visited[index(px, sy)] = true;
      pixels_[index(px, sy)] = fill;
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kScreenHeight) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool canFill = open(px, ny);
        // One seed per open run is enough, as the run is widened when the seed is popped. Under a
        // run of columns 10 to 20 with a boundary pixel at 15, the seeds are 10 and 16. Looking
        // only at columns left to right keeps the fill from slipping through diagonal gaps.
        if (canFill && !inRun) seeds.emplace_back(px, ny);
        inRun = canFill;
      }
    }
  }
}

void Framebuffer::DrawGlyph(int x, int y, std::uint8_t cp437, std::uint8_t colour,
                            std::optional<std::uint8_t> background) {
  const GlyphRows& rows = GlyphOf(cp437);
  for (int row = 0; row < kCellSize; ++row) {
    for (int column = 0; column < kCellSize; ++column) {
      // Column 0 tests bit 7, so a row byte of 0x81 inks the first and last pixels of the row.
      if (rows[row] & (0x80u >> column)) {
        SetPixel(x + column, y + row, colour);
      } else if (background) {
        SetPixel(x + column, y + row, *background);
      }
    }
  }
}

void Framebuffer::EraseLabelCells(int line, int first, int last) {
  const int y = (line - 1) * kCellSize;
  std::vector<TextLabel> kept;
  for (TextLabel& label : labels_) {
    // Label positions are whole cells because Text alone creates them: x = 72 is cell 10, and five
    // characters there end at cell 14.
    const int start = label.x / kCellSize + 1;
    const int end = start + static_cast<int>(label.text.size()) - 1;
    if (label.y != y || end < first || start > last) {
      kept.push_back(std::move(label));
      continue;
    }
    // What is left of it on either side stays a label of its own.
    if (start < first) {
      kept.push_back({label.x, y, label.colour, label.text.substr(0, static_cast<std::size_t>(first - start))});
    }
    if (end > last) {
      // Cell last + 1 begins at pixel last * 8. Erasing cell 12 from a label in cells 10 to 14
      // leaves two characters at x = 72 and two at x = 96.
      kept.push_back({last * kCellSize, y, label.colour, label.text.substr(static_cast<std::size_t>(last + 1 - start))});
    }
  }
  labels_ = std::move(kept);
}

void Framebuffer::Text(int column, int line, std::uint8_t colour, std::string_view cp437,
                       std::optional<std::uint8_t> background) {
  if (line < 1 || line > kTextLines) return;
  const int first = std::max(column, 1);
  // Characters left of column 1 are cut as well: HELLO at column -2 gives first 1 and last 2, and
  // shows LO. An empty text gives last < first and returns below.
  const int last = std::min(column + static_cast<int>(cp437.size()) - 1, kTextColumns);
  if (first > last) return;
  for (int at = first; at <= last; ++at) {
    DrawGlyph((at - 1) * kCellSize, (line - 1) * kCellSize, static_cast<std::uint8_t>(cp437[static_cast<std::size_t>(at - column)]),
              colour, background);
  }
  // Must come before the new label is added, or it would erase that one too.
  EraseLabelCells(line, first, last);
  labels_.push_back({(first - 1) * kCellSize, (line - 1) * kCellSize, Low4(colour),
                     std::string(cp437.substr(static_cast<std::size_t>(first - column), static_cast<std::size_t>(last - first + 1)))});
}

void Framebuffer::FrameCell(int column, int line, std::uint8_t ch, std::uint8_t colour) {
  if (line < 1 || line > kTextLines || column < 1 || column > kTextColumns) return;
  DrawGlyph((column - 1) * kCellSize, (line - 1) * kCellSize, ch, colour);
  EraseLabelCells(line, column, column);
}

void Framebuffer::Frame(int left, int top, int right, int bottom, std::uint8_t colour, std::string_view title,
                        FrameLines lines) {
  Frame(left, top, right, bottom, colour, title, colour, lines);
}

void Framebuffer::Frame(int left, int top, int right, int bottom, std::uint8_t colour, std::string_view title,
                        std::uint8_t titleColour, FrameLines lines) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const FrameChars& chars = lines == FrameLines::Double ? kDoubleFrame : kSingleFrame;
  auto put = [&](int column, int line, std::uint8_t ch) { FrameCell(column, line, ch, colour); };
  for (int column = left + 1; column < right; ++column) {
    put(column, top, chars.horizontal);
    put(column, bottom, chars.horizontal);
  }
  for (int line = top + 1; line < bottom; ++line) {
    put(left, line, chars.vertical);
    put(right, line, chars.vertical);
  }
  put(left, top, chars.topLeft);
  put(right, top, chars.topRight);
  put(left, bottom, chars.bottomLeft);
  put(right, bottom, chars.bottomRight);

  // The title goes on after the lines, since FrameCell would otherwise erase its label. With left
  // 10 and right 30 there are 19 cells inside; a five-letter title takes 7 with its blanks and
  // starts at column 17, leaving 6 cells of line on each side.
  const int inside = right - left - 1;
  if (title.empty() || inside < 1) return;
  std::string shown = " " + std::string(title) + " ";
  if (static_cast<int>(shown.size()) > inside) shown.resize(static_cast<std::size_t>(inside));
  const int start = left + 1 + (inside - static_cast<int>(shown.size())) / 2;
  Text(start, top, titleColour, shown);
}

}  // namespace gfx
