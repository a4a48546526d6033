/*
 * Turns a screen into plain text dumps and holds them against stored ones, so a test fails with a
 * short list of differing lines. Each matcher builds its whole dump first; UpdateWanted then
 * decides whether it overwrites the stored files or reads them back and compares the strings byte
 * for byte. Differences runs only after a mismatch. GoldenScreen goes the other way and rebuilds a
 * cell screen from two of the files, so its decoding has to change together with GoldenText and
 * GoldenAttributes.
 */
#include "tests/support/golden_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "kits/codepage/cp437.h"

namespace testsupport {
namespace {

std::string GoldenPath(const std::string& name, const char* extension) {
  return std::string(SUITE_SOURCE_DIR) + "/tests/golden/" + name + extension;
}

bool UpdateWanted() {
  // Unset, empty and exactly "0" mean compare; any other value, even "no", turns writing on.
  const char* value = std::getenv("SUITE_UPDATE_GOLDEN");
  return value != nullptr && *value != '\0' && std::string(value) != "0";
}

// Binary mode keeps the bytes as stored, since the matchers compare exactly. An empty file still
// counts as read; one that can't be opened leaves `content` as it was.
bool ReadFile(const std::string& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  content = bytes.str();
  return true;
}

bool WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  // The flush pushes buffered bytes out before the state is tested, so a failed open or write
  // shows in the result.
  return static_cast<bool>(out.flush());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The cell (from 1) of the first difference of two lines: cells are UTF-8
// characters of `charsPerCell` characters each.
int FirstDifferentCell(const std::string& a, const std::string& b, int charsPerCell) {
  // Characters that start at or before the first differing byte: a
  // difference inside a multi-byte character belongs to that character.
  int characters = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and aren't counted.
    if ((static_cast<unsigned char>(a[i]) & 0xC0) != 0x80) ++characters;
    if (i >= b.size() || a[i] != b[i]) break;
  }
  // With two hex digits per cell, a first difference at character 5 gives (5 - 1) / 2 + 1 = cell
  // 3. The max covers an empty `a`, which gives cell 1.
  return (std::max(characters, 1) - 1) / charsPerCell + 1;
}

// The lines (from 1) that differ, at most `limit` of them, each with the
// column of its first difference and the expected and the actual line.
std::string Differences(const std::string& expected, const std::string& actual, int charsPerCell,
                        std::size_t limit) {
  const std::vector<std::string> want = Lines(expected), have = Lines(actual);
  std::ostringstream out;
  std::size_t shown = 0;
  // Runs to the longer of the two, so added or lost lines at the end are listed too; `limit`
  // counts only the lines that differ.
  for (std::size_t i = 0; i < std::max(want.size(), have.size()) && shown < limit; ++i) {
    const std::string a = i < want.size() ? want[i] : "(no line)";
    const std::string b = i < have.size() ? have[i] : "(no line)";
    if (a == b) continue;
    out << "  line " << i + 1 << ", column " << FirstDifferentCell(a, b, charsPerCell) << "\n    expected: " << a << "\n    actual:   " << b << "\n";
    ++shown;
  }
  return out.str();
}

}  // namespace

std::string GoldenText(const kit::CellScreen& screen) {
  std::string out;
  for (int line = 1; line <= screen.Lines(); ++line) {
    for (int column = 1; column <= screen.Columns(); ++column) {
      const std::uint8_t ch = screen.Get(column, line).ch;
      if (ch == 0x00) out += "\u2400";
      else if (ch == 0xFF) out += "\u2423";
      else out += codepage::Cp437ToUtf8(ch);
    }
    // The bar makes blanks at the end of a line visible.
    out += "|\n";
  }
  return out;
}

std::string GoldenAttributes(const kit::CellScreen& screen) {
  std::string out;
  // Two digits and the terminating NUL. The zero padding keeps each cell two characters wide,
  // which GoldenScreen and Differences count on.
  char hex[3];
  for (int line = 1; line <= screen.Lines(); ++line) {
    for (int column = 1; column <= screen.Columns(); ++column) {
      std::snprintf(hex, sizeof hex, "%02X", screen.Get(column, line).attr);
      out += hex;
    }
    out += "\n";
  }
  return out;
}

