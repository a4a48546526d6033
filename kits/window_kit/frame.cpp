/*
 * Turns a numeric frame code into a line style and a shadow flag, and paints the box on the cell
 * screen. PaintFrame gets the look from FrameLookOf and the characters from BoxOf, then draws
 * edges, corners, title and shadow in that order. No state is kept between calls. The shadow
 * recolours cells already on the screen, so whatever lies behind the frame must be painted first.
 */
#include "kits/window_kit/frame.h"

#include <algorithm>
#include <string>

namespace kit {
namespace {

// Box characters of code page 437 by frame look:
// top-left, top-right, bottom-left, bottom-right, horizontal top, horizontal bottom, vertical.
struct BoxSet {
  std::uint8_t tl, tr, bl, br, top, bottom, vertical;
};

BoxSet BoxOf(FrameLook::Lines lines) {
  switch (lines) {
    case FrameLook::Lines::Single: return {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3};
    case FrameLook::Lines::Double: return {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xCD, 0xBA};
    case FrameLook::Lines::SingleTopDouble: return {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xCD, 0xB3};
    case FrameLook::Lines::Thick: return {0xDB, 0xDB, 0xDB, 0xDB, 0xDF, 0xDC, 0xDB};
    case FrameLook::Lines::None: break;
  }
  return {' ', ' ', ' ', ' ', ' ', ' ', ' '};
}

constexpr std::uint8_t kShadowAttr = 0x08;

}  // namespace

FrameLook FrameLookOf(int frameCode) {
  using L = FrameLook::Lines;
  switch (frameCode) {
    case 0: return {L::None, false};
    case 50: return {L::Single, false};
    case 51: return {L::Double, true};
    case 52: return {L::Single, true};
    case 53: return {L::Double, true};
    case 54: return {L::SingleTopDouble, true};
    case 181: return {L::Double, true};
    case 182: return {L::Double, true};
    case 4: return {L::Double, true};
    case 5: return {L::Double, false};
    case 6: return {L::Single, false};
    case 7: return {L::Single, true};
    case 9: return {L::Double, true};
    default: break;
  }
  // Codes outside the table are read as bits: bit 0 picks double over single lines and bit 1 adds
  // the shadow, so 3 is double with a shadow and 8 is single without.
  return {(frameCode & 1) ? L::Double : L::Single, (frameCode & 2) != 0};
}

void PaintFrame(CellScreen& screen, int left, int top, int right, int bottom, int frameCode,
                std::uint8_t attr, std::string_view title, std::uint8_t titleAttr) {
  FrameLook look = FrameLookOf(frameCode);
  // A box under two columns or two lines gets neither lines nor title, but its shadow is still
  // painted.
  if (look.lines != FrameLook::Lines::None && right > left && bottom > top) {
    BoxSet b = BoxOf(look.lines);
    for (int column = left + 1; column < right; ++column) {
      screen.Put(column, top, b.top, attr);
      screen.Put(column, bottom, b.bottom, attr);
    }
    for (int line = top + 1; line < bottom; ++line) {
      screen.Put(left, line, b.vertical, attr);
      screen.Put(right, line, b.vertical, attr);
    }
    screen.Put(left, top, b.tl, attr);
    screen.Put(right, top, b.tr, attr);
    screen.Put(left, bottom, b.bl, attr);
    screen.Put(right, bottom, b.br, attr);
    if (!title.empty()) {
      int width = right - left - 1;
      std::string shown = " " + std::string(title) + " ";
      // A title that does not fit with its two blanks loses them and is cut to the inner width.
      if (static_cast<int>(shown.size()) > width)
        shown = std::string(title.substr(0, static_cast<size_t>(std::max(0, width))));
      // An odd remainder falls to the right: with left 1, right 10 and five characters shown, (8 -
      // 5) / 2 is 1 and the text starts at column 3.
      int column = left + 1 + (width - static_cast<int>(shown.size())) / 2;
      screen.Write(column, top, shown, titleAttr);
    }
  }
  if (look.shadow) {
    for (int line = top + 1; line <= bottom + 1; ++line)
      for (int column = right + 1; column <= right + 2; ++column) {
        Cell c = screen.Get(column, line);
        screen.Put(column, line, c.ch, kShadowAttr);
      }
    // Stops at right because the loop above has already shaded the corner.
    for (int column = left + 2; column <= right; ++column) {
      Cell c = screen.Get(column, bottom + 1);
      screen.Put(column, bottom + 1, c.ch, kShadowAttr);
    }
  }
}

}  // namespace kit
