// The two imports without a terminal, as whole processes, beside `wc -l`
// on the same file: `quotefeed DIR ACME prices.csv` on 10 years of daily
// prices (2520 days, every one posted) and `remaker DIR FIVE69PB.LOT FILE`
// on results files of 10,000 narrow rows (a drawing every other day back
// from yesterday, newest first: the newest ones posted, the rest older than
// the newest stored drawing) and of 12.5 MB (the same rows, every date
// forty times: the repeats refused). The aim: each import within 10 times
// `wc -l`, and the memory it takes over its own start at most 3 times the
// file.
//
// The memory of an import is the peak of the import process's own resident
// set, less the same peak of the same program on a file of one row
// (remaker) or one day (quotefeed): what the file's size adds to the
// program's fixed footprint. The process is traced (ptrace) and stopped at
// every system call that can give memory back (munmap, brk, madvise,
// mremap) and at its exit; there its resident set is read from /proc
// (VmRSS, the exact count), and the peak is the highest of these: between
// two of them the resident set only grows. The figures the kernel keeps
// for the peak are not used: wait4's ru_maxrss counts the forking
// process's own pages too (the kernel folds the old address space's peak
// into the process's at the exec), so it measured this bench as much as
// the import; and VmHWM is taken from counters kept per processor that it
// reads without summing them, some hundred KB low. Memory is taken in runs
// of its own, so the timed runs carry no tracing.
//
//   bench_imports [RUNS]        (default 21: the median of each is shown)
//   bench_imports --files DIR   only lays the folder out, for valgrind or
//                               /usr/bin/time -v; the commands are printed
//
// The commands take turns run by run, so a machine that gets busier or
// quieter weighs on all alike; the stock and lottery files are put back
// before each import.
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kits/text/calendar_date.h"
#include "bench/support/price_history.h"
#include "stock/common/stock_changes.h"
#include "stock/common/stock_files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string BinFolder() { return fs::read_symlink("/proc/self/exe").parent_path().string(); }

text::CalendarDate DaysBefore(text::CalendarDate date, int days) {
  for (int k = 0; k < days; ++k) {
    if (--date.day >= 1) continue;
    if (--date.month < 1) {
      date.month = 12;
      --date.year;
    }
    date.day = text::DaysInMonth(date.year, date.month);
  }
  return date;
}

// `rows` drawings of 5 of 69 and a Mega Ball, a drawing every other day
// back from yesterday, each date `copies` times in a row.
std::string Drawings(int rows, int copies) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  text::CalendarDate date = DaysBefore({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday}, 1);
  std::string text = "Draw Date,Winning Numbers,Mega Ball,Multiplier\n";
  std::uint32_t seed = 11;
  char row[96];
  int drawing[5] = {};
  for (int i = 0; i < rows; ++i) {
    if (i % copies == 0) {
      if (i > 0) date = DaysBefore(date, 2);
      for (int k = 0; k < 5; ++k) {
        seed = seed * 1103515245u + 12345u;
        drawing[k] = k * 13 + 1 + static_cast<int>((seed >> 16) % 13);
      }
    }
    std::snprintf(row, sizeof row, "%02d/%02d/%04d,%02d %02d %02d %02d %02d,%d,%d\n", date.month, date.day, date.year,
                  drawing[0], drawing[1], drawing[2], drawing[3], drawing[4], 1 + (drawing[0] + i / copies) % 26,
                  2 + i % 4);
    text += row;
  }
  return text;
}

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct Folder {
  std::string root;
  std::map<std::string, std::string> original;  // path -> bytes, put back before each import

  void Snapshot(const std::string& path) { original[path] = ReadAll(path); }
  void Restore() const {
    for (const auto& [path, bytes] : original) Write(path, bytes);
    // An import leaves its undo journal beside the stock files.
    for (const auto& entry : fs::directory_iterator(root + "/stock"))
      if (!original.count(entry.path().string()) && entry.path().filename().string().rfind("stock.", 0) == 0 &&
          entry.path().extension() != ".dat" && entry.path().extension() != ".hdr" && entry.path().extension() != ".idx")
        fs::remove(entry.path());
  }
};

