#pragma once
// A small model of a terminal screen for the tests: it takes the bytes an
// output writer produced and keeps what a terminal would show, so a test
// compares texts and colours instead of escape codes. It knows cursor
// positioning (CSI H), clearing (CSI 2J, and CSI K to the line's end), the SGR attributes and colours
// (sixteen, the 256-colour palette's entries and RGB values), the cursor's visibility and UTF-8 text; other
// sequences are skipped. It also keeps the private modes (CSI ? n h / l, with
// xterm's save and restore, CSI ? n s / r) and the size a program asked for
// (CSI 8 ; lines ; columns t). Writing past the last column wraps to the next line
// as a terminal with automatic margins does, scrolling at the bottom.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// Colours past the sixteen: kPaletteColour + entry (38;5;n), kRgbColour +
// 0xRRGGBB (38;2;r;g;b).
inline constexpr int kPaletteColour = 0x100;
inline constexpr int kRgbColour = 0x1000000;

struct VtCell {
  char32_t ch = U' ';
  int foreground = -1;  // SGR colour numbers 0-15 (or as above); -1 the terminal's default
  int background = -1;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  bool operator==(const VtCell&) const = default;
};

class VtScreen {
 public:
  VtScreen(int columns, int lines);

  void Feed(std::string_view bytes);

  const VtCell& At(int column, int line) const;  // counted from 1
  // The characters of a line from `column`, `length` of them, as UTF-8.
  std::string Text(int column, int line, int length) const;
  int Columns() const { return columns_; }
  int Lines() const { return lines_; }
  bool CursorVisible() const { return cursorVisible_; }
  int CursorColumn() const { return column_; }
  int CursorLine() const { return line_; }
  // Whether private mode n is set (a mode never touched is off), and the
  // size last asked for ({0, 0} when none was).
  bool Mode(int n) const;
  std::pair<int, int> AskedSize() const { return askedSize_; }
  // Characters written by the last Feed, and whether the screen scrolled.
  int Written() const { return written_; }
  bool Scrolled() const { return scrolled_; }

 private:
  void Put(char32_t ch);
  void Csi(std::string_view parameters, char final);
  void Sgr(std::string_view parameters);

  int columns_;
  int lines_;
  std::vector<VtCell> cells_;
  VtCell pen_;
  int column_ = 1;
  int line_ = 1;
  bool pendingWrap_ = false;
  bool cursorVisible_ = true;
  std::map<int, bool> modes_;
  std::map<int, bool> savedModes_;
  std::pair<int, int> askedSize_{0, 0};
  int written_ = 0;
  bool scrolled_ = false;
};

}  // namespace testsupport
