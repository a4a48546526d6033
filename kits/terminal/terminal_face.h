#pragma once
// The terminal face of the window kit: shows the cell screen in a real
// terminal (code page 437 as Unicode, PC colours on the terminal's palette,
// through ScreenWriter and the terminfo description of $TERM) and reads keys
// and xterm mouse clicks straight from the terminal, parsed by InputParser.
// Waiting for input blocks in poll() on the terminal and on a self-pipe the
// resize signal writes to; nothing wakes up while the user does nothing.
//
// Only one face can be open at a time. The terminal is restored when the face
// is destroyed, on exit(), on SIGINT, SIGTERM, SIGHUP and SIGQUIT, on Ctrl+C
// (which ends the program with status 130) and through term::Die.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "kits/terminal/input_parser.h"
#include "kits/terminal/screen_writer.h"
#include "kits/terminal/terminal_caps.h"
#include "kits/terminal/terminal_restore.h"
#include "kits/window_kit/backends.h"
#include "kits/window_kit/cell_screen.h"

namespace term {

class TerminalFace : public kit::Display, public kit::InputSource {
 public:
  // The face of the terminal on stdin/stdout. On failure returns nothing and
  // sets `error` to a one-line message for the user (no terminal, an unknown
  // $TERM, a terminal that cannot place the cursor). The terminal is taken
  // over (raw input, its own screen, the modes, the start-up questions)
  // when the program first shows, beeps or waits for something.
  static std::unique_ptr<TerminalFace> Open(std::string& error);
  ~TerminalFace() override;
  TerminalFace(const TerminalFace&) = delete;
  TerminalFace& operator=(const TerminalFace&) = delete;

  // kit::Display
  void Show(const kit::CellScreen& screen, const kit::DisplayOptions& options) override;
  void Beep() override;
  kit::ColourDepth Depth() const override { return caps_.depth; }

  // kit::InputSource. While the terminal is too small for the screen, input
  // other than Ctrl+C is dropped; a resize shows the screen again.
  kit::InputEvent Next() override;
  bool Pending() override;

  // Just before exec of another program on this terminal. One of the suite's
  // own programs takes the screen over as it stands, so the modes go back
  // but the alternate screen stays and the next program appears without the
  // shell showing in between. Any other program gets the terminal as it was
  // found: main screen back, cursor shown, modes restored.
  void PrepareHandOver(bool suiteProgram);
  // The exec failed: back to full-screen operation, screen redrawn.
  void ResumeAfterFailedHandOver();

  // For the graphics screen, which writes images to the terminal itself.
  int OutputFd() const { return outputFd_; }
  int InputFd() const { return inputFd_; }
  // Stops all drawing (the cursor is hidden) until ResumeFromGraphics, which
  // redraws the last cell screen completely.
  void SuspendForGraphics();
  void ResumeFromGraphics();
  // While suspended: the next key or mouse event, or nothing when the
  // terminal was resized first (the picture is then to be drawn again).
  std::optional<kit::InputEvent> NextOrResize();
  // Bytes read from the terminal by someone else (the graphics screen's
  // questions to the terminal) that belong to the input: typed keys.
  void TakeInput(std::string_view bytes);
  // The terminal's size: {columns, lines}.
  std::pair<int, int> SizeInCells() const { return {columns_, lines_}; }
  const TerminalCaps& Caps() const { return caps_; }
  // Waits up to timeoutMs for the answers to the start-up questions to end
  // (Caps().answers.answered), reading what comes: keys typed meanwhile
  // are kept for Next. At once when they came, or nothing was asked.
  void AwaitAnswers(int timeoutMs);

 private:
  TerminalFace() : writer_(caps_) {}
  bool Start(std::string& error);
  void TakeOver();

  void ReadSize();
  bool TooSmall() const;
  void Repaint();  // everything again, from the last shown screen
  void Draw();
  void ShowEnlargeRequest();
  void AskToGrow();
  void Flush();
  void NoteAnswers();
  bool AnswersOutstanding() const { return asked_ && !caps_.answers.answered; }

  // Reads what is there (waiting when `block`), handles a resize, and
  // moves finished events to ready_.
  void Wait(bool block);
  void Collect();
  std::string ModesOn() const;
  std::string ModesOff() const;
  // What the restore writes: modes off, attributes reset, cursor shown,
  // main screen back, and the terminal's old size when it was grown.
  std::string RestoreSequence() const;
  std::string BottomLineForTheShell() const;

  int inputFd_ = 0;
  int outputFd_ = 1;
  TerminalCaps caps_;
  ScreenWriter writer_;
  std::string out_;  // bytes not written yet
  termios saved_{};
  termios raw_{};
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  bool started_ = false;
  bool asked_ = false;  // the start-up questions were sent

  int columns_ = 0;
  int lines_ = 0;
  bool askedToGrow_ = false;
  std::optional<std::pair<int, int>> grownFrom_;  // {columns, lines} before the grow request
  bool handedOverToSuite_ = false;

  kit::CellScreen last_;
  kit::DisplayOptions lastOptions_;
  bool haveLast_ = false;
  std::string requestShown_;

  bool suspended_ = false;
  bool resizedWhileSuspended_ = false;
  InputParser parser_;
  std::deque<kit::InputEvent> ready_;
};

}  // namespace term
