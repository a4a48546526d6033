/*
 * Converts between code page 437 bytes, Unicode code points and UTF-8, and brings file text in
 * UTF-8 or Latin-1 down to one CP437 byte a character. Two glyph tables are the single source:
 * UnicodeOf reads them, and both the compile-time UTF-8 table and the sorted reverse table are
 * built through it, so the two directions agree. NextCodePoint is the strict decoder behind both
 * Utf8ToCp437 and EncodingCheck, so text judged UTF-8 decodes without malformed sequences.
 * EncodingCheck keeps state between pieces, which must be added in text order.
 */
#include "kits/codepage/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace codepage {
namespace {

// The glyphs of bytes 0x00-0x1F and 0x7F-0xFF; 0x20-0x7E are ASCII.
constexpr char32_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by byte - 0x7F, so the order is the meaning: 0x80 is entry 1 (U+00C7) and 0xDB is entry
// 92 (U+2588).
constexpr char32_t kHigh[129] = {
    0x2302,  // 0x7F
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0,
    0x0020,  // 0xFF shows as a blank
};

constexpr char32_t UnicodeOf(std::uint8_t byte) {
  if (byte < 0x20) return kLow[byte];
  if (byte < 0x7F) return byte;
  return kHigh[byte - 0x7F];
}

// Every byte's UTF-8 form: up to three bytes (the glyphs are all in the
// Basic Multilingual Plane) and their count.
struct Utf8Form {
  // Not NUL-terminated when all three bytes are used, so readers must go by length.
  char bytes[3] = {};
  std::uint8_t length = 0;
};

constexpr std::array<Utf8Form, 256> kUtf8Forms = [] {
  std::array<Utf8Form, 256> forms{};
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the loop.
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t c = UnicodeOf(static_cast<std::uint8_t>(byte));
    Utf8Form& form = forms[static_cast<std::size_t>(byte)];
    if (c < 0x80) {
      form.bytes[0] = static_cast<char>(c);
      form.length = 1;
    } else if (c < 0x800) {
      // U+00C7 gives 0xC0 | 3 and 0x80 | 7, the bytes C3 87.
      form.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
      form.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
      form.length = 2;
    } else {
      // U+2588 splits into 2, 0x16 and 0x08, giving E2 96 88.
      form.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
      form.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      form.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
      form.length = 3;
    }
  }
  return forms;
}();

}  // namespace

// The view points into a table with static storage, so it stays valid for the whole run.
std::string_view Cp437Utf8View(std::uint8_t byte) {
  const Utf8Form& form = kUtf8Forms[byte];
  return {form.bytes, form.length};
}

// There is no four-byte form: a code point above 0xFFFF would come out malformed. The calls here
// pass only table glyphs.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

char32_t Cp437ToUnicode(std::uint8_t byte) { return UnicodeOf(byte); }

std::string Cp437ToUtf8(std::uint8_t byte) {
  std::string out;
  AppendUtf8(out, Cp437ToUnicode(byte));
  return out;
}

std::string Cp437TextToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    auto byte = static_cast<std::uint8_t>(ch);
    // These four stay as layout controls; other control bytes become their glyphs, such as 0x07
    // giving U+2022.
    if (byte == '\r' || byte == '\n' || byte == '\f' || byte == '\t')
      out.push_back(ch);
    else
      AppendUtf8(out, Cp437ToUnicode(byte));
  }
  return out;
}

namespace {

// The reverse of the code page table for the upper half, sorted by code point.
struct ReverseCp437 {
  // Bytes 0x80 to 0xFE only. Glyphs of the control bytes and of 0x7F have no way back, so U+263A
  // finds nothing.
  std::array<std::pair<char32_t, std::uint8_t>, 127> entries{};
  ReverseCp437() {
    for (int b = 0x80; b <= 0xFE; ++b)
      entries[static_cast<std::size_t>(b - 0x80)] = {Cp437ToUnicode(static_cast<std::uint8_t>(b)),
                                                     static_cast<std::uint8_t>(b)};
    // Pairs compare by code point first, the order the binary search in Cp437ByteOf depends on.
    std::sort(entries.begin(), entries.end());
  }
};

// The next code point of UTF-8 text from `at`, which moves past it; -1 for
// a byte that starts no well-formed sequence (moved past alone).
long NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int length = 0;
  long value = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  // C0, C1, F5 and above, and stray continuation bytes keep length 0 and are refused below.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, value = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, value = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, value = lead & 0x07;
  // Checked before the continuation bytes are read, so none is read past the end. A failure skips
  // one byte only, so in E2 41 the "A" is still decoded by the next call.
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return -1;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) {
      ++at;
      return -1;
    }
    // Each continuation byte adds six bits: C3 A4 starts at 3 and becomes (3 << 6) | 0x24 = 0xE4.
    value = (value << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are no characters.
  static constexpr long kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  // kLeast is indexed by length: E0 80 80 decodes to 0, below the 0x800 a three-byte form must
  // reach.
  if (value < kLeast[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
    ++at;
    return -1;
  }
  at += static_cast<std::size_t>(length);
  return value;
}

}  // namespace

