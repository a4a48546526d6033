// Start-up to the first complete frame of every program a user starts
// (numbix, remaker, tickex, folio, quotefeed, PRESETS, and marketeer, whose
// frame is the tracker's after the hand-over) as a whole process in a
// pseudo-terminal, each beside `dialog --infobox` measured the same way,
// and the CPU numbix uses over 5 s of waiting for a key.
//
//   bench_startup [DATADIR [RUNS [PROGRAM]]]
//     default: a fresh folder laid out by mkdata with the sample stocks,
//     21 runs, every program
//
// Each program and dialog take turns run by run (the program first in even
// runs, dialog first in odd ones), so a machine that gets busier or quieter
// weighs on both alike; the ratio given is the median of the runs' own
// ratios. Each clock stops at the arrival of the last byte of the frame:
// the last byte read before the program falls silent for 200 ms (or ends),
// provided the frame's texts have all been seen by then.
//
// Last comes the floor: bench_startup_floor, a static program that only
// writes as many bytes as the largest first frame in one write, measured the
// same way beside dialog. No program can start faster than it.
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

#include "kits/dos/program_start.h"


namespace {

using Clock = std::chrono::steady_clock;

constexpr int kQuietMs = 200;

struct Child {
  pid_t pid = -1;
  int fd = -1;
};

Child Spawn(const std::vector<std::string>& argv, const std::string& folder) {
  // What the environment around the bench says of the terminal is not the
  // pseudo-terminal's.
  unsetenv("COLORTERM");
  unsetenv("TMUX");
  unsetenv("STY");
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
double TimeToLastByte(const Child& c, Clock::time_point start, const std::vector<std::string>& markers,
                      size_t* bytes = nullptr, std::string* missing = nullptr) {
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
  if (const char* dump = std::getenv("BENCH_STARTUP_DUMP")) {
    std::ofstream(dump, std::ios::app) << seen << "\n----\n";
  }
  if (bytes) *bytes = seen.size();
  for (const std::string& m : markers)
    if (seen.find(m) == std::string::npos) {
      if (missing) *missing = m;
      return -1;
    }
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
  std::vector<double> bytes;  // the first frame's size in each run that showed it
  std::string missing;        // a text a run without a complete frame never showed
};

double RunOnce(Command& command, const std::string& data) {
  auto start = Clock::now();
  Child c = Spawn(command.argv, data);
  size_t bytes = 0;
  const double t = TimeToLastByte(c, start, command.markers, &bytes, &command.missing);
  Finish(c);
  if (t < 0) {
    ++command.failed;
  } else {
    command.seconds.push_back(t);
    command.bytes.push_back(static_cast<double>(bytes));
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
    std::string cmd = bin + "/mkdata " + data + " >/dev/null && " + bin + "/samplestocks " + data + "/stock >/dev/null";
    if (std::system(cmd.c_str()) != 0) return 1;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
  const std::string only = argc > 3 ? argv[3] : "";
  std::vector<Command> programs = {
      {{bin + "/numbix"}, {"Ballvane", "SYSTEM STATUS", "Synaptor Neural Net Active"}, {}, 0, {}, {}},
      {{bin + "/remaker"}, {"LOTTERY FILE CONVERSION"}, {}, 0, {}, {}},
      {{bin + "/tickex"}, {"SELECT DESIRED ACTION", "DEMO AIR"}, {}, 0, {}, {}},
      {{bin + "/folio"}, {"STOCK PORTFOLIO"}, {}, 0, {}, {}},
      {{bin + "/quotefeed"}, {"Price Import Module", "DEMO AIR"}, {}, 0, {}, {}},
      {{bin + "/PRESETS"}, {"MARKETEER DEFAULTS", "DEMO AIR"}, {}, 0, {}, {}},
      {{bin + "/marketeer"}, {"SELECT DESIRED ACTION", "DEMO AIR"}, {}, 0, {}, {}},
  };
  if (!only.empty())
    programs.erase(std::remove_if(programs.begin(), programs.end(),
                                  [&](const Command& c) { return c.argv[0] != bin + "/" + only; }),
                   programs.end());
  const bool haveDialog = ::access("/usr/bin/dialog", X_OK) == 0;
  std::printf("first complete frame (to its last byte), median of %d alternating runs:\n", runs);
  bool failed = false;
  auto measure = [&](Command& program) {
    Command dialog{{"/usr/bin/dialog", "--infobox", "Infobox shown", "5", "30"}, {"Infobox shown"}, {}, 0, {}, {}};
    std::vector<double> ratios;
    for (int i = 0; i < runs; ++i) {
      double n = -1, d = -1;
      if (i % 2 == 0 || !haveDialog) n = RunOnce(program, data);
      if (haveDialog) d = RunOnce(dialog, data);
      if (i % 2 == 1 && haveDialog) n = RunOnce(program, data);
      if (n > 0 && d > 0) ratios.push_back(n / d);
    }
    const std::string name = program.argv[0].substr(program.argv[0].rfind('/') + 1);
    std::printf("  %-10s %7.2f ms %6.0f bytes%s", name.c_str(), Median(program.seconds) * 1000, Median(program.bytes),
                program.failed ? " (some runs showed no complete frame)" : "");
    if (haveDialog)
      std::printf("   dialog --infobox %7.2f ms%s   ratio %5.2f\n", Median(dialog.seconds) * 1000,
                  dialog.failed ? " (some runs showed no complete frame)" : "", Median(ratios));
    else
      std::printf("\n");
    if (program.failed)
      std::printf("    (\"%s\" never came%s)\n", program.missing.c_str(),
                  program.missing == "DEMO AIR" ? ": the data folder holds no sample stocks; lay them out with "
                                                  "samplestocks DATADIR/stock"
                                                : "");
    failed = failed || program.failed || dialog.failed;
  };
  double largest = 0;
  for (Command& program : programs) {
    measure(program);
    largest = std::max(largest, Median(program.bytes));
  }
  if (::access((bin + "/bench_startup_floor").c_str(), X_OK) == 0) {
    Command floor{{bin + "/bench_startup_floor", std::to_string(largest > 0 ? static_cast<long>(largest) : 4096L), "floor", "frame"},
                  {"floor frame"}, {}, 0, {}, {}};
    std::printf("  the floor, a static program that only writes as many bytes in one write:\n");
    measure(floor);
  }
  if (haveDialog) std::printf("  (the aim: a ratio of 0.5 or less for every program)\n");
  else std::printf("  /usr/bin/dialog is missing (scripts/install-deps installs it): no ratios\n");

  Child c = Spawn({bin + "/numbix"}, data);
  TimeToLastByte(c, Clock::now(), {"Synaptor Neural Net Active"});
  long before = CpuTicks(c.pid);
  Drain(c.fd, 5.0);
  long after = CpuTicks(c.pid);
  long hz = sysconf(_SC_CLK_TCK);
  std::printf("CPU while waiting for a key over 5 s: %ld ticks (%.1f ms)\n", after - before,
              1000.0 * static_cast<double>(after - before) / static_cast<double>(hz));
  Finish(c);
  return failed ? 1 : 0;
}
