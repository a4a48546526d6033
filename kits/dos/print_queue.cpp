#include "kits/dos/print_queue.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kits/dos/count_text.h"
#include "kits/dos/file_io.h"

namespace dos {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline`, as poll takes them (0 once it passed).
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  if (left <= 0) return 0;
  return left > 60000 ? 60000 : static_cast<int>(left) + 1;
}

// Waits for the child to end until the deadline, without spinning: on its
// pidfd when the kernel gives one, else by looking every 50 ms. True once
// it has ended and `status` holds how.
bool WaitBefore(pid_t pid, int pidfd, Clock::time_point deadline, int& status) {
  for (;;) {
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid) return true;
    if (ended < 0 && errno != EINTR) {
      status = 0;
      return true;  // not our child any more: nothing left to wait for
    }
    const int left = MillisecondsLeft(deadline);
    if (left == 0) return false;
    if (pidfd >= 0) {
      pollfd gone{pidfd, POLLIN, 0};
      ::poll(&gone, 1, left);
    } else {
      ::poll(nullptr, 0, left < 50 ? left : 50);
    }
  }
}

// Ends the child and whatever it started (its own process group): asked
// first, then forced.
void EndChild(pid_t pid, int pidfd) {
  int status = 0;
  ::kill(-pid, SIGTERM);
  if (WaitBefore(pid, pidfd, Clock::now() + std::chrono::seconds(2), status)) return;
  ::kill(-pid, SIGKILL);
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::string TimeLimitText(std::chrono::milliseconds limit) {
  const long long ms = limit.count();
  if (ms % 1000 != 0) return std::to_string(ms) + " ms";
  return CountText(ms / 1000, "second", "seconds");
}

std::string PrintToQueue(const std::string& queue, const std::string& text, std::chrono::milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::string("No pipe to lp can be made: ") + std::strerror(errno);
  File readEnd(pipeFds[0]);
  File writeEnd(pipeFds[1]);
  std::string dest = "-d" + queue;
  // Said to be plain text, which CUPS lays out on pages in UTF-8 (boxes and
  // accented names included); left to guess, it takes a job that happens
  // to start with "%!" for PostScript and prints nothing of it. Twelve
  // characters an inch put the printouts' 80 columns within the margins of
  // A4 as of Letter (at ten, CUPS wraps them on A4).
  char* argv[] = {const_cast<char*>("lp"), dest.data(), const_cast<char*>("-o"),
                  const_cast<char*>("document-format=text/plain"), const_cast<char*>("-o"),
                  const_cast<char*>("cpi=12"), nullptr};
  const pid_t pid = ::fork();
  if (pid < 0) return std::string("lp cannot be started: ") + std::strerror(errno);
  if (pid == 0) {
    // A group of its own, so that a hanging lp is ended with what it started.
    ::setpgid(0, 0);
    ::signal(SIGPIPE, SIG_DFL);
    ::dup2(readEnd.Descriptor(), 0);
    const int devnull = ::open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
    }
    ::execvp("lp", argv);
    ::_exit(127);
  }
  ::setpgid(pid, pid);  // also here, so the group exists before it may be ended
  // Through syscall: this C library's header declares pidfd_open without C linkage.
  File pidfd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  readEnd.Close();
  ::fcntl(writeEnd.Descriptor(), F_SETFL, O_NONBLOCK);
  // An lp that ends before it has read the whole job must not end us: with
  // SIGPIPE ignored the write fails with EPIPE instead.
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  int writeError = WriteAll(writeEnd.Descriptor(), text.data(), text.size(), deadline);
  const bool written = writeError != ETIMEDOUT;
  if (!written) writeError = 0;
  writeEnd.Close();
  ::sigaction(SIGPIPE, &previous, nullptr);
  int status = 0;
  if (!written || !WaitBefore(pid, pidfd.Descriptor(), deadline, status)) {
    EndChild(pid, pidfd.Descriptor());
    return "The print queue " + queue + " did not take the job within " + TimeLimitText(limit);
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return "The print program lp is not installed";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "The print queue " + queue + " refused the job";
  if (writeError != 0) return "The print queue " + queue + " stopped reading the job";
  return {};
}

}  // namespace dos
