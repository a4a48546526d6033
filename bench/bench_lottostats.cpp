// lottostats on the shipped 5/69 power-ball lottery (104 drawings, 84 of
// them tested): the backtest alone (84 days of 28 rankings, ticket builds
// and counts, with the position hits replayed), the chance figures and
// guarantees worked out from it, and the whole command with its tables.
// Beside it the whole command on the largest shapes a lottery file may
// have, 11 numbers of 1-104 drawn (with and without a power ball among
// them) and seven on a ticket, 104 drawings each: the aim is at most 1.5
// times the sample's time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "kits/dos/file_io.h"
#include "lottery/common/lottery_data.h"
#include "lottery/common/sample_lotteries.h"
#include "lottery/common/settings_file.h"
#include "lottery/lottostats/backtest.h"
#include "lottery/lottostats/figures.h"
#include "lottery/lottostats/lottostats.h"

namespace {

// A lottery of the largest shape, 104 drawings of made-up numbers (a fixed
// pseudo-random sequence, so every run measures the same file).
std::string LargestShape(bool powerBall) {
  lottery::LotteryData data;
  data.ticketSize = lottery::MaxTicketSize;
  data.drawSize = lottery::MaxDrawSize;
  data.hasPowerBall = powerBall ? 1 : 0;
  data.highestNumber = lottery::MaxNumbers;
  std::uint32_t seed = 12345;
  const auto next = [&seed](int below) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below)) + 1;
  };
  const int regular = data.drawSize - (powerBall ? 1 : 0);
  for (int slot = 1; slot <= lottery::HistorySlots; ++slot) {
    auto& drawing = data.drawings[static_cast<std::size_t>(slot)];
    for (int at = 1; at <= regular;) {
      const int number = next(data.highestNumber);
      bool seen = false;
      for (int before = 1; before < at; ++before) seen = seen || drawing[static_cast<std::size_t>(before)] == number;
      if (!seen) drawing[static_cast<std::size_t>(at++)] = static_cast<std::int16_t>(number);
    }
    if (powerBall) drawing[static_cast<std::size_t>(data.drawSize)] = static_cast<std::int16_t>(next(40));
    data.drawDates[static_cast<std::size_t>(slot)] = "01/01/99";
  }
  return lottery::FormatLotteryFile(data);
}

// A data folder laid out once: DIR/lotto with the samples and RANDOMNO.DAT,
// removed again when the benchmarks end. Empty when no folder could be made
// (the benchmarks then stop with an error, and nothing is removed).
class BenchFolder {
 public:
  BenchFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "bench-lottostats-XXXXXX").string();
    if (mkdtemp(templ.data()) == nullptr) return;
    path_ = templ;
    std::filesystem::create_directories(path_ + "/lotto");
    for (const auto& [name, bytes] : lottery::SampleLotteries()) dos::WriteFileAtomically(path_ + "/lotto/" + name, bytes);
    dos::WriteFileAtomically(path_ + "/lotto/LARGE11.LOT", LargestShape(false));
    dos::WriteFileAtomically(path_ + "/lotto/LARGE11P.LOT", LargestShape(true));
    lottery::WriteDefaultSettingsFile(path_ + "/lotto/RANDOMNO.DAT");
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const std::string& DataFolder() {
  static const BenchFolder folder;
  return folder.path();
}

// Whether the data folder is there; a benchmark without it stops at once.
bool FolderReady(benchmark::State& bench) {
  if (DataFolder().empty()) bench.SkipWithError("no temporary data folder could be made");
  return !DataFolder().empty();
}

lottery::LotteryData Sample() {
  lottery::LotteryData data;
  lottery::ParseLotteryFile(lottery::SampleLotteries()[0].second, data);
  return data;
}

void BM_Backtest(benchmark::State& bench) {
  if (!FolderReady(bench)) return;
  const lottery::LotteryData data = Sample();
  const std::string settings = DataFolder() + "/lotto/RANDOMNO.DAT";
  for (auto _ : bench) {
    const lottostats::Backtest backtest = lottostats::RunBacktest(data, settings);
    benchmark::DoNotOptimize(backtest.days.data());
  }
}
BENCHMARK(BM_Backtest)->Unit(benchmark::kMillisecond);

void BM_ChanceAndGuarantees(benchmark::State& bench) {
  if (!FolderReady(bench)) return;
  const lottery::LotteryData data = Sample();
  const std::string settings = DataFolder() + "/lotto/RANDOMNO.DAT";
  const lottostats::Backtest backtest = lottostats::RunBacktest(data, settings);
  std::array<lottostats::WheelPattern, lottery::WheelIndexes + 1> wheels;
  lottostats::BuildWheelPatterns(lottery::ReadIndexSequence(settings), 6, true, wheels);
  lottostats::LotteryShape shape{69, 5, 5, true, 26, 6};
  for (auto _ : bench) {
    const lottostats::Figures figures = lottostats::WorkOutFigures(backtest, wheels, shape);
    benchmark::DoNotOptimize(figures.pairs.data());
  }
}
BENCHMARK(BM_ChanceAndGuarantees)->Unit(benchmark::kMillisecond);

void WholeCommand(benchmark::State& bench, const char* lottery) {
  if (!FolderReady(bench)) return;
  for (auto _ : bench) {
    std::ostringstream out, err;
    if (lottostats::RunLottostats({DataFolder(), lottery}, out, err) != 0) bench.SkipWithError(err.str().c_str());
  }
}
BENCHMARK_CAPTURE(WholeCommand, Sample5of69PB, "FIVE69PB.LOT")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeCommand, Largest11of104, "LARGE11.LOT")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeCommand, Largest11of104PB, "LARGE11P.LOT")->Unit(benchmark::kMillisecond);

// The aim itself: the whole command on a largest shape and on the sample,
// run by turns in one loop so that both see the same machine, and the
// ratio of their times (counter "ratio", at most 1.5 wanted).
void LargestAgainstSample(benchmark::State& bench, const char* lottery) {
  if (!FolderReady(bench)) return;
  using Clock = std::chrono::steady_clock;
  Clock::duration largest{}, sample{};
  const auto run = [&bench](const char* name, Clock::duration& spent) {
    std::ostringstream out, err;
    const auto start = Clock::now();
    if (lottostats::RunLottostats({DataFolder(), name}, out, err) != 0) bench.SkipWithError(err.str().c_str());
    spent += Clock::now() - start;
  };
  for (auto _ : bench) {
    run("FIVE69PB.LOT", sample);
    run(lottery, largest);
  }
  bench.counters["ratio"] = std::chrono::duration<double>(largest).count() / std::chrono::duration<double>(sample).count();
}
BENCHMARK_CAPTURE(LargestAgainstSample, Largest11of104, "LARGE11.LOT")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LargestAgainstSample, Largest11of104PB, "LARGE11P.LOT")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
