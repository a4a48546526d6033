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
// The same as a view of a table built when the program is compiled: what
// the terminal writer appends for every cell, with no conversion at run time.
std::string_view Cp437Utf8View(std::uint8_t byte);
// A whole CP437 text as UTF-8. CR, LF and form feed stay control characters.
std::string Cp437TextToUtf8(std::string_view text);

// The code page 437 byte (0x80 to 0xFE) that shows a Unicode character, or 0
// when there is none.
std::uint8_t Cp437ByteOf(char32_t character);

// What a character CP437 cannot show becomes on the screen.
inline constexpr char kStandIn = '?';

// A UTF-8 text from outside (a file name, a path) as the screen can show
// it, one byte a character: each character CP437 has becomes its byte ("ä"
// gives 0x84), a combining accent is left out (the letter shows without
// it), and anything else (a character CP437 lacks, a control character, a
// byte that starts no UTF-8 character) shows as kStandIn.
std::string Utf8ToCp437(std::string_view text);

// How the text of a file from elsewhere (a price export, a results file)
// is written: UTF-8, or Latin-1 (ISO 8859-1, the one-byte Western code page
// of older exports: "\u00e4" as the byte 0xE4) where it is not well-formed
// UTF-8 throughout.
enum class TextEncoding { Utf8, Latin1 };
TextEncoding EncodingOf(std::string_view text);

// The same for a text given in pieces (a file read a chunk at a time): a
// character parted between two pieces counts whole.
class EncodingCheck {
 public:
  void Add(std::string_view piece);
  // What the pieces so far are written in; a character the last piece left
  // unfinished makes them Latin-1.
  TextEncoding Encoding() const;

 private:
  std::string pending_;  // the start of a character a piece ended in
  bool latin1_ = false;
};

// A text of such a file as the screen can show it, one byte a character:
// UTF-8 as Utf8ToCp437 shows it; Latin-1 each byte as its character where
// CP437 has it (0xE4 gives 0x84), a no-break space as a blank, and the
// control characters (C0, DEL, C1) and the characters CP437 lacks as
// kStandIn.
std::string FileTextToCp437(std::string_view text, TextEncoding encoding);

}  // namespace codepage
