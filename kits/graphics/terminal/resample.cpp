/*
 * Scales the framebuffer to any size by mapping each new pixel to a block of source pixels and
 * choosing one palette index for it. Colours are picked, never mixed, so the result stays within
 * the palette.
 */
#include "kits/graphics/terminal/resample.h"

#include <algorithm>
#include <array>

namespace gfx {

IndexedImage Resample(const Framebuffer& frame, int width, int height, std::uint8_t background) {
  IndexedImage image;
  image.width = std::max(width, 0);
  image.height = std::max(height, 0);
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, background);
  // Also keeps the divisions below from dividing by zero.
  if (image.width == 0 || image.height == 0) return image;
  const auto& source = frame.Pixels();
  for (int ty = 0; ty < image.height; ++ty) {
    const int y0 = static_cast<int>(static_cast<long>(ty) * kScreenHeight / image.height);
    // At least one source row, even when enlarging. From 350 rows to 100, new row 1 covers rows 3
    // to 6; to 700, it covers row 0 alone.
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long>(ty + 1) * kScreenHeight / image.height));
    for (int tx = 0; tx < image.width; ++tx) {
      const int x0 = static_cast<int>(static_cast<long>(tx) * kScreenWidth / image.width);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long>(tx + 1) * kScreenWidth / image.width));
      std::uint8_t chosen = background;
      if (x1 - x0 == 1 && y1 - y0 == 1) {
        chosen = source[static_cast<std::size_t>(y0) * kScreenWidth + x0];
      } else {
        std::array<int, 16> counts{};
        for (int y = y0; y < y1; ++y) {
          const std::uint8_t* row = source.data() + static_cast<std::size_t>(y) * kScreenWidth;
          for (int x = x0; x < x1; ++x) ++counts[row[x]];
        }
        int best = 0;
        for (int c = 0; c < 16; ++c) {
          // One coloured pixel outweighs any number of background ones. On a tie the lower colour
          // number wins.
          if (c != background && counts[c] > best) {
            best = counts[c];
            chosen = static_cast<std::uint8_t>(c);
          }
        }
      }
      image.pixels[static_cast<std::size_t>(ty) * image.width + tx] = chosen;
    }
  }
  return image;
}

}  // namespace gfx
