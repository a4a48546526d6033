#pragma once
// How a PC text attribute looks on a terminal: the colours it gets in curses
// colour numbers (ANSI order) and the video attributes that stand in for what
// a terminal cannot show (bold for bright foregrounds on an eight-colour
// terminal; the whole monochrome look). Pure functions, so the mapping can be
// checked without a terminal.
//
// Attribute bit 7 never makes a terminal blink: blinking text is gone half
// the time. With bright backgrounds off it shows as the bright background a
// PC shows with blinking switched off, unless that would hide the text
// (light red on light red); then the text stays steady on the dark one.
#include <cstdint>

#include "kits/window_kit/backends.h"

namespace term {

// The colours a terminal offers.
using ColourDepth = kit::ColourDepth;

struct CellLook {
  int foreground = 7;  // curses colour numbers
  int background = 0;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  bool invisible = false;  // black on black: the text must not show
  bool operator==(const CellLook&) const = default;
};

// The curses colour number of a PC colour 0-15 (PC order: black, blue,
// green, cyan, red, magenta, brown, light grey, then the bright ones).
int CursesColourOf(int pcColour);

// The RGB value of a curses colour number 0-15: the PC's own colours.
struct Rgb {
  int red = 0, green = 0, blue = 0;
};
Rgb RgbOf(int cursesColour);
// The entry of the fixed part of the 256-colour palette (16-255: the
// colour cube and the grey ramp) nearest to a curses colour number 0-15.
int Palette256Of(int cursesColour);

CellLook LookOf(std::uint8_t attr, const kit::DisplayOptions& options, ColourDepth depth);

}  // namespace term
