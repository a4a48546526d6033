/*
 * Builds the whole byte string for one picture and writes it to a descriptor. RenderForTerminal
 * starts with the clearing sequence and appends what the encoder for the chosen mode makes;
 * Present writes the result with WriteAllTo. WindowSizeOf supplies the size a caller puts in the
 * options.
 */
#include "kits/graphics/terminal/present.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <vector>

#include "kits/dos/file_io.h"
#include "kits/graphics/png_writer.h"
#include "kits/graphics/terminal/kitty_picture.h"
#include "kits/graphics/terminal/sixel_picture.h"

namespace gfx {
namespace {

// Black, not the terminal's own background: a terminal whose background is
// white would flash white and leave a white band beside the picture.
constexpr char kHideClearAndHome[] = "\x1b[?25l\x1b[0;40m\x1b[2J\x1b[H";

}  // namespace

TerminalSize WindowSizeOf(int fd) {
  TerminalSize size;
  winsize window{};
  // On failure the size keeps its defaults. A terminal may also succeed and report its pixels as
  // 0.
  if (::ioctl(fd, TIOCGWINSZ, &window) == 0) {
    size.columns = window.ws_col;
    size.rows = window.ws_row;
    size.pixelWidth = window.ws_xpixel;
    size.pixelHeight = window.ws_ypixel;
  }
  return size;
}

bool WriteAllTo(int fd, const std::string& bytes, std::string& error) {
  // A terminal that cannot take more is waited on, never spun on.
  if (const int rc = dos::WriteAll(fd, bytes.data(), bytes.size())) {
    error = std::string("writing to the terminal: ") + dos::FileErrorText(rc);
    return false;
  }
  return true;
}

bool RenderForTerminal(const Framebuffer& frame, const PresentOptions& options, std::string& out,
                       std::string& error) {
  // Assigned, not appended: whatever the caller had in the string is gone, and the encoders add
  // after it.
  out = kHideClearAndHome;
  switch (options.mode) {
    case PresentMode::Sixel: {
      const PictureSize size = SixelPictureSize(options.terminal);
      return EncodeSixel(Resample(frame, size.width, size.height), out, error);
    }
    case PresentMode::Kitty: {
      std::vector<unsigned char> png;
      if (!EncodePng(frame, png, error)) return false;
      out += EncodeKitty(png, KittyPictureCells(options.terminal), options.pictureId);
      return true;
    }
    case PresentMode::HalfBlocks:
      break;
  }
  // A size that is not known falls back to 80 x 24, each side on its own.
  const int columns = options.terminal.columns > 0 ? options.terminal.columns : 80;
  const int rows = options.terminal.rows > 0 ? options.terminal.rows : 24;
  out += RenderHalfBlocks(frame, columns, rows, options.depth);
  return true;
}

bool Present(const Framebuffer& frame, int outFd, const PresentOptions& options, std::string& error) {
  std::string bytes;
  // Nothing has been written yet, so a failed encoding leaves the terminal as it was.
  if (!RenderForTerminal(frame, options, bytes, error)) return false;
  return WriteAllTo(outFd, bytes, error);
}

}  // namespace gfx
