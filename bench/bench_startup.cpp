// Start-up to the first complete frame of numbix as a whole process in a
// pseudo-terminal, beside `dialog --infobox` measured the same way, and the
// CPU numbix uses over 5 s of waiting for a key.
//
//   bench_startup [DATADIR [RUNS]]   (default: a fresh folder laid out by mkdata, 41 runs)
//
// The two commands take turns run by run (numbix first in even runs, dialog
// first in odd ones), so a machine that gets busier or quieter weighs on
// both alike. Each clock stops at the arrival of the last byte of the
// frame: the last byte read before the program falls silent for 200 ms (or
// ends), provided the frame's texts have all been seen by then.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kits/dos/dos.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kQuietMs = 200;

struct Child {
  pid_t pid = -1;
  int fd = -1;
};

Child Spawn(const std::vector<std::string>& argv, const std::string& folder) {
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  Child c;
  c.pid = forkpty(&c.fd, nullptr, nullptr, &size);
  if (c.pid == 0) {
    if (::chdir(folder.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  return c;
}

// Reads until the child falls silent or ends; returns the seconds from
// `start` to the last byte, or -1 when a marker never came.
double TimeToLastByte(const Child& c, Clock::time_point start, const std::vector<std::string>& markers) {
  std::string seen;
  Clock::time_point last = start;
  for (;;) {
    pollfd p{c.fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, seen.empty() ? 5000 : kQuietMs);
    if (ready < 0) return -1;
    if (ready == 0) break;
    char buffer[65536];
    ssize_t n = ::read(c.fd, buffer, sizeof buffer);
    if (n <= 0) break;  // the child ended (EIO on the master)
    last = Clock::now();
    seen.append(buffer, static_cast<size_t>(n));
  }
  for (const std::string& m : markers)
    if (seen.find(m) == std::string::npos) return -1;
  return std::chrono::duration<double>(last - start).count();
}

// Keeps the pseudo-terminal drained in the background, so the child never blocks writing.
void Drain(int fd, double seconds) {
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    int ms = static_cast<int>(std::chrono::duration<double, std::milli>(end - Clock::now()).count());
    if (::poll(&p, 1, ms > 0 ? ms : 0) > 0) {
      char buffer[4096];
      if (::read(fd, buffer, sizeof buffer) <= 0) return;
    }
  }
}

long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string content((std::istreambuf_iterator<char>(in)), {});
  size_t close = content.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(content.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

void Finish(Child& c) {
  ::kill(c.pid, SIGTERM);
  Drain(c.fd, 0.05);
  ::waitpid(c.pid, nullptr, 0);
  ::close(c.fd);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
}

struct Command {
  std::vector<std::string> argv;
  std::vector<std::string> markers;
  std::vector<double> seconds;
  int failed = 0;
};

double RunOnce(Command& command, const std::string& data) {
  auto start = Clock::now();
  Child c = Spawn(command.argv, data);
  const double t = TimeToLastByte(c, start, command.markers);
  Finish(c);
  if (t < 0) {
    ++command.failed;
  } else {
    command.seconds.push_back(t);
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  std::string bin = dos::ProgramDirectory();
  std::string data;
  if (argc > 1) {
    data = argv[1];
  } else {
    char templ[] = "/tmp/bench-startup-XXXXXX";
    data = mkdtemp(templ);
    std::string cmd = bin + "/mkdata " + data + " >/dev/null";
    if (std::system(cmd.c_str()) != 0) return 1;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 41;
  Command numbix{{bin + "/numbix"}, {"Ballvane", "SYSTEM STATUS", "Synaptor Neural Net Active"}, {}, 0};
  Command dialog{{"/usr/bin/dialog", "--infobox", "Infobox shown", "5", "30"}, {"Infobox shown"}, {}, 0};
  const bool haveDialog = ::access("/usr/bin/dialog", X_OK) == 0;
  std::vector<double> ratios;
  for (int i = 0; i < runs; ++i) {
    double n = -1, d = -1;
    if (i % 2 == 0 || !haveDialog) n = RunOnce(numbix, data);
    if (haveDialog) d = RunOnce(dialog, data);
    if (i % 2 == 1 && haveDialog) n = RunOnce(numbix, data);
    if (n > 0 && d > 0) ratios.push_back(n / d);
  }
  std::printf("first complete frame (to its last byte), median of %d alternating runs:\n", runs);
  std::printf("  numbix            %8.2f ms%s\n", Median(numbix.seconds) * 1000,
              numbix.failed ? "  (some runs showed no complete frame)" : "");
  if (haveDialog) {
    std::printf("  dialog --infobox  %8.2f ms%s\n", Median(dialog.seconds) * 1000,
                dialog.failed ? "  (some runs showed no complete frame)" : "");
    std::printf("  numbix / dialog   %8.2f   (median of the runs' own ratios; the aim is 0.75 or less)\n",
                Median(ratios));
  }

  Child c = Spawn({bin + "/numbix"}, data);
  TimeToLastByte(c, Clock::now(), {"Synaptor Neural Net Active"});
  long before = CpuTicks(c.pid);
  Drain(c.fd, 5.0);
  long after = CpuTicks(c.pid);
  long hz = sysconf(_SC_CLK_TCK);
  std::printf("CPU while waiting for a key over 5 s: %ld ticks (%.1f ms)\n", after - before,
              1000.0 * static_cast<double>(after - before) / static_cast<double>(hz));
  Finish(c);
  return (numbix.failed || dialog.failed) ? 1 : 0;
}
