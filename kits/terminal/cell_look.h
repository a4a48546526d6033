#pragma once
// How a PC text attribute looks on a terminal: the colours it gets in curses
// colour numbers (ANSI order) and the video attributes that stand in for what
// a terminal cannot show (bold for bright foregrounds on an eight-colour
// terminal; the whole monochrome look). Pure functions, so the mapping can be
// checked without a terminal.
#include <cstdint>

#include "kits/window_kit/backends.h"

namespace term {

// The colours a terminal offers.
enum class ColourDepth { None, Eight, Sixteen };

struct CellLook {
  int foreground = 7;  // curses colour numbers
  int background = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool invisible = false;  // black on black: the text must not show
  bool operator==(const CellLook&) const = default;
};

// The curses colour number of a PC colour 0-15 (PC order: black, blue,
// green, cyan, red, magenta, brown, light grey, then the bright ones).
int CursesColourOf(int pcColour);

// The depth to draw with, from what the terminal reports.
ColourDepth DepthOf(bool hasColours, int colours, int colourPairs);

CellLook LookOf(std::uint8_t attr, const kit::DisplayOptions& options, ColourDepth depth);

// The colour pair that draws foreground on background (curses numbers).
// Pair 0 is light grey on black, which the face sets as the terminal's
// default; every other combination has a pair of its own, below 64 for eight
// colours and below 256 for sixteen.
int PairNumberOf(int foreground, int background, ColourDepth depth);

}  // namespace term
