#pragma once
// What every screen test runs on: a fresh working directory, the test face
// of the window kit, the dos layer with its fixed clock and the printer that
// keeps its jobs in memory, and ways to read the screen back.
#include <string>
#include <utility>

#include "kits/dos/printer.h"
#include "kits/test_face/test_face.h"
#include "tests/support/fake_dos.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

struct ScreenFixture {
  TempDir dir;
  kit::TestFace face;
  FakeDos dos;
  ::dos::MemoryPrinter printer;

  kit::ScriptedInput& input() { return face.input; }
  std::string TextAt(int column, int line, int length) const { return face.TextAt(column, line, length); }
  std::uint8_t AttrAt(int column, int line) const { return face.AttrAt(column, line); }
  std::string Dump() const { return face.Dump(); }

  // Where `text` first shows on the screen (column, line from 1); 0, 0
  // when it does not.
  std::pair<int, int> Where(const std::string& text) const {
    for (int line = 1; line <= face.kit.Screen().Lines(); ++line) {
      std::size_t at = TextAt(1, line, 80).find(text);
      if (at != std::string::npos) return {static_cast<int>(at) + 1, line};
    }
    return {0, 0};
  }
  bool Shows(const std::string& text) const { return Where(text).second != 0; }

  // Runs `body` until the script runs dry; true when it did (the screen is
  // then left as it was at that moment).
  template <typename Body>
  bool RunsDry(Body body) {
    try {
      body();
    } catch (const kit::ScriptExhausted&) {
      return true;
    }
    return false;
  }
};

}  // namespace testsupport
