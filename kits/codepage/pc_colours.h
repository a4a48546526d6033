#pragma once
// The sixteen colours of a PC text attribute (and of the 16-colour graphics
// screen) by their numbers, as red, green and blue, and how far two of them
// stand apart to the eye.
#include <array>
#include <cstdint>

namespace codepage {

struct PcRgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

// 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey,
// then their light forms (8 dark grey ... 14 yellow, 15 white).
const std::array<PcRgb, 16>& PcColours();

// The contrast of two of the colours by their relative luminance: 1 for a
// colour against itself, 21 for black against white (text below 2 is hard
// to read). Numbers above 15 keep their low four bits.
double PcContrast(int a, int b);

}  // namespace codepage
