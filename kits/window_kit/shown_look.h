#pragma once
// Which PC text attributes a display can tell apart. A terminal of eight
// colours shows no bright background, a monochrome one only normal, bold,
// underlined and reversed text, so two different attributes may look the
// same there; a look that has to stand out (the current button) is chosen
// by how it shows, not by its number.
#include <cstdint>

#include "kits/window_kit/backends.h"

namespace kit {

// The monochrome look of an attribute, as the PC's monochrome adapter shows
// it: light backgrounds reversed, bright foregrounds bold, blue on black
// underlined, black on a dark background unseen.
struct MonochromeLook {
  bool reverse = false;
  bool bold = false;
  bool underline = false;
  bool invisible = false;
  bool operator==(const MonochromeLook&) const = default;
};
MonochromeLook MonochromeLookOf(std::uint8_t attr);

// The background an attribute shows on sixteen colours: bit 7 as the bright
// background, unless that would swallow the text (light red on light red),
// when the text stays on the dark one.
int SixteenColourBackground(std::uint8_t attr, const DisplayOptions& options);

struct LookRule {
  DisplayOptions options;
  ColourDepth depth = ColourDepth::Sixteen;

  bool Monochrome() const { return options.monochrome || depth == ColourDepth::None; }
  // Equal for two attributes that look the same on the display.
  int Shown(std::uint8_t attr) const;
  // The text does not take the colour of its background.
  bool Readable(std::uint8_t attr) const;
  // What the text stands on: its background colour, or reversed or not.
  int Ground(std::uint8_t attr) const;
};

}  // namespace kit
