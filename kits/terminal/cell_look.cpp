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
  (void)options;  // bit 7 has no look of its own here: the text stays steady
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

CellLook LookOf(std::uint8_t attr, const kit::DisplayOptions& options, ColourDepth depth) {
  if (options.monochrome || depth == ColourDepth::None) return MonochromeLook(attr, options);
  CellLook look;
  int background = (attr >> 4) & 0x0F;
  // Bit 7 as the bright background, unless it would swallow the text.
  if (!options.brightBackgrounds && (background & 0x08) && background == (attr & 0x0F)) background &= 0x07;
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
