#pragma once
// Showing a Framebuffer in a terminal: as sixel graphics, through the
// graphics protocol of kitty-like terminals, or as Unicode half blocks with
// the screen's texts as real text. RenderForTerminal is pure and returns
// the bytes; Present writes them to a descriptor. The picture starts at the
// top-left cell of a terminal cleared to black, the cursor is left hidden
// and no line feed is written, so the screen does not scroll; going back to
// the text screen (redrawing every cell) is the terminal layer's job.
#include <string>

#include "kits/graphics/framebuffer.h"
#include "kits/graphics/terminal/half_block_picture.h"
#include "kits/graphics/terminal/terminal_size.h"

namespace gfx {

enum class PresentMode { HalfBlocks, Sixel, Kitty };

struct PresentOptions {
  PresentMode mode = PresentMode::HalfBlocks;
  ColourDepth depth = ColourDepth::TrueColour;
  TerminalSize terminal;  // columns and rows are needed for half blocks
  int pictureId = 1;      // the kitty protocol's number for the picture
};

// The bytes Present would write: cursor hidden, the terminal cleared to
// black, cursor home, then the picture.
bool RenderForTerminal(const Framebuffer& frame, const PresentOptions& options, std::string& out,
                       std::string& error);

// Writes the picture to outFd (waiting, not spinning, when the descriptor
// is full). False with `error` when encoding or writing fails.
bool Present(const Framebuffer& frame, int outFd, const PresentOptions& options, std::string& error);

// Writes all of `bytes` to fd, waiting when it is full.
bool WriteAllTo(int fd, const std::string& bytes, std::string& error);

}  // namespace gfx
