#pragma once
// Putting the terminal back the way it was found, on every way out: normal
// end, error exit, a fatal signal, a hang-up, Ctrl+C. What the restore needs
// (the saved terminal modes and the bytes that switch mouse reporting and the
// alternate screen off) is kept in the one record a signal handler can reach;
// the restore itself only writes those bytes and sets the saved modes, so it
// is safe inside a signal handler.
#include <termios.h>

#include <string>
#include <string_view>

namespace term {

struct RestorePlan {
  int inputFd = 0;
  int outputFd = 1;
  termios saved{};            // the modes the terminal had before it was opened
  std::string resetSequence;  // mouse off, attributes off, cursor on, main screen back
  int resizeWakeFd = -1;      // written on SIGWINCH (the write end of a self-pipe)
};

// Arms the restore: installs the handlers of SIGINT, SIGTERM, SIGHUP and
// SIGQUIT (restore, then die of the signal as before) and SIGWINCH (wake the
// input wait), and an exit hook. False when a terminal is armed already.
bool ArmRestore(const RestorePlan& plan);
// Replaces the bytes the restore writes (the face learnt more about the
// terminal). Nothing happens when no terminal is armed.
void SetRestoreSequence(std::string_view resetSequence);
// Puts the earlier signal handlers back; nothing more is restored later.
void DisarmRestore();
bool RestoreArmed();

// Restores the terminal now if it is armed; safe in a signal handler.
void RestoreTerminalNow();

// Restores the terminal, then ends the program as SIGINT would (status 130).
[[noreturn]] void ExitAsInterrupted();
// Restores the terminal, then ends the program as a hang-up would.
[[noreturn]] void ExitAsHungUp();

// Restores the terminal first, then prints the message on stderr and ends
// the program with status 1. For errors the program cannot go on from.
[[noreturn]] void Die(std::string_view message);

}  // namespace term
