#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "kits/codepage/cp437.h"

namespace {

TEST(Cp437ByteOf, FindsUpperHalfCharactersOnly) {
  EXPECT_EQ(codepage::Cp437ByteOf(U'\u2554'), 0xC9);  // double box corner
  EXPECT_EQ(codepage::Cp437ByteOf(U'\u00c7'), 0x80);
  EXPECT_EQ(codepage::Cp437ByteOf(U'\u25a0'), 0xFE);
  EXPECT_EQ(codepage::Cp437ByteOf(U'A'), 0);
  EXPECT_EQ(codepage::Cp437ByteOf(U'\u263a'), 0);  // a glyph of the control bytes
  EXPECT_EQ(codepage::Cp437ByteOf(U'\u20ac'), 0);
}

// The table the terminal writer appends from holds each byte's UTF-8 text,
// of one, two and three bytes alike.
TEST(Cp437Utf8View, GivesEveryByteItsUtf8Text) {
  EXPECT_EQ(codepage::Cp437Utf8View('A'), "A");
  EXPECT_EQ(codepage::Cp437Utf8View(0x00), " ");
  EXPECT_EQ(codepage::Cp437Utf8View(0x81), "\u00fc");
  EXPECT_EQ(codepage::Cp437Utf8View(0xCD), "\u2550");  // double horizontal line
  EXPECT_EQ(codepage::Cp437Utf8View(0xFF), " ");
  for (int byte = 0; byte < 256; ++byte) {
    std::string expected;
    codepage::AppendUtf8(expected, codepage::Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    EXPECT_EQ(codepage::Cp437Utf8View(static_cast<std::uint8_t>(byte)), expected) << byte;
  }
}

// Names from the file system shown in CP437: what it has keeps its look,
// the rest a stand-in, one byte a character, so lists stay in line.
TEST(Utf8ToCp437, ShowsWhatCp437HasAndAStandInForTheRest) {
  struct Case {
    const char* utf8;
    const char* shown;
  } cases[] = {
      {"Kurse-M\u00e4rz.csv", "Kurse-M\x84rz.csv"},
      {"cours_soci\u00e9t\u00e9.csv", "cours_soci\x82t\x82.csv"},
      {"\u00c4\u00d6\u00dc\u00df \u00bd \u2554", "\x8E\x99\x9A\xE1 \xAB \xC9"},
      {"Ma\u0308rz.csv", "Marz.csv"},                // a decomposed accent: the letter alone
      {"\u20ac-\u0142\U0001F600.txt", "?-??.txt"},  // euro sign, l with stroke, an emoji
      {"M\xE4rz.csv", "M?rz.csv"},                    // Latin-1, no UTF-8
      {"a\xC3", "a?"},                                 // cut off in the middle of a character
      {"\xC0\xAF \xED\xA0\x80", "?? ???"},          // overlong, a surrogate
      {"tab\there", "tab?here"},
      {"plain.txt", "plain.txt"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(codepage::Utf8ToCp437(c.utf8), c.shown) << c.utf8;
}

// A file is read as UTF-8 only when the whole of it is well-formed UTF-8;
// a single byte that starts no character makes it Latin-1. Given in pieces
// of any size (a file read a chunk at a time), a character parted between
// two pieces counts whole, and the answer is the same.
TEST(EncodingOf, OnlyWellFormedUtf8ThroughoutIsUtf8WholeOrInPieces) {
  struct Case {
    const char* what;
    std::string text;
    codepage::TextEncoding encoding;
  } cases[] = {
      {"ASCII", "Datum;Schluss\r\n", codepage::TextEncoding::Utf8},
      {"empty", "", codepage::TextEncoding::Utf8},
      {"UTF-8 umlaut", "Datum;Er\xC3\xB6" "ffnung\r\n", codepage::TextEncoding::Utf8},
      {"UTF-8 euro sign", "\xE2\x82\xAC", codepage::TextEncoding::Utf8},
      {"Latin-1 umlaut", "Datum;Er\xF6" "ffnung\r\n", codepage::TextEncoding::Latin1},
      {"UTF-8 then one Latin-1 byte far on", "Er\xC3\xB6" "ffnung\n" + std::string(5000, 'x') + "\xE9",
       codepage::TextEncoding::Latin1},
      {"cut in the middle of a character", "a\xC3", codepage::TextEncoding::Latin1},
      {"overlong", "\xC0\xAF", codepage::TextEncoding::Latin1},
      {"surrogate", "\xED\xA0\x80", codepage::TextEncoding::Latin1},
      {"four-byte character, then text", "\xF0\x9F\x98\x80 ok", codepage::TextEncoding::Utf8},
      {"a lead byte and a letter", "caf\xC3" "e", codepage::TextEncoding::Latin1},
      {"three-byte lead cut by a letter", "\xE2\x82" "a", codepage::TextEncoding::Latin1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codepage::EncodingOf(c.text), c.encoding) << c.what;
    for (const std::size_t piece : {1u, 2u, 3u, 5u}) {
      codepage::EncodingCheck check;
      for (std::size_t at = 0; at < c.text.size(); at += piece) check.Add(std::string_view(c.text).substr(at, piece));
      EXPECT_EQ(check.Encoding(), c.encoding) << c.what << ", pieces of " << piece;
    }
  }
}

// A Latin-1 export shows its accented letters; its control characters and
// what CP437 lacks show as the stand-in, as they do from UTF-8.
TEST(FileTextToCp437, ShowsLatin1LettersAndAStandInForControlsAndTheRest) {
  struct Case {
    const char* text;
    codepage::TextEncoding encoding;
    const char* shown;
  } cases[] = {
      {"Datum;Er\xF6" "ffnung;H\xF6" "chst;Schlu\xDF", codepage::TextEncoding::Latin1,
       "Datum;Er\x94" "ffnung;H\x94" "chst;Schlu\xE1"},
      {"Soci\xE9t\xE9 G\xE9n\xE9rale;Cl\xF4ture", codepage::TextEncoding::Latin1,
       "Soci\x82t\x82 G\x82n\x82rale;Cl\x93ture"},
      {"\xC4\xD6\xDC\xE4\xFC \xBD\xA0\xFF", codepage::TextEncoding::Latin1, "\x8E\x99\x9A\x84\x81 \xAB \x98"},
      // ESC, BEL, DEL and the C1 controls 0x80 to 0x9F; the currency sign and
      // the Icelandic eth, which CP437 has not.
      {"a\x1B[2Jb\x07\x7F\x80\x9B\x9F\xA4\xF0", codepage::TextEncoding::Latin1, "a?[2Jb???????"},
      {"Er\xC3\xB6" "ffnung", codepage::TextEncoding::Utf8, "Er\x94" "ffnung"},
      {"Er\xC3\xB6" "ffnung", codepage::TextEncoding::Latin1, "Er??ffnung"},  // the bytes as Latin-1 would take them
      {"a\x1B" "b\xC2\x9B", codepage::TextEncoding::Utf8, "a?b?"},
  };
  for (const Case& c : cases) EXPECT_EQ(codepage::FileTextToCp437(c.text, c.encoding), c.shown) << c.text;
}

}  // namespace
