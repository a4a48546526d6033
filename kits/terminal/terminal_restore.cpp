#include "kits/terminal/terminal_restore.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kits/dos/file_io.h"

namespace term {
namespace {

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kFatalCount = sizeof kFatalSignals / sizeof kFatalSignals[0];

// The one piece of process-wide state of the terminal face. It has to be
// static: a signal handler gets no argument to find it through. Everything
// the handlers read is written before they are installed.
struct SignalRecord {
  volatile sig_atomic_t armed = 0;
  int inputFd = 0;
  int outputFd = 1;
  termios saved{};
  char reset[512] = {};
  size_t resetLength = 0;
  volatile sig_atomic_t resizeWakeFd = -1;
  struct sigaction previousFatal[kFatalCount] = {};
  struct sigaction previousResize = {};
  bool exitHookSet = false;
};

SignalRecord& Record() {
  static SignalRecord record;
  return record;
}

void WriteAll(int fd, const char* data, size_t length) {
  // Called from signal handlers too: a full terminal is given up on.
  const int error = dos::WriteAll(fd, data, length, dos::WhenFull::GiveUp);
  static_cast<void>(error);
}

void OnFatalSignal(int signal) {
  int savedErrno = errno;
  RestoreTerminalNow();
  // Die of the signal as the program would have without us.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);  // delivered once this handler returns
  errno = savedErrno;
}

void OnResize(int) {
  int savedErrno = errno;
  int fd = Record().resizeWakeFd;
  if (fd >= 0) {
    char byte = 'w';
    [[maybe_unused]] ssize_t ignored = write(fd, &byte, 1);  // a full pipe already wakes the wait
  }
  errno = savedErrno;
}

void OnExit() { RestoreTerminalNow(); }

}  // namespace

bool ArmRestore(const RestorePlan& plan) {
  SignalRecord& record = Record();
  if (record.armed) return false;
  record.inputFd = plan.inputFd;
  record.outputFd = plan.outputFd;
  record.saved = plan.saved;
  record.resetLength = std::min(plan.resetSequence.size(), sizeof record.reset);
  std::memcpy(record.reset, plan.resetSequence.data(), record.resetLength);
  record.resizeWakeFd = plan.resizeWakeFd;
  record.armed = 1;

  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (int s : kFatalSignals) sigaddset(&action.sa_mask, s);
  action.sa_handler = OnFatalSignal;
  for (int i = 0; i < kFatalCount; ++i)
    sigaction(kFatalSignals[i], &action, &record.previousFatal[i]);

  struct sigaction resize {};
  sigemptyset(&resize.sa_mask);
  resize.sa_handler = OnResize;
  resize.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &resize, &record.previousResize);

  if (!record.exitHookSet) {
    std::atexit(OnExit);
    record.exitHookSet = true;
  }
  return true;
}

void SetRestoreSequence(std::string_view resetSequence) {
  SignalRecord& record = Record();
  if (!record.armed) return;
  // The handlers wait until the new bytes are complete.
  sigset_t fatal, before;
  sigemptyset(&fatal);
  for (int s : kFatalSignals) sigaddset(&fatal, s);
  sigprocmask(SIG_BLOCK, &fatal, &before);
  record.resetLength = std::min(resetSequence.size(), sizeof record.reset);
  std::memcpy(record.reset, resetSequence.data(), record.resetLength);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

void DisarmRestore() {
  SignalRecord& record = Record();
  if (!record.armed) return;
  for (int i = 0; i < kFatalCount; ++i)
    sigaction(kFatalSignals[i], &record.previousFatal[i], nullptr);
  sigaction(SIGWINCH, &record.previousResize, nullptr);
  record.resizeWakeFd = -1;
  record.armed = 0;
}

bool RestoreArmed() { return Record().armed != 0; }

void RestoreTerminalNow() {
  SignalRecord& record = Record();
  if (!record.armed) return;
  record.armed = 0;
  WriteAll(record.outputFd, record.reset, record.resetLength);
  tcsetattr(record.inputFd, TCSAFLUSH, &record.saved);
}

void ExitAsInterrupted() {
  RestoreTerminalNow();
  signal(SIGINT, SIG_DFL);
  raise(SIGINT);
  _exit(130);  // only when SIGINT is blocked
}

void ExitAsHungUp() {
  RestoreTerminalNow();
  signal(SIGHUP, SIG_DFL);
  raise(SIGHUP);
  _exit(129);
}

void Die(std::string_view message) {
  RestoreTerminalNow();
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  std::exit(1);
}

}  // namespace term
