#include "kits/graphics/terminal/present.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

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
  if (::ioctl(fd, TIOCGWINSZ, &window) == 0) {
    size.columns = window.ws_col;
    size.rows = window.ws_row;
    size.pixelWidth = window.ws_xpixel;
    size.pixelHeight = window.ws_ypixel;
  }
  return size;
}

bool WriteAllTo(int fd, const std::string& bytes, std::string& error) {
  const char* data = bytes.data();
  std::size_t size = bytes.size();
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written > 0) {
      data += written;
      size -= static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd waitFor{fd, POLLOUT, 0};
      if (::poll(&waitFor, 1, -1) < 0 && errno != EINTR) {
        error = std::string("waiting to write: ") + std::strerror(errno);
        return false;
      }
      continue;
    }
    error = std::string("writing to the terminal: ") + (written < 0 ? std::strerror(errno) : "nothing written");
    return false;
  }
  return true;
}

bool RenderForTerminal(const Framebuffer& frame, const PresentOptions& options, std::string& out,
                       std::string& error) {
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
  const int columns = options.terminal.columns > 0 ? options.terminal.columns : 80;
  const int rows = options.terminal.rows > 0 ? options.terminal.rows : 24;
  out += RenderHalfBlocks(frame, columns, rows, options.depth);
  return true;
}

bool Present(const Framebuffer& frame, int outFd, const PresentOptions& options, std::string& error) {
  std::string bytes;
  if (!RenderForTerminal(frame, options, bytes, error)) return false;
  return WriteAllTo(outFd, bytes, error);
}

}  // namespace gfx
