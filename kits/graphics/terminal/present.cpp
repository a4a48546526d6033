#include "kits/graphics/terminal/present.h"

#include <poll.h>
#include <sixel.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace gfx {
namespace {

constexpr char kHideCursorAndHome[] = "\x1b[?25l\x1b[H";
constexpr char kUpperHalfBlock[] = "\xE2\x96\x80";  // U+2580

// --- reading terminal replies ---------------------------------------------

using Clock = std::chrono::steady_clock;

bool WriteAll(int fd, const char* data, std::size_t size, std::string& error) {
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

// Reads one control sequence ESC [ <params> <final> from fd and returns its
// parameter text. Bytes that are not part of such a sequence, and complete
// sequences with another final byte, go to `other`. One byte is read at a
// time so that nothing after the reply is taken from the input. Once a
// reply has begun it is given one more timeout to complete, so a slow
// terminal does not leave half a reply in the input.
std::optional<std::string> ReadReply(int fd, char finalByte, int timeoutMs, std::string* other) {
  enum class State { Idle, Escape, Sequence } state = State::Idle;
  std::string sequence;
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  bool extended = false;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      if (state != State::Idle && !extended) {
        extended = true;
        deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        continue;
      }
      break;
    }
    pollfd waitFor{fd, POLLIN, 0};
    const int ready = ::poll(&waitFor, 1, static_cast<int>(left));
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (ready == 0) continue;
    char byte = 0;
    const ssize_t got = ::read(fd, &byte, 1);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) break;  // end of input or a read fault
    switch (state) {
      case State::Idle:
        if (byte == '\x1b') {
          state = State::Escape;
          sequence.assign(1, byte);
        } else if (other) {
          other->push_back(byte);
        }
        break;
      case State::Escape:
        sequence.push_back(byte);
        if (byte == '[') {
          state = State::Sequence;
        } else {
          if (other) *other += sequence;
          state = State::Idle;
        }
        break;
      case State::Sequence:
        sequence.push_back(byte);
        if (byte >= 0x40 && byte <= 0x7E) {
          if (byte == finalByte) return sequence.substr(2, sequence.size() - 3);
          if (other) *other += sequence;
          state = State::Idle;
        }
        break;
    }
  }
  if (other && state != State::Idle) *other += sequence;
  return std::nullopt;
}

// The numbers of a parameter text such as "?62;4;6" (a leading marker
// character is skipped).
std::vector<int> Parameters(const std::string& text) {
  std::vector<int> numbers;
  std::size_t at = 0;
  if (at < text.size() && (text[at] < '0' || text[at] > '9') && text[at] != ';') ++at;
  int value = 0;
  bool any = false;
  for (; at <= text.size(); ++at) {
    if (at == text.size() || text[at] == ';') {
      numbers.push_back(any ? value : 0);
      value = 0;
      any = false;
    } else if (text[at] >= '0' && text[at] <= '9') {
      value = std::min(value * 10 + (text[at] - '0'), 1000000);
      any = true;
    }
  }
  return numbers;
}

// --- colours ----------------------------------------------------------------

int Nearest256(const Rgb& colour) {
  static constexpr std::array<int, 6> levels = {0, 95, 135, 175, 215, 255};
  auto nearestLevel = [](int value) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
      if (std::abs(levels[i] - value) < std::abs(levels[best] - value)) best = i;
    }
    return best;
  };
  const int r = nearestLevel(colour.r), g = nearestLevel(colour.g), b = nearestLevel(colour.b);
  auto distance = [&](int cr, int cg, int cb) {
    return (cr - colour.r) * (cr - colour.r) + (cg - colour.g) * (cg - colour.g) + (cb - colour.b) * (cb - colour.b);
  };
  int best = 16 + 36 * r + 6 * g + b;
  int bestDistance = distance(levels[r], levels[g], levels[b]);
  for (int k = 0; k < 24; ++k) {
    const int grey = 8 + 10 * k;
    if (distance(grey, grey, grey) < bestDistance) {
      bestDistance = distance(grey, grey, grey);
      best = 232 + k;
    }
  }
  return best;
}

