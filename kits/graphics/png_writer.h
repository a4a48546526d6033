#pragma once
// Saving the graphics screen as a PNG picture (palette of the sixteen
// colours, one byte per pixel).
#include <string>
#include <vector>

#include "kits/graphics/framebuffer.h"

namespace gfx {

// The picture as the bytes of a PNG file. False, with `error`, when
// encoding fails.
bool EncodePng(const Framebuffer& frame, std::vector<unsigned char>& bytes, std::string& error);

// Writes the picture to `path`, replacing the file only once the new one is
// complete. False, with `error` saying why, when encoding or writing fails;
// an existing file is then left as it was.
bool WritePng(const Framebuffer& frame, const std::string& path, std::string& error);

}  // namespace gfx
