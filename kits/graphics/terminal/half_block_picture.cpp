/*
 * Draws a screen as text cells carrying SGR colours. RenderHalfBlocks blacks out the labels in a
 * copy of the frame, has it resampled to two pixel rows per cell, and passes the result to
 * EncodeHalfBlocks. The labels go through PlaceLabels and are printed afterwards, because their
 * text overwrites cells the picture has already filled. Both parts take their colour parameters
 * from ColourSgr, which falls back to the closest colour the depth offers. Nothing is kept between
 * calls.
 */
#include "kits/graphics/terminal/half_block_picture.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "kits/codepage/cp437.h"

namespace gfx {
namespace {

constexpr char kUpperHalfBlock[] = "\xE2\x96\x80";  // U+2580

// Takes the closest entry of the 6x6x6 colour cube (from 16) and lets one of the 24 greys (from
// 232) replace it only when strictly closer, by squared distance. For 85,85,85 the cube offers
// 95,95,95 (entry 59, distance 300), but grey 88 is at distance 27, so the result is 240.
int Nearest256(const Rgb& colour) {
  static constexpr std::array<int, 6> levels = {0, 95, 135, 175, 215, 255};
  auto nearestLevel = [](int value) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
      if (std::abs(levels[i] - value) < std::abs(levels[best] - value)) best = i;
    }
    return best;
  };
  const int r = nearestLevel(colour.r), g = nearestLevel(colour.g), b = nearestLevel(colour.b);
  auto distance = [&](int cr, int cg, int cb) {
    return (cr - colour.r) * (cr - colour.r) + (cg - colour.g) * (cg - colour.g) + (cb - colour.b) * (cb - colour.b);
  };
  int best = 16 + 36 * r + 6 * g + b;
  int bestDistance = distance(levels[r], levels[g], levels[b]);
  for (int k = 0; k < 24; ++k) {
    const int grey = 8 + 10 * k;
    if (distance(grey, grey, grey) < bestDistance) {
      bestDistance = distance(grey, grey, grey);
      best = 232 + k;
    }
  }
  return best;
}

// Labels of different text lines must keep a blank between them.
bool Touch(const PlacedLabel& a, const PlacedLabel& b) {
  if (a.row != b.row) return false;
  // One past the last column, counting one byte of CP437 text as one cell.
  const int aEnd = a.column + static_cast<int>(a.text.size());
  const int bEnd = b.column + static_cast<int>(b.text.size());
  // The comparisons include equality, so labels that merely adjoin count as touching: one of three
  // letters at column 1 ends at 4, touches a label at 4 and leaves a blank before one at 5.
  return a.column <= bEnd && b.column <= aEnd;
}

}  // namespace

std::string ColourSgr(std::uint8_t index, bool foreground, ColourDepth depth) {
  // The mask keeps the lookup within the sixteen colours, whatever the upper bits hold.
  const Rgb& rgb = Palette()[index & 0x0F];
  switch (depth) {
    case ColourDepth::TrueColour:
      return std::string(foreground ? "38;2;" : "48;2;") + std::to_string(rgb.r) + ";" + std::to_string(rgb.g) +
             ";" + std::to_string(rgb.b);
    case ColourDepth::Colours256:
      return std::string(foreground ? "38;5;" : "48;5;") + std::to_string(Nearest256(rgb));
    case ColourDepth::Colours16:
      break;
  }
  // PC colour numbers have blue in bit 0 and red in bit 2; the terminal's
  // the other way round.
  const int ansi = ((index & 1) << 2) | (index & 2) | ((index & 4) >> 2);
  const bool bright = (index & 8) != 0;
  // Colour 1 becomes 4, so 34 or 44; colour 12 becomes 1 and bright, so 91 or 101.
  const int base = foreground ? (bright ? 90 : 30) : (bright ? 100 : 40);
  return std::to_string(base + ansi);
}

std::string EncodeHalfBlocks(const IndexedImage& image, ColourDepth depth, int topRow, int leftColumn) {
  std::string out;
  out.reserve(static_cast<std::size_t>(image.width) * (image.height / 2 + 1) * 12);
  // The colours the terminal has now, so that a cell writes only what changes. -1 equals no
  // palette index, which makes the first use of each write it. They stay valid across rows, since
  // moving the cursor leaves the colours alone.
  int foreground = -1;
  int background = -1;
  // An odd height rounds up: 5 pixel rows give 3 cell rows, the last with black as its lower half.
  for (int row = 0; 2 * row < image.height; ++row) {
    out += "\x1b[" + std::to_string(topRow + row) + ";" + std::to_string(leftColumn) + "H";
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t upper = image.At(x, 2 * row);
      const std::uint8_t lower = 2 * row + 1 < image.height ? image.At(x, 2 * row + 1) : std::uint8_t{kBlack};
      std::string sgr;
      auto add = [&](const std::string& part) { sgr += (sgr.empty() ? "" : ";") + part; };
      if (upper == lower) {
        // A blank shows no foreground, so neither the terminal's foreground nor the variable
        // tracking it is touched here.
        if (background != lower) add(ColourSgr(lower, false, depth));
        background = lower;
        if (!sgr.empty()) out += "\x1b[" + sgr + "m";
        out += ' ';
        continue;
      }
      if (foreground != upper) add(ColourSgr(upper, true, depth));
      if (background != lower) add(ColourSgr(lower, false, depth));
      foreground = upper;
      background = lower;
      if (!sgr.empty()) out += "\x1b[" + sgr + "m";
      out += kUpperHalfBlock;
    }
  }
  out += "\x1b[0m";
  return out;
}

