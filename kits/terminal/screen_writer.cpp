#include "kits/terminal/screen_writer.h"

#include <algorithm>

#include "kits/codepage/cp437.h"

namespace term {
namespace {


void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

// The SGR colour codes of a curses colour number.
int ForegroundCode(int colour) { return colour < 8 ? 30 + colour : 90 + colour - 8; }
int BackgroundCode(int colour) { return colour < 8 ? 40 + colour : 100 + colour - 8; }

// What a cleared cell looks like: light grey on black.
constexpr CellLook kBlankLook{};

}  // namespace

// Fills lines greedily, counting bytes. With width 10, "hello world" gives two lines, since 5 + 1
// + 5 is 11. Empty text gives no lines.
std::vector<std::string> WrapWords(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    // The line is empty here, because a word this long has already pushed it out. Width 4 cuts
    // "abcdefghij" into "abcd" and "efgh" and leaves "ij" to start the line. Without the test for
    // a positive width, a width of 0 would cut nothing and loop for ever.
    while (static_cast<int>(word.size()) > width && width > 0) {
      lines.push_back(word.substr(0, static_cast<size_t>(width)));
      word.erase(0, static_cast<size_t>(width));
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// These values match nothing a caller asks for: positions count from 1 and the cursor state is 0
// or 1. So the next move, look and cursor change are sent, and the next Draw starts from a cleared
// screen.
void ScreenWriter::Invalidate() {
  valid_ = false;
  look_.reset();
  line_ = column_ = 0;
  cursorVisible_ = -1;
}

void ScreenWriter::HideCursor(std::string& out) { SetCursorVisible(false, out); }

void ScreenWriter::SetCursorVisible(bool visible, std::string& out) {
  const int state = visible ? 1 : 0;
  if (state == cursorVisible_) return;
  out += visible ? caps_.showCursor : caps_.hideCursor;
  cursorVisible_ = state;
}

void ScreenWriter::MoveTo(int line, int column, std::string& out) {
  if (line == line_ && column == column_) return;
  out += CursorTo(caps_, line, column);
  line_ = line;
  column_ = column;
}

void ScreenWriter::SetLook(const CellLook& look, std::string& out) {
  const bool colours = caps_.depth != ColourDepth::None;
  if (look_ && *look_ == look) return;
  if (!caps_.ansi) {
    // Whatever the terminal's own sequences are: reset, then set each part.
    out += caps_.resetAttributes;
    if (look.bold) out += caps_.bold;
    if (look.reverse) out += caps_.reverse;
    if (look.underline) out += caps_.underline;
    if (colours) {
      out += ForegroundColour(caps_, look.foreground);
      out += BackgroundColour(caps_, look.background);
    }
    look_ = look;
    return;
  }
  // One SGR sequence: only what changed, from a reset when a video
  // attribute has to go off.
  std::string codes;
  auto add = [&codes](int code) {
    if (!codes.empty()) codes.push_back(';');
    AppendNumber(codes, code);
  };
  const bool reset = !look_ || (look_->bold && !look.bold) || (look_->reverse && !look.reverse) ||
                     (look_->underline && !look.underline);
  if (reset) add(0);
  const CellLook before = reset ? CellLook{-1, -1} : *look_;
  if (look.bold && !before.bold) add(1);
  if (look.underline && !before.underline) add(4);
  if (look.reverse && !before.reverse) add(7);
  // The colour in the codes chosen for the terminal (ColourCodesFor).
  auto colour = [&](bool back, int curses) {
    switch (caps_.colourCodes) {
      case ColourCodes::Ansi:
        add(back ? BackgroundCode(curses) : ForegroundCode(curses));
        return;
      case ColourCodes::Palette256:
        add(back ? 48 : 38);
        add(5);
        add(Palette256Of(curses));
        return;
      case ColourCodes::Direct: {
        const Rgb rgb = RgbOf(curses);
        add(back ? 48 : 38);
        add(2);
        add(rgb.red);
        add(rgb.green);
        add(rgb.blue);
        return;
      }
    }
  };
  if (colours) {
    if (look.foreground != before.foreground) colour(false, look.foreground);
    if (look.background != before.background) colour(true, look.background);
  }
  out += "\x1b[";
  out += codes;
  out += 'm';
  look_ = look;
}

void ScreenWriter::ClearAll(int columns, int lines, std::string& out) {
  // The look goes first, since a terminal with back colour erase fills cleared cells with the
  // current background.
  SetLook(kBlankLook, out);
  if (caps_.backColourErase || caps_.depth == ColourDepth::None) {
    out += caps_.clearScreen.empty() ? "\x1b[H\x1b[2J" : caps_.clearScreen;
    line_ = column_ = 1;
    return;
  }
  // Clearing would paint the terminal's own background: blanks instead,
  // leaving out the last cell, which could scroll the screen.
  for (int line = 1; line <= lines; ++line) {
    MoveTo(line, 1, out);
    out.append(static_cast<size_t>(line == lines ? columns - 1 : columns), ' ');
    column_ = 0;
  }
}

void ScreenWriter::Draw(const kit::CellScreen& screen, const kit::DisplayOptions& options, int columns, int lines,
                        std::string& out) {
  const int screenLines = screen.Lines();
  const int screenColumns = screen.Columns();
  bool everything = !valid_ || shownLines_ != screenLines || shownColumns_ != columns ||
                    shownTerminalLines_ != lines || shownOptions_.monochrome != options.monochrome ||
                    shownOptions_.brightBackgrounds != options.brightBackgrounds;
  if (everything) {
    SetCursorVisible(false, out);
    ClearAll(columns, lines, out);
    shown_.assign(static_cast<size_t>(screenLines) * screenColumns, kit::Cell{' ', 0x07});
  }
  // The bottom-right cell of the terminal can only be written where the
  // cursor may rest in the last column without scrolling the screen.
  const bool lastCellWritable = !caps_.autoMargin || caps_.eatsNewlineGlitch;
  const int drawLines = std::min(screenLines, lines);
  const int drawColumns = std::min(screenColumns, columns);
  // A whole frame is about two bytes a cell; room for it at once spares the
  // string its growing copies.
  if (everything) out.reserve(out.size() + static_cast<size_t>(drawLines) * static_cast<size_t>(drawColumns) * 3);
  // Neighbouring cells mostly share their attribute: its look is worked
  // out again only where the attribute changes.
  int lookAttr = -1;
  CellLook look;
  int setAttr = -1;  // the attribute whose look was last set in this frame
  for (int line = 1; line <= drawLines; ++line) {
    const kit::Cell* cells = screen.LineCells(line);
    kit::Cell* shownLine = shown_.data() + static_cast<size_t>(line - 1) * screenColumns;
    for (int column = 1; column <= drawColumns; ++column) {
      const kit::Cell cell = cells[column - 1];
      kit::Cell& shown = shownLine[column - 1];
      if (cell.attr != lookAttr) {
        look = LookOf(cell.attr, options, caps_.depth);
        lookAttr = cell.attr;
      }
      // A blank on the cleared background needs nothing after a clear.
      if (everything ? (cell.ch == ' ' && look == kBlankLook) : shown == cell) {
        shown = cell;
        continue;
      }
      if (line == lines && column == columns && !lastCellWritable) continue;
      if (!everything) SetCursorVisible(false, out);
      if (line != line_ || column != column_) MoveTo(line, column, out);
      // The look in force came from this attribute earlier in the frame.
      if (cell.attr != setAttr) {
        SetLook(look, out);
        setAttr = cell.attr;
      }
      out += codepage::Cp437Utf8View(look.invisible ? static_cast<std::uint8_t>(' ') : cell.ch);
      shown = cell;
      // Past the last column the cursor's place depends on the terminal.
      column_ = column < columns ? column + 1 : 0;
    }
  }
  valid_ = true;
  shownLines_ = screenLines;
  shownColumns_ = columns;
  shownTerminalLines_ = lines;
  shownOptions_ = options;
  const bool cursor = screen.cursorVisible && screen.Contains(screen.cursorColumn, screen.cursorLine);
  if (cursor) {
    MoveTo(screen.cursorLine, screen.cursorColumn, out);
    SetCursorVisible(true, out);
  } else {
    SetCursorVisible(false, out);
  }
}

void ScreenWriter::DrawMessage(const std::vector<std::string>& rows, int columns, int lines, std::string& out) {
  SetCursorVisible(false, out);
  ClearAll(columns, lines, out);
  const int top = std::max(0, (lines - static_cast<int>(rows.size())) / 2);
  for (size_t i = 0; i < rows.size() && top + static_cast<int>(i) < lines; ++i) {
    const std::string text = rows[i].substr(0, static_cast<size_t>(std::max(columns, 0)));
    const int left = std::max(0, (columns - static_cast<int>(text.size())) / 2);
    MoveTo(top + static_cast<int>(i) + 1, left + 1, out);
    out += text;
    column_ = 0;
  }
  // The message has overwritten what shown_ describes, so the next Draw must clear and start
  // afresh.
  valid_ = false;
}

}  // namespace term
