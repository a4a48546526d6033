/*
 * Interprets terminal output and keeps the resulting grid of cells. Feed splits the stream:
 * printable characters go to Put, control sequences to Csi, which passes colours and attributes on
 * to Sgr. They share one cursor, one pen that is copied into each written cell, and a pending wrap
 * flag. This state lasts from one Feed to the next, but an unfinished sequence does not, so each
 * escape sequence or multi-byte character has to arrive whole in one call.
 */
#include "tests/support/vt_screen.h"

#include <algorithm>

#include "kits/codepage/cp437.h"

namespace testsupport {
namespace {

// An empty entry counts as 0 and other characters are skipped: "5;;7" gives 5, 0, 7. Only text
// with neither digit nor semicolon gives an empty list.
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> out{0};
  bool any = false;
  for (char c : text) {
    if (c == ';') {
      out.push_back(0);
    } else if (c >= '0' && c <= '9') {
      out.back() = out.back() * 10 + (c - '0');
      any = true;
    }
  }
  if (!any && out.size() == 1) return {};
  return out;
}


}  // namespace

VtScreen::VtScreen(int columns, int lines)
    : columns_(columns), lines_(lines), cells_(static_cast<size_t>(columns) * lines) {}

const VtCell& VtScreen::At(int column, int line) const {
  return cells_[static_cast<size_t>(line - 1) * columns_ + (column - 1)];
}

std::string VtScreen::Text(int column, int line, int length) const {
  std::string out;
  for (int c = column; c < column + length && c <= columns_; ++c) codepage::AppendUtf8(out, At(c, line).ch);
  return out;
}

bool VtScreen::Mode(int n) const {
  auto it = modes_.find(n);
  return it != modes_.end() && it->second;
}

void VtScreen::Put(char32_t ch) {
  // The wrap waits for the next character, so filling the bottom right cell doesn't scroll yet.
  if (pendingWrap_) {
    pendingWrap_ = false;
    column_ = 1;
    if (line_ == lines_) {
      // Rotating brings the top line to the bottom, where it is then blanked.
      std::rotate(cells_.begin(), cells_.begin() + columns_, cells_.end());
      std::fill(cells_.end() - columns_, cells_.end(), VtCell{});
      scrolled_ = true;
    } else {
      ++line_;
    }
  }
  VtCell cell = pen_;
  cell.ch = ch;
  cells_[static_cast<size_t>(line_ - 1) * columns_ + (column_ - 1)] = cell;
  ++written_;
  if (column_ == columns_) {
    pendingWrap_ = true;
  } else {
    ++column_;
  }
}

void VtScreen::Sgr(std::string_view parameters) {
  std::vector<int> codes = Numbers(parameters);
  // No parameters mean a reset, as code 0 does.
  if (codes.empty()) codes.push_back(0);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    if ((code == 38 || code == 48) && i + 1 < codes.size()) {
      // An entry of the 256 colours (38;5;n) or an RGB value (38;2;r;g;b).
      int& colour = code == 38 ? pen_.foreground : pen_.background;
      if (codes[i + 1] == 5 && i + 2 < codes.size()) {
        colour = kPaletteColour + (codes[i + 2] & 0xFF);
        // Skips the numbers already used; otherwise the 1 of 38;5;1 would be read as bold.
        i += 2;
      } else if (codes[i + 1] == 2 && i + 4 < codes.size()) {
        // 38;2;255;128;0 becomes 0x1000000 + 0xFF8000.
        colour = kRgbColour + ((codes[i + 2] & 0xFF) << 16) + ((codes[i + 3] & 0xFF) << 8) + (codes[i + 4] & 0xFF);
        i += 4;
      }
      continue;
    }
    if (code == 0) pen_ = VtCell{};
    else if (code == 1) pen_.bold = true;
    else if (code == 4) pen_.underline = true;
    else if (code == 7) pen_.reverse = true;
    else if (code == 22) pen_.bold = false;
    else if (code == 24) pen_.underline = false;
    else if (code == 27) pen_.reverse = false;
    else if (code >= 30 && code <= 37) pen_.foreground = code - 30;
    else if (code == 39) pen_.foreground = -1;
    else if (code >= 40 && code <= 47) pen_.background = code - 40;
    else if (code == 49) pen_.background = -1;
    else if (code >= 90 && code <= 97) pen_.foreground = code - 90 + 8;
    else if (code >= 100 && code <= 107) pen_.background = code - 100 + 8;
  }
}

