#include "kits/graphics/png_writer.h"

#include <png.h>
#include <cstdio>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace gfx {

bool EncodePng(const Framebuffer& frame, std::vector<unsigned char>& bytes, std::string& error) {
  std::array<png_byte, 48> colourMap{};
  for (int i = 0; i < 16; ++i) {
    colourMap[3 * i] = Palette()[i].r;
    colourMap[3 * i + 1] = Palette()[i].g;
    colourMap[3 * i + 2] = Palette()[i].b;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(frame.Width());
  image.height = static_cast<png_uint_32>(frame.Height());
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  png_alloc_size_t size = 0;
  // First pass measures, second pass writes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, frame.Pixels().data(), 0, colourMap.data())) {
    error = std::string("PNG encoding failed: ") + image.message;
    png_image_free(&image);
    return false;
  }
  bytes.resize(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, frame.Pixels().data(), 0, colourMap.data())) {
    error = std::string("PNG encoding failed: ") + image.message;
    png_image_free(&image);
    return false;
  }
  bytes.resize(size);
  png_image_free(&image);
  return true;
}

bool WritePng(const Framebuffer& frame, const std::string& path, std::string& error) {
  std::vector<unsigned char> bytes;
  if (!EncodePng(frame, bytes, error)) return false;
  const std::string temporary = path + ".tmp";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    error = "cannot create " + temporary + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                       std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    error = "cannot write " + temporary + ": " + std::strerror(written ? errno : writeErrno);
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace gfx