std::uint8_t Cp437ByteOf(char32_t character) {
  // Built and sorted once, on the first call.
  static const ReverseCp437 table;
  // Byte 0 sorts before every real entry of the same character, so the search lands on the match
  // if there is one: U+00E4 finds 0x84.
  auto it = std::lower_bound(table.entries.begin(), table.entries.end(),
                             std::pair<char32_t, std::uint8_t>{character, 0});
  if (it != table.entries.end() && it->first == character) return it->second;
  return 0;
}

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // No step here: NextCodePoint always moves at forward by at least one byte.
  for (std::size_t at = 0; at < text.size();) {
    const long c = NextCodePoint(text, at);
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else if (c >= 0x300 && c <= 0x36F) {
      // A combining accent: the letter before it shows without it.
    } else if (c == 0xA0) {
      out.push_back(' ');
    } else {
      // Malformed bytes (-1), controls below 0x20 and 0x7F skip the lookup and become kStandIn.
      const std::uint8_t byte = c >= 0x80 ? Cp437ByteOf(static_cast<char32_t>(c)) : 0;
      out.push_back(byte != 0 ? static_cast<char>(byte) : kStandIn);
    }
  }
  return out;
}

TextEncoding EncodingOf(std::string_view text) {
  EncodingCheck check;
  check.Add(text);
  return check.Encoding();
}

namespace {

// How long the UTF-8 character a lead byte starts is; 0 for no lead byte.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

void EncodingCheck::Add(std::string_view piece) {
  // One malformed character settles the answer for good; later pieces are ignored.
  if (latin1_ || piece.empty()) return;
  if (!pending_.empty()) {
    // The character the last piece began, finished by this one.
    const std::size_t wanted = SequenceLength(static_cast<unsigned char>(pending_[0])) - pending_.size();
    // A very short piece may still not finish the character, so it is gathered until enough bytes
    // arrive.
    if (piece.size() < wanted) {
      pending_.append(piece);
      return;
    }
    const std::string joined = pending_ + std::string(piece.substr(0, wanted));
    pending_.clear();
    std::size_t at = 0;
    if (NextCodePoint(joined, at) < 0) {
      latin1_ = true;
      return;
    }
    // Those bytes were judged as part of joined and must not be read again as leads.
    piece.remove_prefix(wanted);
  }
  for (std::size_t at = 0; at < piece.size();) {
    const auto lead = static_cast<unsigned char>(piece[at]);
    if (lead < 0x80) {
      ++at;
      continue;
    }
    const std::size_t length = SequenceLength(lead);
    // A length of 0 falls through to NextCodePoint, which refuses it. Bytes held back are
    // unchecked so far; with E2 96 pending, the next piece owes 3 - 2 = 1 byte.
    if (length != 0 && at + length > piece.size()) {
      // Cut at the piece's end: judged with the next piece.
      pending_ = std::string(piece.substr(at));
      return;
    }
    if (NextCodePoint(piece, at) < 0) {
      latin1_ = true;
      return;
    }
  }
}

TextEncoding EncodingCheck::Encoding() const {
  // Empty or pure ASCII text counts as UTF-8.
  return latin1_ || !pending_.empty() ? TextEncoding::Latin1 : TextEncoding::Utf8;
}

std::string FileTextToCp437(std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return Utf8ToCp437(text);
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(ch);
    } else if (c == 0xA0) {
      out.push_back(' ');
    } else {
      // Latin-1's bytes are its code points; below 0xA0 only controls.
      const std::uint8_t byte = c > 0xA0 ? Cp437ByteOf(c) : 0;
      out.push_back(byte != 0 ? static_cast<char>(byte) : kStandIn);
    }
  }
  return out;
}

}  // namespace codepage
