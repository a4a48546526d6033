// What one winning-ticket scan asks of the analysis code: 28 rankings and
// 28 ticket builds for a 49-number, 6-pick lottery with a full history, and
// a whole scan (without printing). A second case replays a real power-ball
// lottery's last 104 drawings, read from assets/results.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "kits/dos/file_io.h"
#include "lottery/common/settings_file.h"
#include "lottery/analysis/scan_engine.h"
#include "lottery/analysis/tickets.h"

namespace {

using namespace lottery;

// A fixed-seed generator so every run measures the same history.
std::uint32_t Next(std::uint32_t& x) {
  // The new value stays in x, so each call moves the caller's sequence on. x must not start at
  // zero, because shifting and xoring zero gives zero for good.
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  return x;
}

// The static is filled on the first call and reused after that, so both contexts share one file
// and the disk write falls outside the timed loops.
std::string SettingsFile() {
  static const std::string path = [] {
    std::string templ = (std::filesystem::temp_directory_path() / "bench-analysis-XXXXXX").string();
    // mkdtemp fills in the X's inside templ and returns a pointer into it, so the string must be
    // writable and outlive dir. If it fails, the file goes into the current folder.
    const char* dir = mkdtemp(templ.data());
    const std::string file = std::string(dir ? dir : ".") + "/RANDOMNO.DAT";
    WriteDefaultSettingsFile(file);
    return file;
  }();
  return path;
}

AnalysisContext SixFromFortyNine() {
  AnalysisContext state;
  state.lottery.fileName = PadName("PICK6.LOT");
  state.lottery.ticketSize = 6;
  state.lottery.drawSize = 6;
  state.lottery.highestNumber = 49;
  std::uint32_t x = 0x1234567u;
  for (int k = 0; k <= HistorySlots; ++k) {
    int j = 1;
    while (j <= 6) {
      const auto n = static_cast<std::int16_t>(Next(x) % 49 + 1);
      bool repeated = false;
      // j moves on only when n differs from positions 1 to j - 1, so a 7 after a 7 is drawn again
      // for the same position.
      for (int i = 1; i < j; ++i) repeated = repeated || state.lottery.drawings[k][i] == n;
      if (!repeated) state.lottery.drawings[k][j++] = n;
    }
    state.lottery.drawDates[k] = "01/01/24";
  }
  // Hits run from 0 to 39, so 49 numbers cannot avoid ties. They continue the drawings' random
  // sequence, so a change to the loop above changes them too.
  for (int r = 1; r <= 49; ++r) state.lottery.positionHits[r] = static_cast<std::int16_t>(Next(x) % 40);
  DerivePositionOrder(state.lottery);
  state.settingsPath = SettingsFile();
  return state;
}

// The power-ball results the repository ships (assets/results): a run
// without them, or with a row that does not read as five balls of 1 to 69
// and a power ball, ends at once with a message rather than measuring
// empty drawings.
[[noreturn]] void Refuse(const std::string& why) {
  std::fprintf(stderr, "bench_analysis: %s\n", why.c_str());
  std::exit(1);
}

std::vector<std::array<int, 6>> PowerBallRows() {
  const std::string path = std::string(SUITE_SOURCE_DIR) + "/assets/results/powerball-draws.csv";
  std::string text;
  int error = 0;
  if (!dos::ReadWholeFile(path, text, error)) Refuse("cannot read " + path + ": " + std::strerror(error));
  std::vector<std::array<int, 6>> rows;
  std::stringstream lines(text);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::array<int, 6> row{};
    std::stringstream fields(line);
    std::string date, white, red;
    std::getline(fields, date, ',');
    std::getline(fields, white, ',');
    std::getline(fields, red, ',');
    std::stringstream balls(white);
    std::string ball;
    int j = 0;
    for (; j < 5 && std::getline(balls, ball, '|'); ++j) row[static_cast<size_t>(j)] = std::atoi(ball.c_str());
    row[5] = std::atoi(red.c_str());
    bool drawing = j == 5 && row[5] >= 1;
    for (int i = 0; i < 5; ++i) drawing = drawing && row[static_cast<size_t>(i)] >= 1 && row[static_cast<size_t>(i)] <= 69;
    if (!drawing) Refuse(path + ": not a drawing: " + line);
    rows.push_back(row);
  }
  if (rows.size() <= static_cast<size_t>(HistorySlots))
    Refuse(path + " holds " + std::to_string(rows.size()) + " drawings; the scan needs " +
           std::to_string(HistorySlots + 1));
  return rows;
}

// The newest 104 drawings of those records (5 of 69 and a ball of 26),
// newest in slot 1; the newest drawing is the one scanned.
AnalysisContext RealPowerBall() {
  AnalysisContext state;
  state.lottery.fileName = PadName("POWER.LOT");
  state.lottery.ticketSize = 6;
  state.lottery.drawSize = 6;
  state.lottery.hasPowerBall = 1;
  state.lottery.highestNumber = 69;
  state.settingsPath = SettingsFile();
  const std::vector<std::array<int, 6>> rows = PowerBallRows();
  for (int k = 0; k <= HistorySlots; ++k)
    for (int j = 1; j <= 6; ++j)
      state.lottery.drawings[k][j] = static_cast<std::int16_t>(rows[rows.size() - 1 - static_cast<size_t>(k)][static_cast<size_t>(j - 1)]);
  DerivePositionOrder(state.lottery);
  return state;
}

void BM_RankingsAndTicketBuildsOfOneScan(benchmark::State& bench) {
  AnalysisContext state = SixFromFortyNine();
  const auto sequence = DefaultIndexSequence();
  for (auto _ : bench) {
    for (int row = 1; row <= ScanRows; ++row)
      for (int wheel = 1; wheel <= WheelIndexes; ++wheel) {
        ApplyScanCombination(state, row, wheel);
        benchmark::DoNotOptimize(MakeTicketsFrom(sequence, state.analysis.wheelSize, 6, state.tickets));
      }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RankingsAndTicketBuildsOfOneScan)->Unit(benchmark::kMicrosecond);

void BM_FullScan(benchmark::State& bench) {
  AnalysisContext state = SixFromFortyNine();
  for (auto _ : bench) {
    const ScanResult result = RunScan(state, false);
    benchmark::DoNotOptimize(result.error.data());
  }
}
BENCHMARK(BM_FullScan)->Unit(benchmark::kMicrosecond);

void BM_FullScanRealPowerBall(benchmark::State& bench) {
  AnalysisContext state = RealPowerBall();
  for (auto _ : bench) {
    // The flag is true here and false in BM_FullScan, so the two times differ by more than the
    // lottery's shape.
    const ScanResult result = RunScan(state, true);
    benchmark::DoNotOptimize(result.winningLines.data());
  }
}
BENCHMARK(BM_FullScanRealPowerBall)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
