#include "kits/terminal/cell_look.h"

#include "kits/window_kit/shown_look.h"

namespace term {
namespace {

constexpr int kCursesOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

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
