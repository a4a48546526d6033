#pragma once
// What is known of the terminal a picture is shown on.
namespace gfx {

// Zero means unknown.
struct TerminalSize {
  int columns = 0;
  int rows = 0;
  int pixelWidth = 0;  // the text area in pixels
  int pixelHeight = 0;
  int sixelMaxWidth = 0;  // the largest sixel picture the terminal takes
  int sixelMaxHeight = 0;
};

// Columns, rows and (where the kernel knows them) pixels of the terminal on
// fd; all zero when fd is no terminal.
TerminalSize WindowSizeOf(int fd);

}  // namespace gfx