void VtScreen::Csi(std::string_view parameters, char final) {
  const bool isPrivate = !parameters.empty() && parameters[0] == '?';
  const std::vector<int> n = Numbers(isPrivate ? parameters.substr(1) : parameters);
  auto at = [&](size_t i, int fallback) { return i < n.size() && n[i] > 0 ? n[i] : fallback; };
  if (isPrivate) {
    for (int mode : n) {
      if (final == 'h' || final == 'l') modes_[mode] = final == 'h';
      if (final == 's') savedModes_[mode] = Mode(mode);
      // Restoring a mode that was never saved changes nothing.
      if (final == 'r' && savedModes_.count(mode)) modes_[mode] = savedModes_[mode];
      if (mode == 25 && (final == 'h' || final == 'l')) cursorVisible_ = final == 'h';
    }
    return;
  }
  switch (final) {
    case 'H':
      line_ = std::clamp(at(0, 1), 1, lines_);
      column_ = std::clamp(at(1, 1), 1, columns_);
      // A move cancels the waiting wrap, so the next character lands at the new position.
      pendingWrap_ = false;
      break;
    case 'J':
      if (at(0, 0) == 2) {
        VtCell blank;
        blank.background = pen_.background;  // painted in the current background
        std::fill(cells_.begin(), cells_.end(), blank);
      }
      break;
    case 'K':
      if (at(0, 0) == 0) {
        VtCell blank;
        blank.background = pen_.background;
        std::fill(cells_.begin() + (line_ - 1) * columns_ + (column_ - 1), cells_.begin() + line_ * columns_, blank);
      }
      break;
    case 'm': Sgr(parameters); break;
    case 't':
      // The sequence gives lines first, the pair holds columns first: 8;25;80 is kept as {80, 25}.
      if (at(0, 0) == 8) askedSize_ = {at(2, 0), at(1, 0)};
      break;
    default: break;
  }
}

void VtScreen::Feed(std::string_view bytes) {
  written_ = 0;
  scrolled_ = false;
  size_t i = 0;
  while (i < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1b && i + 1 < bytes.size()) {
      const char kind = bytes[i + 1];
      if (kind == '[') {
        size_t end = i + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
        if (end >= bytes.size()) return;
        Csi(bytes.substr(i + 2, end - i - 2), bytes[end]);
        i = end + 1;
      } else if (kind == 'P' || kind == '_' || kind == ']') {
        // Device control, application and operating system strings: to ESC \ or BEL.
        size_t end = i + 2;
        while (end < bytes.size() && bytes[end] != '\a' && !(bytes[end] == 0x1b && end + 1 < bytes.size() &&
                                                             bytes[end + 1] == '\\'))
          ++end;
        i = end + (end < bytes.size() && bytes[end] == '\a' ? 1 : 2);
      } else if (kind == '(' || kind == ')') {
        i += 3;
      } else {
        i += 2;
      }
      continue;
    }
    if (byte < 0x20) {
      if (byte == '\r') column_ = 1, pendingWrap_ = false;
      // A line feed keeps the column, and on the last line it doesn't move.
      if (byte == '\n' && line_ < lines_) ++line_;
      ++i;
      continue;
    }
    char32_t ch = byte;
    size_t length = 1;
    // The lead byte gives the length and the top bits: E2 94 80 starts as 2, then becomes 0x94 and
    // 0x2500.
    if (byte >= 0xF0) ch = byte & 0x07, length = 4;
    else if (byte >= 0xE0) ch = byte & 0x0F, length = 3;
    else if (byte >= 0xC0) ch = byte & 0x1F, length = 2;
    for (size_t k = 1; k < length && i + k < bytes.size(); ++k)
      ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    Put(ch);
    i += length;
  }
}

}  // namespace testsupport
