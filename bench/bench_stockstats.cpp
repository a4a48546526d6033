// stockstats on 20 years of daily prices (5040 trading days): the replay of
// the tracker's signals alone, the whole judgement with 10,000 random
// timings, the sweep of the lengths' grid with 10,000 timings a set, and the
// whole command with its tables. The targets: 20 years with 10,000 timings
// well under a second, the sweep within a few seconds.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "kits/dos/file_io.h"
#include "stock/common/price_file.h"
#include "stock/stockstats/analysis.h"
#include "stock/stockstats/price_series.h"
#include "stock/stockstats/replay.h"
#include "stock/stockstats/stockstats.h"

namespace {

using namespace stock;

// 5040 rows at five weekdays a week make 1008 weeks, so the dates run from January 2004 into 2023.
constexpr int kDays = 5040;

// 5040 weekdays from 01/02/2004, the close wandering by about 1.5% a day.
std::string TwentyYears() {
  std::string text = "Date,Open,High,Low,Close,Adj Close,Volume\n";
  CalendarDate date{2004, 1, 2};
  int weekday = 4;  // a Friday, counted from Monday 0
  double close = 50;
  // A fixed start makes each call build the same text, so the parsed series and the file on disk
  // hold the same prices.
  std::uint64_t seed = 7;
  static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The loop steps by calendar day, but only weekdays write a row and advance the count.
  for (int written = 0; written < kDays;) {
    if (weekday < 5) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      // The shift keeps the top 53 bits, and dividing by 2^53 gives u in [0, 1).
      const double u = static_cast<double>(seed >> 11) / 9007199254740992.0;
      // The exponent lies between -0.026 and 0.026, with a standard deviation of 0.052 / sqrt(12),
      // about 0.015. Multiplying by an exponential keeps the close above zero.
      close *= std::exp((u - 0.5) * 0.052);
      char row[160];
      std::snprintf(row, sizeof row, "%04d-%02d-%02d,%.2f,%.2f,%.2f,%.2f,%.2f,%d\n", date.year, date.month, date.day,
                    close, close * 1.01, close * 0.99, close, close, 100000 + written);
      text += row;
      ++written;
    }
    weekday = (weekday + 1) % 7;
    const bool leap = date.year % 4 == 0 && (date.year % 100 != 0 || date.year % 400 == 0);
    // The day is raised before the test: in February 2004 the limit is 28 + 1, so 29 stays and 30
    // rolls over to 1 March.
    if (++date.day > kMonthDays[date.month - 1] + (date.month == 2 && leap ? 1 : 0)) {
      date.day = 1;
      if (++date.month > 12) {
        date.month = 1;
        ++date.year;
      }
    }
  }
  return text;
}

// The text is built and parsed once, on the first call; each caller gets its own copy.
stockstats::FileSeries Series() {
  static const stockstats::FileSeries series = [] {
    PriceFile file;
    std::string error;
    ReadPriceFile(TwentyYears(), 2026, DateForm::Unknown, file, error);
    stockstats::FileSeries s;
    stockstats::TakeFileDays(file, EntryFullPrice, "", s, error);
    return s;
  }();
  return series;
}

const std::string& PriceFilePath() {
  static const std::string path = [] {
    // mkdtemp fills in the X's in place, so the template must be a writable string that outlives
    // the use of dir.
    std::string templ = (std::filesystem::temp_directory_path() / "bench-stockstats-XXXXXX").string();
    const char* dir = mkdtemp(templ.data());
    const std::string file = std::string(dir ? dir : ".") + "/twenty-years.csv";
    dos::WriteFileAtomically(file, TwentyYears());
    return file;
  }();
  return path;
}

void BM_Replay(benchmark::State& bench) {
  // Taken before the loop, so building and parsing the prices stay out of the timing.
  const stockstats::FileSeries series = Series();
  for (auto _ : bench) {
    const stockstats::Replay replay = stockstats::ReplayDays(series.days, {30, 10, 5}, EntryFullPrice);
    benchmark::DoNotOptimize(replay.days.data());
  }
}
BENCHMARK(BM_Replay)->Unit(benchmark::kMillisecond);

void BM_TwentyYearsTenThousandTimings(benchmark::State& bench) {
  const stockstats::FileSeries series = Series();
  stockstats::Settings settings;
  settings.seed = 1;
  for (auto _ : bench) {
    // FromFile runs inside the loop, so its cost counts too.
    const stockstats::Analysis a = stockstats::Analyse(stockstats::FromFile(series, {30, 10, 5}), settings);
    benchmark::DoNotOptimize(a.luck.atLeast.data());
  }
}
BENCHMARK(BM_TwentyYearsTenThousandTimings)->Unit(benchmark::kMillisecond);

void BM_Sweep(benchmark::State& bench) {
  const stockstats::FileSeries series = Series();
  stockstats::Settings settings;
  settings.seed = 1;
  // This must stay set, as the loop reads the rows through a.sweep.
  settings.sweep = true;
  for (auto _ : bench) {
    const stockstats::Analysis a = stockstats::Analyse(stockstats::FromFile(series, {30, 10, 5}), settings);
    benchmark::DoNotOptimize(a.sweep->rows.data());
  }
}
// Wall-clock time also covers work on other threads, which the default, the main thread's CPU
// time, would miss.
BENCHMARK(BM_Sweep)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeCommand(benchmark::State& bench) {
  for (auto _ : bench) {
    // Fresh string streams keep terminal speed out of the figure and stop output piling up between
    // passes.
    std::ostringstream out, err;
    benchmark::DoNotOptimize(stockstats::RunStockstats({"--seed", "1", PriceFilePath()}, out, err));
  }
}
BENCHMARK(BM_WholeCommand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