bool LayOut(const std::string& root, Folder& folder, std::string& error) {
  folder.root = root;
  const std::string mkdata = BinFolder() + "/mkdata '" + root + "' >/dev/null";
  if (std::system(mkdata.c_str()) != 0) {
    error = "mkdata failed";
    return false;
  }
  // A stock added on 12/31/13 with a close of 50: every day of the file is new.
  using namespace stock;
  StockDatabase db(root + "/stock");
  StockList list;
  if (!db.LoadStockList(list, error)) return false;
  NewStock s;
  s.name = "ACME";
  s.day = DayEntry{50.5f, 49.5f, 50, 1000};
  s.longLength = 20, s.shortLength = 5, s.chordLength = 3;
  if (AddStockRecords(db, list, s, "12/31/13", error) != AddOutcome::Added) return false;
  db.Close();
  Write(root + "/prices.csv", bench::TenYearsOfPrices());
  Write(root + "/results.csv", Drawings(10000, 1));
  Write(root + "/large.csv", Drawings(12500000 / 31, 40));
  Write(root + "/one.csv", Drawings(1, 1));
  {
    const std::string prices = bench::TenYearsOfPrices();
    const std::size_t second = prices.find('\n', prices.find('\n') + 1);
    Write(root + "/one-day.csv", prices.substr(0, second + 1));
  }
  for (const char* name : {"stock/stock.hdr", "stock/stock.dat", "stock/stock.idx", "lotto/FIVE69PB.LOT"})
    folder.Snapshot(root + "/" + name);
  return true;
}

struct Run {
  double seconds = 0;
  long peakKb = 0;  // the process's own peak resident set (memory runs only), -1 when unread
  int status = 0;
};

// The "VmRSS:" line of /proc/PID/status, in KB; -1 when it cannot be read.
long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

bool GivesMemoryBack(std::uint64_t call) {
  return call == SYS_munmap || call == SYS_brk || call == SYS_madvise || call == SYS_mremap;
}

