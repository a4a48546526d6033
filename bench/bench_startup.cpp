// Start-up to the first complete frame of numbix as a whole process in a
// pseudo-terminal, beside `dialog --infobox` measured the same way, and the
// CPU numbix uses over 5 s of waiting for a key.
//
//   bench_startup [DATADIR]   (default: a fresh folder laid out by mkdata)
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Reads until every marker has been seen; returns the seconds it took, or -1.
double WaitForMarkers(const Child& c, Clock::time_point start, const std::vector<std::string>& markers) {
  std::string seen;
  for (;;) {
    pollfd p{c.fd, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) return -1;
    char buffer[65536];
    ssize_t n = ::read(c.fd, buffer, sizeof buffer);
    if (n <= 0) return -1;
    seen.append(buffer, static_cast<size_t>(n));
    bool all = true;
    for (const std::string& m : markers) all = all && seen.find(m) != std::string::npos;
    if (all) return std::chrono::duration<double>(Clock::now() - start).count();
  }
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
  Drain(c.fd, 0.2);
  ::waitpid(c.pid, nullptr, 0);
  ::close(c.fd);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : v[v.size() / 2];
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
    std::string cmd = bin + "/mkdata " + data;
    if (std::system(cmd.c_str()) != 0) return 1;
  }
  const int runs = 15;
  std::vector<double> numbix, dialog;
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    Child c = Spawn({bin + "/numbix"}, data);
    numbix.push_back(WaitForMarkers(c, start, {"Ballvane", "SYSTEM STATUS", "Synaptor Neural Net Active"}));
    Finish(c);
  }
  bool haveDialog = ::access("/usr/bin/dialog", X_OK) == 0;
  for (int i = 0; haveDialog && i < runs; ++i) {
    auto start = Clock::now();
    Child c = Spawn({"/usr/bin/dialog", "--infobox", "Infobox shown", "5", "30"}, data);
    dialog.push_back(WaitForMarkers(c, start, {"Infobox shown"}));
    Finish(c);
  }
  std::printf("first complete frame, median of %d runs:\n", runs);
  std::printf("  numbix            %8.2f ms\n", Median(numbix) * 1000);
  if (haveDialog) std::printf("  dialog --infobox  %8.2f ms\n", Median(dialog) * 1000);

  Child c = Spawn({bin + "/numbix"}, data);
  WaitForMarkers(c, Clock::now(), {"Synaptor Neural Net Active"});
  Drain(c.fd, 0.3);
  long before = CpuTicks(c.pid);
  Drain(c.fd, 5.0);
  long after = CpuTicks(c.pid);
  long hz = sysconf(_SC_CLK_TCK);
  std::printf("CPU while waiting for a key over 5 s: %ld ticks (%.1f ms)\n", after - before,
              1000.0 * static_cast<double>(after - before) / static_cast<double>(hz));
  Finish(c);
  return 0;
}
