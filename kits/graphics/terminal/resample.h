#pragma once
// The graphics screen at another size, as palette indices.
#include <cstdint>
#include <vector>

#include "kits/graphics/framebuffer.h"

namespace gfx {

// Palette indices at some size other than the framebuffer's.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row
  std::uint8_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// The framebuffer at width x height. Enlarging takes the nearest pixel.
// Shrinking looks at the block of pixels each new pixel covers and takes its
// most frequent colour other than `background`, so that one-pixel lines
// survive; a block of background only stays background.
IndexedImage Resample(const Framebuffer& frame, int width, int height, std::uint8_t background = kBlack);

}  // namespace gfx
