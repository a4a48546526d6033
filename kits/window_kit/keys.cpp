/*
 * Converts between letters and Alt + letter codes through one scan code table, with the scan code
 * in the high byte and zero in the low byte.
 */
#include "kits/window_kit/keys.h"

#include <cctype>

namespace kit::keys {
namespace {
// PC keyboard scan codes of the letters A to Z.
constexpr int kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
}  // namespace

int Alt(char letter) {
  int c = std::toupper(static_cast<unsigned char>(letter));
  if (c < 'A' || c > 'Z') return 0;
  // 'A' has scan code 0x1E, so Alt('a') gives 0x1E00.
  return kLetterScan[c - 'A'] << 8;
}

char AltLetter(int key) {
  // A non-zero low byte means an ordinary character.
  if ((key & 0xFF) != 0) return 0;
  int scan = key >> 8;
  for (int i = 0; i < 26; ++i)
    if (kLetterScan[i] == scan) return static_cast<char>('A' + i);
  return 0;
}

bool IsExtended(int key) { return key >= 0x100 && (key & 0xFF) == 0; }

}  // namespace kit::keys
