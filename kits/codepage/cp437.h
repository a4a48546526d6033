#pragma once
// Code page 437, the PC's character set, turned into Unicode.
#include <cstdint>
#include <string>
#include <string_view>

namespace codepage {

// The Unicode code point a CP437 byte shows as. Control bytes below 0x20
// give their PC glyphs (arrows, card suits); 0xFF gives a plain blank.
char32_t Cp437ToUnicode(std::uint8_t byte);
// Appends a code point of the Basic Multilingual Plane as UTF-8.
void AppendUtf8(std::string& out, char32_t c);
// The UTF-8 text of one CP437 byte.
std::string Cp437ToUtf8(std::uint8_t byte);
// A whole CP437 text as UTF-8. CR, LF and form feed stay control characters.
std::string Cp437TextToUtf8(std::string_view text);

}  // namespace codepage