// The SGR parameters that make `index` the foreground or background.
std::string ColourSgr(std::uint8_t index, bool foreground, ColourDepth depth) {
  const Rgb& rgb = Palette()[index & 0x0F];
  switch (depth) {
    case ColourDepth::TrueColour:
      return std::string(foreground ? "38;2;" : "48;2;") + std::to_string(rgb.r) + ";" + std::to_string(rgb.g) +
             ";" + std::to_string(rgb.b);
    case ColourDepth::Colours256:
      return std::string(foreground ? "38;5;" : "48;5;") + std::to_string(Nearest256(rgb));
    case ColourDepth::Colours16:
      break;
  }
  // PC colour numbers have blue in bit 0 and red in bit 2; the terminal's
  // the other way round.
  const int ansi = ((index & 1) << 2) | (index & 2) | ((index & 4) >> 2);
  const bool bright = (index & 8) != 0;
  const int base = foreground ? (bright ? 90 : 30) : (bright ? 100 : 40);
  return std::to_string(base + ansi);
}

int SixelWrite(char* data, int size, void* target) {
  static_cast<std::string*>(target)->append(data, static_cast<std::size_t>(size));
  return size;
}

}  // namespace

IndexedImage Resample(const Framebuffer& frame, int width, int height, std::uint8_t background) {
  IndexedImage image;
  image.width = std::max(width, 0);
  image.height = std::max(height, 0);
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, background);
  if (image.width == 0 || image.height == 0) return image;
  const auto& source = frame.Pixels();
  for (int ty = 0; ty < image.height; ++ty) {
    const int y0 = static_cast<int>(static_cast<long>(ty) * kScreenHeight / image.height);
    const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<long>(ty + 1) * kScreenHeight / image.height));
    for (int tx = 0; tx < image.width; ++tx) {
      const int x0 = static_cast<int>(static_cast<long>(tx) * kScreenWidth / image.width);
      const int x1 = std::max(x0 + 1, static_cast<int>(static_cast<long>(tx + 1) * kScreenWidth / image.width));
      std::uint8_t chosen = background;
      if (x1 - x0 == 1 && y1 - y0 == 1) {
        chosen = source[static_cast<std::size_t>(y0) * kScreenWidth + x0];
      } else {
        std::array<int, 16> counts{};
        for (int y = y0; y < y1; ++y) {
          const std::uint8_t* row = source.data() + static_cast<std::size_t>(y) * kScreenWidth;
          for (int x = x0; x < x1; ++x) ++counts[row[x]];
        }
        int best = 0;
        for (int c = 0; c < 16; ++c) {
          if (c != background && counts[c] > best) {
            best = counts[c];
            chosen = static_cast<std::uint8_t>(c);
          }
        }
      }
      image.pixels[static_cast<std::size_t>(ty) * image.width + tx] = chosen;
    }
  }
  return image;
}

TerminalSize QueryTerminalSize(int inFd, int outFd, int timeoutMs, std::string* otherInput) {
  TerminalSize size;
  winsize window{};
  if (::ioctl(outFd, TIOCGWINSZ, &window) == 0) {
    size.columns = window.ws_col;
    size.rows = window.ws_row;
    size.pixelWidth = window.ws_xpixel;
    size.pixelHeight = window.ws_ypixel;
  }
  if ((size.pixelWidth == 0 || size.pixelHeight == 0) && timeoutMs > 0) {
    std::string error;
    if (WriteAll(outFd, "\x1b[14t", 5, error)) {
      // The reply is ESC [ 4 ; height ; width t.
      if (const auto reply = ReadReply(inFd, 't', timeoutMs, otherInput)) {
        const std::vector<int> numbers = Parameters(*reply);
        if (numbers.size() == 3 && numbers[0] == 4 && numbers[1] > 0 && numbers[2] > 0) {
          size.pixelHeight = numbers[1];
          size.pixelWidth = numbers[2];
        }
      }
    }
  }
  return size;
}

bool TerminalSupportsSixel(int inFd, int outFd, int timeoutMs, std::string* otherInput) {
  std::string error;
  if (!WriteAll(outFd, "\x1b[c", 3, error)) return false;
  for (;;) {
    const auto reply = ReadReply(inFd, 'c', timeoutMs, otherInput);
    if (!reply) return false;
    // The primary attributes reply starts with '?'; other sequences ending
    // in 'c' are not ours.
    if (reply->empty() || (*reply)[0] != '?') {
      if (otherInput) *otherInput += "\x1b[" + *reply + "c";
      continue;
    }
    const std::vector<int> numbers = Parameters(*reply);
    // The first number is the terminal class; the features follow.
    return std::find(numbers.begin() + std::min<std::size_t>(1, numbers.size()), numbers.end(), 4) !=
           numbers.end();
  }
}

