// Reading a results file of 100,000 drawings (the largest a results file
// sensibly holds: MaxResultsFileBytes is sized for it), in the two common
// shapes: one column per number with ISO dates, and the numbers in one
// quoted column with month-name dates. The target: well under a second,
// a few times what `wc -l` takes on the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "lottery/common/results_file.h"

namespace {

constexpr int kRows = 100000;
const lottery::LotteryShape kShape{6, true, 69};
const lottery::DrawDate kToday{2026, 12, 20};

std::string Drawings(bool monthNames) {
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::string text = monthNames ? "\"Draw Date\",\"Winning Numbers\",\"Powerball\",\"Multiplier\"\r\n"
                                : "Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Powerball\n";
  char row[128];
  for (int i = 0; i < kRows; ++i) {
    const int year = 1970 + i / 2000, month = i / 150 % 12, day = i % 28 + 1;
    const int a = i % 13 + 1, b = a + 11, c = b + 13, d = c + 7, e = d + 17, ball = i % 26 + 1;
    if (monthNames)
      std::snprintf(row, sizeof row, "\"%02d-%s-%04d\",\"%02d %02d %02d %02d %02d\",\"%02d\",\"2\"\r\n", day,
                    kMonths[month], year, a, b, c, d, e, ball);
    else
      std::snprintf(row, sizeof row, "%04d-%02d-%02d,%d,%d,%d,%d,%d,%d\n", year, month + 1, day, a, b, c, d, e, ball);
    text += row;
  }
  return text;
}

void Read(benchmark::State& state, bool monthNames) {
  const std::string text = Drawings(monthNames);
  for (auto _ : state) {
    const lottery::ResultsFile file = lottery::ReadResultsFile(text, kShape, kToday);
    if (!file.fault.empty() || file.rows.size() != kRows || !file.rows.back().Usable()) state.SkipWithError("not read");
    benchmark::DoNotOptimize(file.rows.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_ReadHundredThousandDrawingsIso(benchmark::State& state) { Read(state, false); }
void BM_ReadHundredThousandDrawingsMonthNames(benchmark::State& state) { Read(state, true); }

BENCHMARK(BM_ReadHundredThousandDrawingsIso)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHundredThousandDrawingsMonthNames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
