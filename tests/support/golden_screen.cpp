/*
 * Compares a screen with a stored pair of dumps, one of characters and one of attributes.
 * MatchesGolden turns the screen into both texts, then either writes them as the new dumps or
 * reads the stored ones and compares. On a mismatch it lists the first differing lines with their
 * screen columns. The update setting is read from the environment at each call, and such a run
 * succeeds without comparing anything.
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
  const char* value = std::getenv("SUITE_UPDATE_GOLDEN");
  // Unset, empty and "0" all mean no; any other value asks for an update.
  return value != nullptr && *value != '\0' && std::string(value) != "0";
}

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
  // Output is buffered, so a failed write may only show at the flush.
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
  // In the attribute dump a cell is two digits: "0717" against "071F" differs at the fourth
  // character, and (4 - 1) / 2 + 1 gives cell 2. If the expected line is merely a shorter start of
  // the other, its last cell is reported.
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((static_cast<unsigned char>(a[i]) & 0xC0) != 0x80) ++characters;
    if (i >= b.size() || a[i] != b[i]) break;
  }
  return (std::max(characters, 1) - 1) / charsPerCell + 1;
}

// The lines (from 1) that differ, at most `limit` of them, each with the
// column of its first difference and the expected and the actual line.
std::string Differences(const std::string& expected, const std::string& actual, int charsPerCell,
                        std::size_t limit) {
  const std::vector<std::string> want = Lines(expected), have = Lines(actual);
  std::ostringstream out;
  std::size_t shown = 0;
  // Runs to the longer of the two, so missing and surplus lines are reported too.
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
      // Codes 00 and FF get visible signs of their own, so that they cannot be taken for spaces in
      // the dump.
      const std::uint8_t ch = screen.Get(column, line).ch;
      if (ch == 0x00) out += "\u2400";
      else if (ch == 0xFF) out += "\u2423";
      else out += codepage::Cp437ToUtf8(ch);
    }
    // The bar marks the right edge and keeps trailing spaces visible.
    out += "|\n";
  }
  return out;
}

std::string GoldenAttributes(const kit::CellScreen& screen) {
  std::string out;
  // Room for two hex digits and the closing zero.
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

::testing::AssertionResult MatchesGolden(const kit::CellScreen& screen, const std::string& name) {
  const std::string text = GoldenText(screen), attributes = GoldenAttributes(screen);
  const std::string textPath = GoldenPath(name, ".text"), attrPath = GoldenPath(name, ".attr");
  if (UpdateWanted()) {
    if (!WriteFile(textPath, text) || !WriteFile(attrPath, attributes))
      return ::testing::AssertionFailure() << "cannot write " << textPath << " or " << attrPath;
    return ::testing::AssertionSuccess();
  }
  std::string wantText, wantAttributes;
  // Both dumps must exist; a missing one is a failure and is not created silently.
  if (!ReadFile(textPath, wantText) || !ReadFile(attrPath, wantAttributes))
    return ::testing::AssertionFailure() << "no golden dump " << textPath << " and " << attrPath
                                         << "; run the test with SUITE_UPDATE_GOLDEN=1 to write it";
  if (text == wantText && attributes == wantAttributes) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "the screen differs from the golden dump " << name
          << " (if the change is meant, run with SUITE_UPDATE_GOLDEN=1 and check the diff in git)\n";
  // Characters and attributes are reported apart, with up to six lines each. The cell width passed
  // is 1 for characters and 2 for attributes.
  if (text != wantText) failure << "characters (" << textPath << "):\n" << Differences(wantText, text, 1, 6);
  if (attributes != wantAttributes)
    failure << "attributes (" << attrPath << "):\n" << Differences(wantAttributes, attributes, 2, 6);
  return failure;
}

}  // namespace testsupport
