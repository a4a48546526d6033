#pragma once
// The output writer of the terminal face: turns the kit's cell screen into
// the bytes that make the terminal show it. It remembers what the terminal
// shows, so after the first frame only the cells that changed are sent;
// colour mapping (the PC colours as RGB, as the nearest of 256 or as the
// sixteen ANSI colours; sixteen, eight or no colours) and code page 437 to UTF-8
// happen here and nowhere else. Pure: it appends to a string and never
// writes to a descriptor, so a test can read what a terminal would show.
#include <optional>
#include <string>
#include <vector>

#include "kits/terminal/cell_look.h"
#include "kits/terminal/terminal_caps.h"
#include "kits/window_kit/backends.h"
#include "kits/window_kit/cell_screen.h"

namespace term {

class ScreenWriter {
 public:
  explicit ScreenWriter(const TerminalCaps& caps) : caps_(caps) {}

  // Appends what brings the terminal, `columns` x `lines` cells, from what
  // it shows to `screen`, the cursor included. Everything is drawn when the
  // terminal's picture is not known (the first frame, after Invalidate) or
  // the options or the number of lines changed; the cells beyond the
  // screen are then cleared to black.
  void Draw(const kit::CellScreen& screen, const kit::DisplayOptions& options, int columns, int lines,
            std::string& out);

  // Appends a cleared terminal with `rows` of text centred on it, light
  // grey on black, and the cursor hidden (the request to enlarge the
  // terminal). The next Draw draws everything.
  void DrawMessage(const std::vector<std::string>& rows, int columns, int lines, std::string& out);

  // The terminal's picture, attributes and cursor may be anything now (it
  // was resized, or something else wrote to it).
  void Invalidate();

  // Appends the sequence that hides the cursor, unless it is known hidden.
  void HideCursor(std::string& out);

 private:
  void ClearAll(int columns, int lines, std::string& out);
  void MoveTo(int line, int column, std::string& out);
  void SetLook(const CellLook& look, std::string& out);
  void SetCursorVisible(bool visible, std::string& out);

  const TerminalCaps& caps_;
  std::vector<kit::Cell> shown_;  // what the terminal shows, while valid_
  bool valid_ = false;
  int shownLines_ = 0;
  int shownColumns_ = 0;
  int shownTerminalLines_ = 0;
  kit::DisplayOptions shownOptions_;
  std::optional<CellLook> look_;  // the attributes in force; none when unknown
  int line_ = 0;                  // the cursor's cell; 0 when unknown
  int column_ = 0;
  int cursorVisible_ = -1;  // -1 unknown
};

// Breaks a message into lines of at most `width` characters at blanks.
std::vector<std::string> WrapWords(const std::string& text, int width);

}  // namespace term
