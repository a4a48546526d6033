/*
 * Works out how an attribute byte really appears on a display of sixteen, eight or no colours, so
 * that two attributes can be compared by their look. The LookRule methods test the monochrome case
 * first, then eight colours, and fall through to sixteen, where they share one background
 * calculation so that they agree.
 */
#include "kits/window_kit/shown_look.h"

namespace kit {
namespace {

// Backgrounds that read as light on a monochrome screen, shown reversed.
bool IsLightBackground(int pcBackground) {
  return pcBackground == 2 || pcBackground == 3 || pcBackground == 6 || pcBackground == 7;
}

}  // namespace

int SixteenColourBackground(std::uint8_t attr, const DisplayOptions& options) {
  int background = (attr >> 4) & 0x0F;
  // With bright backgrounds off, 0xCC has background 12 equal to its text 12, so the background
  // drops to 4 and the text shows.
  if (!options.brightBackgrounds && (background & 0x08) && background == (attr & 0x0F)) background &= 0x07;
  return background;
}

MonochromeLook MonochromeLookOf(std::uint8_t attr) {
  const int foreground = attr & 0x07;
  const int background = (attr >> 4) & 0x07;
  MonochromeLook look;
  // Tested before the black foreground, so 0x70 counts as reversed rather than invisible.
  if (IsLightBackground(background)) {
    look.reverse = true;
    look.bold = attr & 0x08;
  } else if (foreground == 0) {
    look.invisible = true;
  } else {
    look.bold = attr & 0x08;
    look.underline = foreground == 1 && background == 0;
  }
  return look;
}

int LookRule::Shown(std::uint8_t attr) const {
  if (Monochrome()) {
    const MonochromeLook look = MonochromeLookOf(attr);
    if (look.invisible) return 0x100;
    return 0x200 | (look.reverse ? 1 : 0) | (look.bold ? 2 : 0) | (look.underline ? 4 : 0);
  }
  // Bit 7 is dropped: 0x9F and 0x1F both give 0x1F.
  if (depth == ColourDepth::Eight) return attr & 0x7F;
  return (SixteenColourBackground(attr, options) << 4) | (attr & 0x0F);
}

bool LookRule::Readable(std::uint8_t attr) const {
  if (Monochrome()) return !MonochromeLookOf(attr).invisible;
  if (depth == ColourDepth::Eight) return (attr & 0x07) != ((attr >> 4) & 0x07);
  return (attr & 0x0F) != SixteenColourBackground(attr, options);
}

int LookRule::Ground(std::uint8_t attr) const {
  if (Monochrome()) return MonochromeLookOf(attr).reverse ? 1 : 0;
  if (depth == ColourDepth::Eight) return (attr >> 4) & 0x07;
  return SixteenColourBackground(attr, options);
}

}  // namespace kit
