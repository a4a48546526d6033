#include "kits/terminal/cell_look.h"

#include <array>

#include "kits/window_kit/shown_look.h"

namespace term {
namespace {

constexpr int kCursesOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The PC's colours in curses order: black, red, green, brown, blue,
// magenta, cyan, light grey, then the bright ones (brown is dark yellow
// with half its green).
constexpr Rgb kPcRgb[16] = {
    {0x00, 0x00, 0x00}, {0xAA, 0x00, 0x00}, {0x00, 0xAA, 0x00}, {0xAA, 0x55, 0x00},
    {0x00, 0x00, 0xAA}, {0xAA, 0x00, 0xAA}, {0x00, 0xAA, 0xAA}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0xFF, 0x55, 0x55}, {0x55, 0xFF, 0x55}, {0xFF, 0xFF, 0x55},
    {0x55, 0x55, 0xFF}, {0xFF, 0x55, 0xFF}, {0x55, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
};

// The fixed entries of the 256-colour palette: a 6x6x6 cube with these
// levels, then 24 greys from 8 in steps of 10.
constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};

constexpr Rgb PaletteEntry(int entry) {
  if (entry >= 232) {
    const int grey = 8 + 10 * (entry - 232);
    return {grey, grey, grey};
  }
  const int cube = entry - 16;
  return {kCubeLevels[cube / 36], kCubeLevels[cube / 6 % 6], kCubeLevels[cube % 6]};
}

CellLook MonochromeLook(std::uint8_t attr) {
  // Bit 7 has no look of its own here: the text stays steady.
  const kit::MonochromeLook mono = kit::MonochromeLookOf(attr);
  CellLook look;
  look.foreground = mono.invisible ? 0 : 7;
  look.background = 0;
  look.reverse = mono.reverse;
  look.bold = mono.bold;
  look.underline = mono.underline;
  look.invisible = mono.invisible;
  return look;
}

}  // namespace

int CursesColourOf(int pcColour) {
  pcColour &= 0x0F;
  return kCursesOfPc[pcColour & 7] + (pcColour & 8);
}

Rgb RgbOf(int cursesColour) { return kPcRgb[cursesColour & 0x0F]; }

// The nearest fixed entry to each PC colour, worked out when the program is
// compiled.
constexpr std::array<int, 16> kNearest256 = [] {
  std::array<int, 16> nearest{};
  for (int colour = 0; colour < 16; ++colour) {
    const Rgb want = kPcRgb[colour];
    int bestDistance = -1;
    for (int entry = 16; entry <= 255; ++entry) {
      const Rgb have = PaletteEntry(entry);
      const int dr = have.red - want.red, dg = have.green - want.green, db = have.blue - want.blue;
      const int distance = dr * dr + dg * dg + db * db;
      if (bestDistance < 0 || distance < bestDistance) {
        nearest[static_cast<std::size_t>(colour)] = entry;
        bestDistance = distance;
      }
    }
  }
  return nearest;
}();

int Palette256Of(int cursesColour) { return kNearest256[static_cast<std::size_t>(cursesColour & 0x0F)]; }

CellLook LookOf(std::uint8_t attr, const kit::DisplayOptions& options, ColourDepth depth) {
  if (options.monochrome || depth == ColourDepth::None) return MonochromeLook(attr);
  CellLook look;
  const int background = kit::SixteenColourBackground(attr, options);
  if (depth == ColourDepth::Sixteen) {
    look.foreground = CursesColourOf(attr & 0x0F);
    look.background = CursesColourOf(background);
  } else {
    // Eight colours: a bright foreground becomes bold, a bright background
    // cannot be shown and keeps its dark colour.
    look.foreground = CursesColourOf(attr & 0x07);
    look.bold = attr & 0x08;
    look.background = CursesColourOf(background & 0x07);
  }
  return look;
}

}  // namespace term
