/*
 * Sizes a picture for sixel output and encodes it with libsixel. SixelPictureSize gives the pixels
 * to resample to, and EncodeSixel hands the resampled indices to the library, whose output comes
 * back piece by piece through SixelWrite and is appended to the caller's string.
 */
#include "kits/graphics/terminal/sixel_picture.h"

#include <sixel.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace gfx {
namespace {

// The library's write callback; target is the string given to sixel_output_new.
int SixelWrite(char* data, int size, void* target) {
  static_cast<std::string*>(target)->append(data, static_cast<std::size_t>(size));
  return size;
}

}  // namespace

PictureSize SixelPictureSize(const TerminalSize& terminal) {
  PictureSize size;
  if (terminal.pixelWidth > 0 && terminal.pixelHeight > 0) {
    int height = terminal.pixelHeight;
    // The height of one text row, rounded up. At 800 x 600 pixels and 25 rows it is 24, which
    // leaves 576 and makes the picture 768 x 576.
    if (terminal.rows > 1) height -= (terminal.pixelHeight + terminal.rows - 1) / terminal.rows;
    size.width = std::max(std::min(terminal.pixelWidth, height * 4 / 3), 1);
    size.height = std::max(size.width * 3 / 4, 1);
  }
  // Within the terminal's sixel limit, the shape kept.
  const double byWidth = terminal.sixelMaxWidth > 0 ? terminal.sixelMaxWidth / static_cast<double>(size.width) : 1;
  const double byHeight =
      terminal.sixelMaxHeight > 0 ? terminal.sixelMaxHeight / static_cast<double>(size.height) : 1;
  // The smaller factor is applied, so the other side fits as well: 1200 x 900 under a limit of
  // 1000 x 1000 becomes 1000 x 750. The limiting side is set to the limit itself, not to a rounded
  // product.
  if (byWidth < 1 && byWidth <= byHeight) {
    size.height = std::max(static_cast<int>(std::lround(size.height * byWidth)), 1);
    size.width = terminal.sixelMaxWidth;
  } else if (byHeight < 1) {
    size.width = std::max(static_cast<int>(std::lround(size.width * byHeight)), 1);
    size.height = terminal.sixelMaxHeight;
  }
  return size;
}

bool EncodeSixel(const IndexedImage& image, std::string& out, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = "empty picture";
    return false;
  }
  // Red, green and blue of each of the sixteen colours, one after the other.
  std::array<unsigned char, 48> palette{};
  for (int i = 0; i < 16; ++i) {
    palette[3 * i] = Palette()[i].r;
    palette[3 * i + 1] = Palette()[i].g;
    palette[3 * i + 2] = Palette()[i].b;
  }
  // Both start as null so that the release below works whichever step failed.
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  SIXELSTATUS status = sixel_output_new(&output, SixelWrite, &out, nullptr);
  if (SIXEL_SUCCEEDED(status)) {
    sixel_output_set_8bit_availability(output, 0);  // ESC P ... ESC \, not C1 codes
    status = sixel_dither_new(&dither, 16, nullptr);
  }
  if (SIXEL_SUCCEEDED(status)) {
    sixel_dither_set_palette(dither, palette.data());
    // Each byte of the buffer is one pixel's palette index.
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    // The encoder takes a non-const buffer; give it a copy. A picture lower
    // than one band of six rows is padded to a full band with black: the
    // encoder misplaces shorter ones by a band.
    const int height = std::max(image.height, 6);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(image.width) * height, kBlack);
    // The width is unchanged, so the rows line up and the padding ends up below the picture.
    std::copy(image.pixels.begin(), image.pixels.end(), pixels.begin());
    status = sixel_encode(pixels.data(), image.width, height, 8, dither, output);
  }
  if (dither) sixel_dither_unref(dither);
  if (output) sixel_output_unref(output);
  if (SIXEL_FAILED(status)) {
    error = std::string("sixel encoding failed: ") + sixel_helper_format_error(status);
    return false;
  }
  return true;
}

}  // namespace gfx
