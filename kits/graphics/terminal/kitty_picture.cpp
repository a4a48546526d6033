/*
 * Shows a PNG through the kitty graphics protocol. KittyPictureCells picks the box of cells, and
 * EncodeKitty turns the file into base64 and splits it over escape sequences that tell the
 * terminal to scale it into that box. KittyDelete needs the same id that EncodeKitty was given.
 */
#include "kits/graphics/terminal/kitty_picture.h"

#include <algorithm>

namespace gfx {
namespace {

// The protocol takes at most 4096 bytes of base64 per escape sequence.
constexpr std::size_t kChunk = 4096;

// Three bytes become four digits, and missing bytes count as zero with = in their place: the
// single byte 0x4D gives TQ==.
std::string Base64(const std::vector<unsigned char>& bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const unsigned a = bytes[i];
    const unsigned b = i + 1 < bytes.size() ? bytes[i + 1] : 0u;
    const unsigned c = i + 2 < bytes.size() ? bytes[i + 2] : 0u;
    const unsigned triple = (a << 16) | (b << 8) | c;
    out.push_back(kDigits[(triple >> 18) & 63]);
    out.push_back(kDigits[(triple >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? kDigits[(triple >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? kDigits[triple & 63] : '=');
  }
  return out;
}

}  // namespace

CellBox KittyPictureCells(const TerminalSize& terminal) {
  const int columns = std::max(terminal.columns, 1);
  const int rows = std::max(terminal.rows - 1, 1);
  // The cell's shape in pixels, as width : height.
  int cellWidth = 1, cellHeight = 2;
  if (terminal.pixelWidth > 0 && terminal.pixelHeight > 0 && terminal.columns > 0 && terminal.rows > 0) {
    cellWidth = terminal.pixelWidth;
    cellHeight = terminal.pixelHeight;
    // per cell: pixelWidth / columns by pixelHeight / rows, kept as a ratio
    cellWidth *= terminal.rows;
    // Multiplying crosswise avoids rounding: 800 x 500 pixels in 80 x 25 cells gives 20000 :
    // 40000, which is 1 : 2. Only the ratio counts, as the common factor cancels below.
    cellHeight *= terminal.columns;
  }
  // Widest 4:3 box: columns * cellWidth wide, or as wide as the rows allow.
  CellBox box;
  // For 80 x 25 cells at 1 : 2, 24 usable rows allow a width of 64 and the columns 80; the smaller
  // gives a box of 64 x 24.
  const long widthFromRows = static_cast<long>(rows) * cellHeight * 4 / 3;
  const long widthFromColumns = static_cast<long>(columns) * cellWidth;
  const long width = std::min(widthFromRows, widthFromColumns);
  box.columns = std::clamp(static_cast<int>(width / cellWidth), 1, columns);
  box.rows = std::clamp(static_cast<int>(width * 3 / 4 / cellHeight), 1, rows);
  return box;
}

std::string EncodeKitty(const std::vector<unsigned char>& png, const CellBox& box, int id) {
  const std::string data = Base64(png);
  std::string out;
  out.reserve(data.size() + data.size() / kChunk * 16 + 80);
  for (std::size_t at = 0; at < data.size() || at == 0; at += kChunk) {
    // False for the last piece even when the data fills it exactly: 8192 digits make two
    // sequences, the second with m=0.
    const bool more = at + kChunk < data.size();
    out += "\x1b_G";
    if (at == 0) {
      // Only the first sequence carries the picture's keys; the later ones just continue it.
      out += "a=T,f=100,t=d,q=2,C=1,i=" + std::to_string(id) + ",c=" + std::to_string(box.columns) +
             ",r=" + std::to_string(box.rows) + ",";
    }
    out += more ? "m=1;" : "m=0;";
    out.append(data, at, std::min(kChunk, data.size() - std::min(at, data.size())));
    out += "\x1b\\";
    if (data.empty()) break;
  }
  return out;
}

std::string KittyDelete(int id) { return "\x1b_Ga=d,d=I,q=2,i=" + std::to_string(id) + "\x1b\\"; }

}  // namespace gfx
