#pragma once
// The terminal face of the window kit: shows the cell screen in a real
// terminal through ncursesw (code page 437 as Unicode, PC colours on the
// terminal's palette) and reads keys and xterm mouse clicks straight from the
// terminal, parsed by InputParser. Waiting for input blocks in poll() on the
// terminal and on a self-pipe the resize signal writes to; nothing wakes up
// while the user does nothing.
//
// Only one face can be open at a time. The terminal is restored when the face
// is destroyed, on exit(), on SIGINT, SIGTERM, SIGHUP and SIGQUIT, on Ctrl+C
// (which ends the program with status 130) and through term::Die.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kits/terminal/cell_look.h"
#include "kits/terminal/input_parser.h"
#include "kits/terminal/terminal_restore.h"
#include "kits/window_kit/backends.h"
#include "kits/window_kit/cell_screen.h"

struct screen;  // ncurses' SCREEN

namespace term {

class TerminalFace : public kit::Display, public kit::InputSource {
 public:
  // Takes over the terminal on stdin/stdout. On failure returns nothing and
  // sets `error` to a one-line message for the user.
  static std::unique_ptr<TerminalFace> Open(std::string& error);
  ~TerminalFace() override;
  TerminalFace(const TerminalFace&) = delete;
  TerminalFace& operator=(const TerminalFace&) = delete;

  // kit::Display
  void Show(const kit::CellScreen& screen, const kit::DisplayOptions& options) override;
  void Beep() override;

  // kit::InputSource. While the terminal is too small for the screen, input
  // other than Ctrl+C is dropped; a resize shows the screen again.
  kit::InputEvent Next() override;
  bool Pending() override;

  // Just before exec of a program that takes over this terminal: the modes
  // go back and mouse reporting stops, but the alternate screen stays as it
  // is, so the next program appears without the shell showing in between.
  void PrepareHandOver();
  // The exec failed: back to full-screen operation, screen redrawn.
  void ResumeAfterFailedHandOver();

  // For the graphics screen, which writes images to the terminal itself.
  int OutputFd() const { return outputFd_; }
  int InputFd() const { return inputFd_; }
  // Stops all drawing (the cursor is hidden) until ResumeFromGraphics, which
  // redraws the last cell screen completely.
  void SuspendForGraphics();
  void ResumeFromGraphics();
  // The terminal's size: {columns, lines}.
  std::pair<int, int> SizeInCells() const { return {columns_, lines_}; }

 private:
  TerminalFace() = default;
  bool Start(std::string& error);

  void ReadSize();
  bool TooSmall() const;
  void Repaint();  // everything again, from the last shown screen
  void Draw(bool everything);
  void DrawCell(int column, int line, kit::Cell cell);
  void ShowEnlargeRequest();
  void UpdateCursor();
  short PairFor(int foreground, int background);

  // Reads what is there (waiting when `block`), handles a resize, and
  // moves finished events to ready_.
  void Wait(bool block);
  void Collect();
  void EnableMouse();
  void DisableMouse();

  int inputFd_ = 0;
  int outputFd_ = 1;
  screen* screen_ = nullptr;
  termios saved_{};
  termios raw_{};
  int wakeRead_ = -1;
  int wakeWrite_ = -1;

  ColourDepth depth_ = ColourDepth::None;
  std::vector<bool> pairReady_;
  int columns_ = 0;
  int lines_ = 0;

  kit::CellScreen last_;
  kit::DisplayOptions lastOptions_;
  bool haveLast_ = false;

  std::vector<kit::Cell> drawn_;  // what the terminal shows, valid while drawnValid_
  bool drawnValid_ = false;
  int drawnLines_ = 0;
  kit::DisplayOptions drawnOptions_;
  int cursorState_ = -1;  // as last set with curs_set; -1 unknown
  std::string requestShown_;

  bool suspended_ = false;
  InputParser parser_;
  std::deque<kit::InputEvent> ready_;
};

}  // namespace term
