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

// Writes the picture as the new file `path`: a name already taken, by a
// file or by a symbolic link (even one that leads nowhere), is refused with
// `taken` set and nothing written; no link is ever written through.
bool CreatePng(const Framebuffer& frame, const std::string& path, std::string& error, bool& taken);

// The picture as a new file named `stem` + ".png", or the first of
// `stem` + "-2.png", "-3.png", ... not taken; `path` gets the name used.
bool CreateNewPng(const Framebuffer& frame, const std::string& stem, std::string& path, std::string& error);

}  // namespace gfx
