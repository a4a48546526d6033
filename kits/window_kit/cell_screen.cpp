/*
 * Keeps the screen as one row-by-row array of cells and turns positions counted from 1 into
 * indexes. Writing, filling and clearing all go through the cell-wise Put, which clips at the
 * edges and raises the version, and the text readers go through Get, so bounds are checked in one
 * place for each direction.
 */
#include "kits/window_kit/cell_screen.h"

namespace kit {

CellScreen::CellScreen(int lines) : lines_(lines), cells_(static_cast<size_t>(kColumns * lines)) {}

void CellScreen::SetLines(int lines) {
  lines_ = lines;
  cells_.assign(static_cast<size_t>(kColumns * lines), Cell{});
  ++version_;
}

bool CellScreen::Contains(int column, int line) const {
  return column >= 1 && column <= kColumns && line >= 1 && line <= lines_;
}

Cell CellScreen::Get(int column, int line) const {
  if (!Contains(column, line)) return Cell{};
  return cells_[static_cast<size_t>((line - 1) * kColumns + (column - 1))];
}

void CellScreen::Put(int column, int line, Cell cell) {
  if (!Contains(column, line)) return;
  cells_[static_cast<size_t>((line - 1) * kColumns + (column - 1))] = cell;
  // Counts each write that lands, even one that leaves the cell as it was.
  ++version_;
}

void CellScreen::Put(int column, int line, std::uint8_t ch, std::uint8_t attr) {
  Put(column, line, Cell{ch, attr});
}

void CellScreen::Write(int column, int line, std::string_view text, std::uint8_t attr) {
  // Clipping is per cell: text begun at column 79 shows two characters and does not wrap to the
  // next line.
  for (size_t i = 0; i < text.size(); ++i)
    Put(column + static_cast<int>(i), line, static_cast<std::uint8_t>(text[i]), attr);
}

void CellScreen::Fill(int left, int top, int right, int bottom, Cell cell) {
  for (int line = top; line <= bottom; ++line)
    for (int column = left; column <= right; ++column) Put(column, line, cell);
}

void CellScreen::Clear(std::uint8_t attr) { Fill(1, 1, kColumns, lines_, Cell{' ', attr}); }

std::string CellScreen::TextAt(int column, int line, int length) const {
  std::string text;
  // The result is `length` characters long even past the edge, where cells read as blanks.
  for (int i = 0; i < length; ++i) text.push_back(static_cast<char>(Get(column + i, line).ch));
  return text;
}

std::uint8_t CellScreen::AttrAt(int column, int line) const { return Get(column, line).attr; }

std::string CellScreen::LineText(int line) const { return TextAt(1, line, kColumns); }

std::string CellScreen::Dump() const {
  std::string dump;
  for (int line = 1; line <= lines_; ++line) {
    std::string text = LineText(line);
    for (char& c : text) {
      unsigned char u = static_cast<unsigned char>(c);
      if (u < 0x20 || u >= 0x7F) c = '#';  // keep the dump plain ASCII
    }
    char prefix[16];
    snprintf(prefix, sizeof prefix, "%2d|", line);
    dump += prefix + text + "|\n";
  }
  return dump;
}

}  // namespace kit
