// lottostats on the shipped 5/69 power-ball lottery (104 drawings, 84 of
// them tested): the backtest alone (84 days of 28 rankings, ticket builds
// and counts, with the position hits replayed), the chance figures and
// guarantees worked out from it, and the whole command with its tables.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "lottery/common/lottery_data.h"
#include "lottery/common/sample_lotteries.h"
#include "lottery/common/settings_file.h"
#include "lottery/lottostats/backtest.h"
#include "lottery/lottostats/figures.h"
#include "lottery/lottostats/lottostats.h"

namespace {

// A data folder laid out once: DIR/lotto with the samples and RANDOMNO.DAT.
const std::string& DataFolder() {
  static const std::string folder = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "bench-lottostats-XXXXXX").string();
    const char* dir = mkdtemp(templ.data());
    const std::string data = dir ? dir : ".";
    std::filesystem::create_directories(data + "/lotto");
    for (const auto& [name, bytes] : lottery::SampleLotteries()) dos::WriteFileAtomically(data + "/lotto/" + name, bytes);
    lottery::WriteDefaultSettingsFile(data + "/lotto/RANDOMNO.DAT");
    return data;
  }();
  return folder;
}

lottery::LotteryData Sample() {
  lottery::LotteryData data;
  lottery::ParseLotteryFile(lottery::SampleLotteries()[0].second, data);
  return data;
}

void BM_Backtest(benchmark::State& bench) {
  const lottery::LotteryData data = Sample();
  const std::string settings = DataFolder() + "/lotto/RANDOMNO.DAT";
  for (auto _ : bench) {
    const lottostats::Backtest backtest = lottostats::RunBacktest(data, settings);
    benchmark::DoNotOptimize(backtest.days.data());
  }
}
BENCHMARK(BM_Backtest)->Unit(benchmark::kMillisecond);

void BM_ChanceAndGuarantees(benchmark::State& bench) {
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

void BM_WholeCommand(benchmark::State& bench) {
  for (auto _ : bench) {
    std::ostringstream out, err;
    benchmark::DoNotOptimize(lottostats::RunLottostats({DataFolder(), "FIVE69PB.LOT"}, out, err));
  }
}
BENCHMARK(BM_WholeCommand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