// Runs `argv` with its output thrown away. With `memory`, the process is
// traced so that its peak can be read (see the top of the file).
Run Measure(const std::vector<std::string>& argv, bool memory = false) {
  Run run;
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    if (memory && ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(125);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (memory) {
    bool options = false;
    auto sample = [&] {
      const long kb = ResidentKb(pid);
      run.peakKb = kb < 0 ? -1 : (run.peakKb < 0 ? -1 : std::max(run.peakKb, kb));
    };
    for (;;) {
      if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) break;
      int deliver = 0;
      if (!options) {  // the stop after the exec
        ptrace(PTRACE_SETOPTIONS, pid, nullptr,
               reinterpret_cast<void*>(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL | PTRACE_O_TRACESYSGOOD));
        options = true;
      } else if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
        __ptrace_syscall_info info{};
        if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info) > 0 &&
            info.op == PTRACE_SYSCALL_INFO_ENTRY && GivesMemoryBack(info.entry.nr))
          sample();
      } else if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
        sample();
      } else {
        deliver = WSTOPSIG(status);
      }
      ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver)));
    }
  } else {
    wait4(pid, &status, 0, &usage);
  }
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
  return run;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Pair {
  std::string name, file;
  std::vector<std::string> import;
  std::vector<std::string> base;  // the same program on a one-row file
  std::vector<double> importSeconds, wcSeconds;
  std::vector<double> peakKb, baseKb, extraKb;  // per run: own peaks, and their difference
};

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  Folder folder;
  if (argc == 3 && std::string(argv[1]) == "--files") {
    if (!LayOut(argv[2], folder, error)) {
      std::fprintf(stderr, "bench_imports: %s\n", error.c_str());
      return 1;
    }
    const std::string bin = BinFolder(), d = argv[2];
    std::printf("%s/quotefeed %s ACME %s/prices.csv\n", bin.c_str(), d.c_str(), d.c_str());
    std::printf("%s/quotefeed %s ACME %s/one-day.csv\n", bin.c_str(), d.c_str(), d.c_str());
    for (const char* f : {"results.csv", "large.csv", "one.csv"})
      std::printf("%s/remaker %s FIVE69PB.LOT %s/%s\n", bin.c_str(), d.c_str(), d.c_str(), f);
    std::printf("(the stock and FIVE69PB.LOT change with each import: lay the folder out again between runs)\n");
    return 0;
  }
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  std::string templ = (fs::temp_directory_path() / "imports-bench-XXXXXX").string();
  const std::string root = mkdtemp(templ.data());
  if (!LayOut(root, folder, error)) {
    std::fprintf(stderr, "bench_imports: %s\n", error.c_str());
    return 1;
  }
  const std::string bin = BinFolder();
  const std::string quotefeed = bin + "/quotefeed", remaker = bin + "/remaker";
  std::vector<Pair> pairs = {
      {"quotefeed, 10 years of prices", root + "/prices.csv", {quotefeed, root, "ACME", root + "/prices.csv"},
       {quotefeed, root, "ACME", root + "/one-day.csv"}, {}, {}, {}, {}, {}},
      {"remaker, 10,000 rows", root + "/results.csv", {remaker, root, "FIVE69PB.LOT", root + "/results.csv"},
       {remaker, root, "FIVE69PB.LOT", root + "/one.csv"}, {}, {}, {}, {}, {}},
      {"remaker, 12.5 MB", root + "/large.csv", {remaker, root, "FIVE69PB.LOT", root + "/large.csv"},
       {remaker, root, "FIVE69PB.LOT", root + "/one.csv"}, {}, {}, {}, {}, {}},
  };
  for (int r = 0; r < runs; ++r) {
    for (Pair& p : pairs) {
      const bool wcFirst = r % 2 == 0;
      if (wcFirst) p.wcSeconds.push_back(Measure({"wc", "-l", p.file}).seconds);
      folder.Restore();
      const Run run = Measure(p.import);
      if (!wcFirst) p.wcSeconds.push_back(Measure({"wc", "-l", p.file}).seconds);
      folder.Restore();
      const Run peak = Measure(p.import, true);
      folder.Restore();
      const Run base = Measure(p.base, true);
      for (const Run& each : {run, peak, base})
        if (each.status != 0) {
          std::fprintf(stderr, "bench_imports: %s ended with status %d\n", p.name.c_str(), each.status);
          return 1;
        }
      if (peak.peakKb < 0 || base.peakKb < 0) {
        std::fprintf(stderr, "bench_imports: the peak of %s could not be read\n", p.name.c_str());
        return 1;
      }
      p.importSeconds.push_back(run.seconds);
      p.peakKb.push_back(static_cast<double>(peak.peakKb));
      p.baseKb.push_back(static_cast<double>(base.peakKb));
      p.extraKb.push_back(static_cast<double>(peak.peakKb - base.peakKb));
    }
  }
  std::printf("%d runs each, medians; memory: the import's own peak less the program's on a one-row file "
              "(lowest to highest of the runs)\n", runs);
  std::printf("%-30s %9s %8s %6s %8s %8s %8s %8s %6s %11s\n", "", "import ms", "wc -l ms", "ratio", "file KB",
              "peak KB", "start KB", "extra KB", "x file", "x file span");
  for (const Pair& p : pairs) {
    const double importMs = Median(p.importSeconds) * 1000, wcMs = Median(p.wcSeconds) * 1000;
    const double fileKb = static_cast<double>(fs::file_size(p.file)) / 1024;
    const double extraKb = Median(p.extraKb);
    const auto [low, high] = std::minmax_element(p.extraKb.begin(), p.extraKb.end());
    std::printf("%-30s %9.2f %8.2f %6.2f %8.0f %8.0f %8.0f %8.0f %6.2f %5.2f-%5.2f\n", p.name.c_str(), importMs, wcMs,
                importMs / wcMs, fileKb, Median(p.peakKb), Median(p.baseKb), extraKb, extraKb / fileKb, *low / fileKb,
                *high / fileKb);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