kit::CellScreen GoldenScreen(const std::string& name) {
  std::string text, attributes;
  ReadFile(GoldenPath(name, ".text"), text);
  ReadFile(GoldenPath(name, ".attr"), attributes);
  const std::vector<std::string> textLines = Lines(text), attrLines = Lines(attributes);
  // The attribute dump alone sets the height: extra text lines are ignored, and missing ones
  // become spaces.
  kit::CellScreen screen(static_cast<int>(attrLines.size()));
  for (std::size_t line = 0; line < attrLines.size(); ++line) {
    // The characters: UTF-8 back to code page 437, the two stand-ins back to their bytes.
    std::vector<std::uint8_t> chars;
    const std::string& utf8 = line < textLines.size() ? textLines[line] : std::string();
    for (std::size_t at = 0; at < utf8.size();) {
      const auto lead = static_cast<unsigned char>(utf8[at]);
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
      // 0x07 for four. U+2400 is stored as E2 90 80, so the code grows from 2 to 0x90 to 0x2400.
      char32_t code = length == 1 ? lead : lead & (0x7F >> length);
      for (std::size_t i = 1; i < length && at + i < utf8.size(); ++i)
        code = (code << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
      at += length;
      chars.push_back(code == U'\u2400' ? 0x00 : code == U'\u2423' ? 0xFF : codepage::Cp437ByteOf(code));
    }
    for (int column = 1; column <= screen.Columns(); ++column) {
      const auto at = static_cast<std::size_t>(column - 1);
      // Column 3 reads the digits at offsets 4 and 5. The line needs a pair for every column, as
      // substr or stoi throws where it has already ended.
      const std::uint8_t attr =
          static_cast<std::uint8_t>(std::stoi(attrLines[line].substr(2 * at, 2), nullptr, 16));
      screen.Put(column, static_cast<int>(line) + 1, at < chars.size() ? chars[at] : ' ', attr);
    }
  }
  return screen;
}

namespace {

std::string ColourName(int colour) {
  char name[16];
  // Largest range first, since an RGB value is also above kPaletteColour. 0x1FF8000 gives #FF8000,
  // 0x17B gives p123, and the default colour gives -1.
  if (colour >= kRgbColour) std::snprintf(name, sizeof name, "#%06X", colour - kRgbColour);
  else if (colour >= kPaletteColour) std::snprintf(name, sizeof name, "p%d", colour - kPaletteColour);
  else std::snprintf(name, sizeof name, "%d", colour);
  return name;
}

}  // namespace

::testing::AssertionResult MatchesGoldenColours(const VtScreen& vt, const std::string& name) {
  // The first 62 looks get a character of their own; later ones share '?' but keep separate legend
  // lines.
  static const std::string kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::vector<std::string> looks;
  std::string grid;
  for (int line = 1; line <= vt.Lines(); ++line) {
    for (int column = 1; column <= vt.Columns(); ++column) {
      const VtCell& cell = vt.At(column, line);
      // A blank shows its background alone.
      const bool seen = cell.ch != U' ' || cell.reverse || cell.underline;
      // A plain space in colours 7 on 1 becomes "- on 1", so a change of its unseen foreground
      // doesn't alter the dump; a letter there gives "7 on 1".
      const std::string look = (seen ? ColourName(cell.foreground) : std::string("-")) + " on " +
                               ColourName(cell.background) + (cell.bold ? " b" : "") + (cell.reverse ? " r" : "");
      auto at = std::find(looks.begin(), looks.end(), look);
      // A look's position picks its letter, so one new look early on the screen shifts the letters
      // of those first seen after it.
      if (at == looks.end()) at = looks.insert(looks.end(), look);
      const auto index = static_cast<std::size_t>(at - looks.begin());
      grid += index < kLetters.size() ? kLetters[index] : '?';
    }
    grid += "|\n";
  }
  std::string dump;
  for (std::size_t i = 0; i < looks.size(); ++i)
    dump += std::string(1, i < kLetters.size() ? kLetters[i] : '?') + " = " + looks[i] + "\n";
  dump += grid;
  const std::string path = GoldenPath(name, ".colours");
  if (UpdateWanted()) {
    if (!WriteFile(path, dump)) return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess();
  }
  std::string want;
  if (!ReadFile(path, want))
    return ::testing::AssertionFailure() << "no golden dump " << path
                                         << "; run the test with SUITE_UPDATE_GOLDEN=1 to write it";
  if (dump == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the colours differ from the golden dump " << name
                                       << " (if the change is meant, run with SUITE_UPDATE_GOLDEN=1 and check the diff in git)\n"
                                       << Differences(want, dump, 1, 4);
}

::testing::AssertionResult MatchesGolden(const kit::CellScreen& screen, const std::string& name) {
  const std::string text = GoldenText(screen), attributes = GoldenAttributes(screen);
  const std::string textPath = GoldenPath(name, ".text"), attrPath = GoldenPath(name, ".attr");
  if (UpdateWanted()) {
    if (!WriteFile(textPath, text) || !WriteFile(attrPath, attributes))
      return ::testing::AssertionFailure() << "cannot write " << textPath << " or " << attrPath;
    return ::testing::AssertionSuccess();
  }
  std::string wantText, wantAttributes;
  if (!ReadFile(textPath, wantText) || !ReadFile(attrPath, wantAttributes))
    return ::testing::AssertionFailure() << "no golden dump " << textPath << " and " << attrPath
                                         << "; run the test with SUITE_UPDATE_GOLDEN=1 to write it";
  if (text == wantText && attributes == wantAttributes) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "the screen differs from the golden dump " << name
          << " (if the change is meant, run with SUITE_UPDATE_GOLDEN=1 and check the diff in git)\n";
  // Only the grid that differs is listed. One character per cell here and two for the attributes
  // make both lists name screen columns.
  if (text != wantText) failure << "characters (" << textPath << "):\n" << Differences(wantText, text, 1, 6);
  if (attributes != wantAttributes)
    failure << "attributes (" << attrPath << "):\n" << Differences(wantAttributes, attributes, 2, 6);
  return failure;
}

}  // namespace testsupport
