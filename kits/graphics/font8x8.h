#pragma once
// The 8 x 8 character cells of the graphics screen's text: printable ASCII,
// the single and double box-drawing characters, shades and blocks and a few
// symbols of code page 437. Our own drawing, one byte per glyph row, bit 7 =
// leftmost pixel.
#include <array>
#include <cstdint>

namespace gfx {

using GlyphRows = std::array<std::uint8_t, 8>;

// The rows of the glyph for a CP437 byte. Bytes without a glyph of their own
// show as a hollow box so a missing character is visible; 0, 32 and 255 are
// blank.
const GlyphRows& GlyphOf(std::uint8_t cp437);

// True when the byte has a glyph of its own (not the hollow box).
bool HasGlyph(std::uint8_t cp437);

}  // namespace gfx