PictureSize SixelPictureSize(const TerminalSize& terminal) {
  PictureSize size;
  if (terminal.pixelWidth <= 0 || terminal.pixelHeight <= 0) return size;
  int height = terminal.pixelHeight;
  if (terminal.rows > 1) height -= (terminal.pixelHeight + terminal.rows - 1) / terminal.rows;
  const int width = std::min(terminal.pixelWidth, height * 4 / 3);
  size.width = std::max(width, 1);
  size.height = std::max(size.width * 3 / 4, 1);
  return size;
}

bool EncodeSixel(const IndexedImage& image, std::string& out, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = "empty picture";
    return false;
  }
  std::array<unsigned char, 48> palette{};
  for (int i = 0; i < 16; ++i) {
    palette[3 * i] = Palette()[i].r;
    palette[3 * i + 1] = Palette()[i].g;
    palette[3 * i + 2] = Palette()[i].b;
  }
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  SIXELSTATUS status = sixel_output_new(&output, SixelWrite, &out, nullptr);
  if (SIXEL_SUCCEEDED(status)) {
    sixel_output_set_8bit_availability(output, 0);  // ESC P ... ESC \, not C1 codes
    status = sixel_dither_new(&dither, 16, nullptr);
  }
  if (SIXEL_SUCCEEDED(status)) {
    sixel_dither_set_palette(dither, palette.data());
    sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
    // The encoder takes a non-const buffer; give it a copy. A picture lower
    // than one band of six rows is padded to a full band with black: the
    // encoder misplaces shorter ones by a band.
    const int height = std::max(image.height, 6);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(image.width) * height, kBlack);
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

std::string EncodeHalfBlocks(const IndexedImage& image, ColourDepth depth, int topRow, int leftColumn) {
  std::string out;
  out.reserve(static_cast<std::size_t>(image.width) * (image.height / 2 + 1) * 12);
  int foreground = -1;
  int background = -1;
  for (int row = 0; 2 * row < image.height; ++row) {
    out += "\x1b[" + std::to_string(topRow + row) + ";" + std::to_string(leftColumn) + "H";
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t upper = image.At(x, 2 * row);
      const std::uint8_t lower = 2 * row + 1 < image.height ? image.At(x, 2 * row + 1) : std::uint8_t{kBlack};
      std::string sgr;
      auto add = [&](const std::string& part) { sgr += (sgr.empty() ? "" : ";") + part; };
      if (upper == lower) {
        if (background != lower) add(ColourSgr(lower, false, depth));
        background = lower;
        if (!sgr.empty()) out += "\x1b[" + sgr + "m";
        out += ' ';
        continue;
      }
      if (foreground != upper) add(ColourSgr(upper, true, depth));
      if (background != lower) add(ColourSgr(lower, false, depth));
      foreground = upper;
      background = lower;
      if (!sgr.empty()) out += "\x1b[" + sgr + "m";
      out += kUpperHalfBlock;
    }
  }
  out += "\x1b[0m";
  return out;
}

ColourDepth ColourDepthFor(const std::string& colorTerm, const std::string& term) {
  if (colorTerm == "truecolor" || colorTerm == "24bit") return ColourDepth::TrueColour;
  if (term.find("256") != std::string::npos || term.find("direct") != std::string::npos) {
    return ColourDepth::Colours256;
  }
  return ColourDepth::Colours16;
}

bool RenderForTerminal(const Framebuffer& frame, const PresentOptions& options, std::string& out,
                       std::string& error) {
  out = kHideCursorAndHome;
  if (options.mode == PresentMode::Sixel) {
    const PictureSize size = SixelPictureSize(options.terminal);
    return EncodeSixel(Resample(frame, size.width, size.height), out, error);
  }
  const int columns = options.terminal.columns > 0 ? options.terminal.columns : 80;
  const int rows = options.terminal.rows > 0 ? options.terminal.rows : 24;
  out += EncodeHalfBlocks(Resample(frame, columns, rows * 2), options.depth);
  return true;
}

bool Present(const Framebuffer& frame, int outFd, const PresentOptions& options, std::string& error) {
  std::string bytes;
  if (!RenderForTerminal(frame, options, bytes, error)) return false;
  return WriteAll(outFd, bytes.data(), bytes.size(), error);
}

}  // namespace gfx
