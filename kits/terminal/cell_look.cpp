#include "kits/terminal/cell_look.h"

namespace term {
namespace {

constexpr int kCursesOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Backgrounds that read as light on a monochrome screen, shown reversed.
bool IsLightBackground(int pcBackground) {
  return pcBackground == 2 || pcBackground == 3 || pcBackground == 6 || pcBackground == 7;
}

CellLook MonochromeLook(std::uint8_t attr, const kit::DisplayOptions& options) {
  const int foreground = attr & 0x07;
  const bool bright = attr & 0x08;
  const int background = (attr >> 4) & 0x07;
  CellLook look;
  look.foreground = 7;
  look.background = 0;
  look.blink = (attr & 0x80) && !options.brightBackgrounds;
  if (IsLightBackground(background)) {
    look.reverse = true;
    look.bold = bright;
  } else if (foreground == 0) {
    // Black text on a dark background stays unseen, as on the PC's
    // monochrome adapter.
    look.foreground = 0;
    look.invisible = true;
  } else {
    look.bold = bright;
    look.underline = foreground == 1 && background == 0;
  }
  return look;
}

}  // namespace

int CursesColourOf(int pcColour) {
  pcColour &= 0x0F;
  return kCursesOfPc[pcColour & 7] + (pcColour & 8);
}

ColourDepth DepthOf(bool hasColours, int colours, int colourPairs) {
  if (!hasColours) return ColourDepth::None;
  if (colours >= 16 && colourPairs >= 256) return ColourDepth::Sixteen;
  if (colours >= 8 && colourPairs >= 64) return ColourDepth::Eight;
  return ColourDepth::None;
}

CellLook LookOf(std::uint8_t attr, const kit::DisplayOptions& options, ColourDepth depth) {
  if (options.monochrome || depth == ColourDepth::None) return MonochromeLook(attr, options);
  CellLook look;
  const int background = options.brightBackgrounds ? (attr >> 4) & 0x0F : (attr >> 4) & 0x07;
  look.blink = (attr & 0x80) && !options.brightBackgrounds;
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

int PairNumberOf(int foreground, int background, ColourDepth depth) {
  int index;
  switch (depth) {
    case ColourDepth::Sixteen: index = (background & 0x0F) * 16 + (foreground & 0x0F); break;
    case ColourDepth::Eight: index = (background & 0x07) * 8 + (foreground & 0x07); break;
    default: return 0;
  }
  // Light grey on black (index 7) is pair 0; black on black takes its place.
  if (index == 7) return 0;
  if (index == 0) return 7;
  return index;
}

}  // namespace term
