/*
 * Holds the fixed colour table and computes contrast from it: each colour's channels are made
 * linear, weighted into a luminance, and the two luminances are divided.
 */
#include "kits/codepage/pc_colours.h"

#include <algorithm>
#include <cmath>

namespace codepage {

const std::array<PcRgb, 16>& PcColours() {
  static const std::array<PcRgb, 16> colours = {{
      {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
  }};
  return colours;
}

namespace {

// Relative luminance of sRGB.
double Luminance(int colour) {
  // The mask keeps any int, even a negative one, inside the table.
  const PcRgb& c = PcColours()[static_cast<std::size_t>(colour & 0x0F)];
  auto channel = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

}  // namespace

double PcContrast(int a, int b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Larger over smaller makes the argument order irrelevant; the 0.05 avoids dividing by zero for
  // black.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace codepage
