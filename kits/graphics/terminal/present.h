#pragma once
// Showing a Framebuffer in a terminal: as sixel graphics or as Unicode
// upper-half-block characters (two pixel rows per character cell). The
// encoders are pure and return text; Present writes it to a descriptor.
// Present starts at the top-left cell, leaves the cursor hidden and never
// writes a line feed, so the screen does not scroll; going back to the text
// screen (redrawing every cell) is the terminal layer's job.
#include <cstdint>
#include <string>
#include <vector>

#include "kits/graphics/framebuffer.h"

namespace gfx {

// Palette indices at some size other than the framebuffer's.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The framebuffer at width x height. Enlarging takes the nearest pixel.
// Shrinking looks at the block of pixels each new pixel covers and takes its
// most frequent colour other than `background`, so that one-pixel lines
// survive; a block of background only stays background.
IndexedImage Resample(const Framebuffer& frame, int width, int height, std::uint8_t background = kBlack);

enum class ColourDepth { TrueColour, Colours256, Colours16 };

// What is known of the terminal. Zero means unknown.
struct TerminalSize {
  int columns = 0;
  int rows = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
};

// The terminal's size from TIOCGWINSZ on outFd; when that gives no pixel
// size and timeoutMs > 0, asks the terminal (CSI 14 t) and reads the reply
// from inFd, which must be in raw mode. Other bytes read meanwhile go to
// `otherInput` when given, as with TerminalSupportsSixel.
TerminalSize QueryTerminalSize(int inFd, int outFd, int timeoutMs, std::string* otherInput = nullptr);

// Sends the primary device attributes query (ESC [ c) and reads the reply
// up to its final 'c', at most timeoutMs. True when the reply lists
// attribute 4 (sixel graphics). The terminal must be in raw mode. Any other
// bytes that arrive first (keys the user pressed) are handed back in
// `otherInput` when given, so the caller can treat them as input.
bool TerminalSupportsSixel(int inFd, int outFd, int timeoutMs, std::string* otherInput = nullptr);

// The pixel size a sixel picture gets: fitted into the terminal's pixel
// area less its last text row (so the cursor below the picture stays on the
// screen), keeping the 4:3 shape of the monitor the picture was made for;
// the native 640 x 350 when the pixel size is unknown.
struct PictureSize {
  int width = kScreenWidth;
  int height = kScreenHeight;
};
PictureSize SixelPictureSize(const TerminalSize& terminal);

// A complete sixel sequence (ESC P ... q ... ESC \) of the image in the
// sixteen palette colours; a picture lower than six rows is padded with
// black to six. False (with `error`) when the encoder fails.
bool EncodeSixel(const IndexedImage& image, std::string& out, std::string& error);

// Upper-half-block text for an image of `columns` x 2*`rows` pixels: each
// cell's foreground is its upper pixel, its background the lower one (a
// cell whose halves agree is a blank on that background). Every row starts
// with a cursor position, from (topRow, leftColumn) counted from 1, and
// the text ends with the colours reset.
std::string EncodeHalfBlocks(const IndexedImage& image, ColourDepth depth, int topRow = 1, int leftColumn = 1);

// The colour depth a terminal offers, judged from its COLORTERM and TERM
// values (the caller reads them).
ColourDepth ColourDepthFor(const std::string& colorTerm, const std::string& term);

enum class PresentMode { Sixel, HalfBlocks };

struct PresentOptions {
  PresentMode mode = PresentMode::HalfBlocks;
  ColourDepth depth = ColourDepth::TrueColour;
  TerminalSize terminal;  // columns and rows are needed for half blocks
};

// The bytes Present would write: cursor hidden, cursor home, then the picture.
bool RenderForTerminal(const Framebuffer& frame, const PresentOptions& options, std::string& out,
                       std::string& error);

// Writes the picture to outFd (waiting, not spinning, when the descriptor
// is full). False with `error` when encoding or writing fails.
bool Present(const Framebuffer& frame, int outFd, const PresentOptions& options, std::string& error);

}  // namespace gfx
