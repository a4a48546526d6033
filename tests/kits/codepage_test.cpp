#include <gtest/gtest.h>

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

}  // namespace
