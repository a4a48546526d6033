/*
 * Turns a frame's palette indices into PNG bytes in memory, then hands them to the file layer in
 * one piece. Encoding comes first in both save paths, so a picture that fails to encode never
 * touches the disk. One path replaces an existing file; the other refuses a taken name, and the
 * numbered search relies on that refusal to move on.
 */
#include "kits/graphics/png_writer.h"

#include <cerrno>

#include <png.h>

#include <array>
#include <vector>

#include "kits/dos/file_io.h"

namespace gfx {

bool EncodePng(const Framebuffer& frame, std::vector<unsigned char>& bytes, std::string& error) {
  // Sixteen colours of three bytes each: colour i fills entries 3i to 3i + 2, so colour 15 ends at
  // 47.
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
  // With a colour-mapped format libpng reads each pixel byte as an index into colourMap, so pixels
  // must stay below 16.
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
  // The second call sets size to the bytes really written; this drops any surplus from the
  // measured size.
  bytes.resize(size);
  png_image_free(&image);
  return true;
}

bool WritePng(const Framebuffer& frame, const std::string& path, std::string& error) {
  std::vector<unsigned char> bytes;
  if (!EncodePng(frame, bytes, error)) return false;
  // The atomic replace of the file layer: a chart saved over an older one
  // keeps that one's mode, and a symlink is written through.
  if (const int rc = dos::WriteFileAtomically(path, std::string(bytes.begin(), bytes.end()))) {
    error = "cannot write " + path + ": " + dos::FileErrorText(rc);
    return false;
  }
  return true;
}

bool CreatePng(const Framebuffer& frame, const std::string& path, std::string& error, bool& taken) {
  taken = false;
  std::vector<unsigned char> bytes;
  if (!EncodePng(frame, bytes, error)) return false;
  if (const int rc = dos::CreateFileAtomically(path, std::string(bytes.begin(), bytes.end()))) {
    // Only EEXIST counts as taken; CreateNewPng tries another name for that and gives up on any
    // other failure.
    taken = rc == EEXIST;
    error = taken ? path + " is already there (a file or a link): nothing was written"
                  : "cannot write " + path + ": " + dos::FileErrorText(rc);
    return false;
  }
  return true;
}

bool CreateNewPng(const Framebuffer& frame, const std::string& stem, std::string& path, std::string& error) {
  constexpr int kMostTries = 1000;
  for (int n = 1; n <= kMostTries; ++n) {
    // For the stem "chart", n = 1 gives "chart.png", n = 2 "chart-2.png" and the last try
    // "chart-1000.png".
    path = stem + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".png";
    bool taken = false;
    if (CreatePng(frame, path, error, taken)) return true;
    if (!taken) return false;
  }
  error = "no free name for " + stem + ".png (" + std::to_string(kMostTries) + " are taken)";
  return false;
}

}  // namespace gfx