// COLORTERM decides first and must match exactly; TERM is only searched for a part, so
// xterm-256color gives 256 colours. Two empty strings give sixteen.
ColourDepth ColourDepthFor(const std::string& colorTerm, const std::string& term) {
  if (colorTerm == "truecolor" || colorTerm == "24bit") return ColourDepth::TrueColour;
  if (term.find("256") != std::string::npos || term.find("direct") != std::string::npos) {
    return ColourDepth::Colours256;
  }
  return ColourDepth::Colours16;
}

// Works in passes: group the labels by text line and scale each line to a row, push colliding
// lines down, then push them back up from the last row. Only at the end do the labels get their
// line's row.
std::vector<PlacedLabel> PlaceLabels(const std::vector<TextLabel>& labels, int columns, int rows) {
  if (columns <= 0 || rows <= 0) return {};
  // The labels of one text line move together, as a line.
  struct Line {
    int row = 1;
    std::vector<PlacedLabel> labels;
  };
  std::vector<std::pair<int, Line>> lines;  // by text line, top down
  for (const TextLabel& label : labels) {
    const auto first = label.text.find_first_not_of(' ');
    // A label of blanks alone takes no place and cannot push others away.
    if (first == std::string::npos) continue;
    const auto last = label.text.find_last_not_of(' ');
    PlacedLabel placed;
    placed.text = label.text.substr(first, last - first + 1);
    // Cutting to the width also keeps the upper bound of the clamp below at 1 or more.
    const int length = std::min(static_cast<int>(placed.text.size()), columns);
    placed.text.resize(static_cast<std::size_t>(length));
    // Centred where the text was centred: dates stay under their lines,
    // titles in the middle of their frames.
    const int centre = label.x + static_cast<int>(first + last + 1) * kCellSize / 2;
    // A centre at pixel 320 of 640 falls on cell 40 of 80; ten letters then start at 40 - 5 + 1 =
    // 36. The clamp keeps both ends on the terminal.
    placed.column = std::clamp(centre * columns / kScreenWidth - length / 2 + 1, 1, columns - length + 1);
    placed.colour = label.colour;
    const int line = label.y / kCellSize;
    auto it = std::find_if(lines.begin(), lines.end(), [&](const auto& entry) { return entry.first == line; });
    if (it == lines.end()) {
      lines.push_back({line, Line{line * rows / kTextLines + 1, {}}});
      it = lines.end() - 1;
    }
    it->second.labels.push_back(std::move(placed));
  }
  // Both passes below take a smaller index to mean a higher text line, while the labels may come
  // in any order.
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  auto meet = [](const Line& a, int aRow, const Line& b) {
    if (aRow != b.row) return false;
    // The labels still hold their default row, so copies are given the rows of their lines before
    // Touch compares them.
    for (PlacedLabel x : a.labels) {
      x.row = aRow;
      for (PlacedLabel y : b.labels) {
        y.row = b.row;
        if (Touch(x, y)) return true;
      }
    }
    return false;
  };
  // Downwards: a line that meets one above it moves down a row.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Line& line = lines[i].second;
    // After a move the lines already checked may be met in the new row, so the search repeats
    // until a whole round finds none. The row may pass the last one here.
    for (bool moved = true; moved;) {
      moved = false;
      for (std::size_t j = 0; j < i; ++j) {
        if (meet(line, line.row, lines[j].second)) {
          ++line.row;
          moved = true;
        }
      }
    }
  }
  // Upwards from the bottom: what went past the last row comes back and
  // pushes the lines above it up.
  for (std::size_t i = lines.size(); i-- > 0;) {
    Line& line = lines[i].second;
    // The lines below are settled already, so this one yields to them. With two rows and three
    // overlapping lines at rows 1, 2 and 3, the last comes back to 2, the middle goes to 1 and the
    // top one to 0, where it is dropped.
    line.row = std::min(line.row, rows);
    for (bool moved = true; moved && line.row >= 1;) {
      moved = false;
      for (std::size_t j = i + 1; j < lines.size(); ++j) {
        if (meet(line, line.row, lines[j].second)) {
          --line.row;
          moved = true;
        }
      }
    }
  }
  std::vector<PlacedLabel> placed;
  for (auto& [number, line] : lines) {
    if (line.row < 1) continue;  // no room left for it
    for (PlacedLabel& label : line.labels) {
      label.row = line.row;
      placed.push_back(label);
    }
  }
  return placed;
}

std::string RenderHalfBlocks(const Framebuffer& frame, int columns, int rows, ColourDepth depth) {
  // The labels' cells come out of the picture: the text takes their place.
  Framebuffer picture = frame;
  for (const TextLabel& label : frame.Labels()) {
    picture.FilledBox(label.x, label.y, label.x + static_cast<int>(label.text.size()) * kCellSize - 1,
                      label.y + kCellSize - 1, kBlack);
  }
  // Black is also the background Resample passes over, so when shrinking, a blacked-out label
  // never hides a neighbouring line's colour.
  std::string out = EncodeHalfBlocks(Resample(picture, columns, rows * 2), depth);
  const std::string black = ColourSgr(kBlack, false, depth);
  for (const PlacedLabel& label : PlaceLabels(frame.Labels(), columns, rows)) {
    // The leading 0 clears what the picture or the label before left set, so both colours are
    // given again.
    out += "\x1b[" + std::to_string(label.row) + ";" + std::to_string(label.column) + "H\x1b[0;" +
           ColourSgr(label.colour, true, depth) + ";" + black + "m";
    // Converted only now: the placing counts bytes as cells, which holds for CP437 but not for
    // UTF-8.
    out += codepage::Cp437TextToUtf8(label.text);
  }
  out += "\x1b[0m";
  return out;
}

}  // namespace gfx
