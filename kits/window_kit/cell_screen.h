#pragma once
// The in-memory text screen every program draws on: columns and lines
// counted from 1, each cell a code page 437 byte and a PC attribute byte
// (foreground bits 0-3, background bits 4-6, bit 7 blink or bright background).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class CellScreen {
 public:
  static constexpr int kColumns = 80;

  explicit CellScreen(int lines = 25);

  int Columns() const { return kColumns; }
  int Lines() const { return lines_; }
  // Switches between 25 and 43 lines; the content is cleared.
  void SetLines(int lines);

  bool Contains(int column, int line) const;
  // Cells outside the screen read as a blank and ignore writes.
  Cell Get(int column, int line) const;
  // The 80 cells of `line` (1 to Lines()), left to right, for a reader that
  // goes over the whole screen.
  const Cell* LineCells(int line) const { return cells_.data() + static_cast<std::size_t>(line - 1) * kColumns; }
  void Put(int column, int line, Cell cell);
  void Put(int column, int line, std::uint8_t ch, std::uint8_t attr);
  // Writes bytes from (column, line) to the right, cut at the screen edge.
  void Write(int column, int line, std::string_view text, std::uint8_t attr);
  void Fill(int left, int top, int right, int bottom, Cell cell);
  void Clear(std::uint8_t attr);

  // Reading back, for tests and for the display.
  std::string TextAt(int column, int line, int length) const;
  std::uint8_t AttrAt(int column, int line) const;
  std::string LineText(int line) const;
  // Every line's text, one per line, for failure messages.
  std::string Dump() const;

  // The text cursor (shown only while a field is edited).
  int cursorColumn = 1;
  int cursorLine = 1;
  bool cursorVisible = false;

  // Bumped on every change so a display can tell whether to redraw.
  std::uint64_t Version() const { return version_; }

 private:
  int lines_;
  std::vector<Cell> cells_;
  std::uint64_t version_ = 0;
};

}  // namespace kit
