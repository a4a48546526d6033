#pragma once
// The graphics screen as sixel graphics.
#include <string>

#include "kits/graphics/terminal/resample.h"
#include "kits/graphics/terminal/terminal_size.h"

namespace gfx {

// The pixel size a sixel picture gets: fitted into the terminal's pixel
// area less its last text row (so the cursor below the picture stays on the
// screen), keeping the 4:3 shape of the monitor the picture was made for;
// the native 640 x 350 when the pixel size is unknown. Either way no larger
// than the largest picture the terminal takes (its sixel geometry, when it
// said; a picture beyond it would not be shown at all).
struct PictureSize {
  int width = kScreenWidth;
  int height = kScreenHeight;
};
PictureSize SixelPictureSize(const TerminalSize& terminal);

// A complete sixel sequence (ESC P ... q ... ESC \) of the image in the
// sixteen palette colours; a picture lower than six rows is padded with
// black to six. False (with `error`) when the encoder fails.
bool EncodeSixel(const IndexedImage& image, std::string& out, std::string& error);

}  // namespace gfx
