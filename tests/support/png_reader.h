#pragma once
// Reading a picture back for the tests: the PNG decoded to RGB.
#include <png.h>

#include <string>
#include <vector>

#include "kits/graphics/framebuffer.h"

namespace testsupport {

struct DecodedPng {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
  gfx::Rgb At(int x, int y) const {
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x);
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  // True when every pixel shows the colour of the frame's pixel.
  bool Shows(const gfx::Framebuffer& frame) const {
    if (width != gfx::kScreenWidth || height != gfx::kScreenHeight) return false;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (!(At(x, y) == gfx::Palette()[frame.Pixel(x, y)])) return false;
    return true;
  }
};

inline bool ReadPng(const std::string& path, DecodedPng& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

}  // namespace testsupport
