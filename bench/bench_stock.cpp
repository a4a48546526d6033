// The stock tracker's arithmetic and posting: recomputing days 1 to 99 of
// all 44 stocks (in memory, and on the files), and one daily posting (the
// in-memory window work alone, and the whole journalled write to disk).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "stock/common/indicators.h"
#include "stock/common/stock_changes.h"
#include "stock/common/stock_files.h"

namespace {

using namespace stock;

// A repeatable random walk: the seed alone fixes the window, so runs can be compared. The unsigned
// multiply wraps at 32 bits, which is well defined.
PriceWindow WanderingWindow(std::uint32_t seed) {
  PriceWindow w;
  float close = 20;
  for (int d = 0; d < WindowDays; ++d) {
    seed = seed * 1103515245u + 12345u;
    // The remainder 0 to 200 becomes a move of -1.00 to +1.00, so 150 adds 0.50. Without the inner
    // cast to int, subtracting 100 from a smaller unsigned remainder would wrap to a huge number.
    close += static_cast<float>(static_cast<int>((seed >> 16) % 201) - 100) / 100.0f;
    if (close < 1) close = 1;
    w[d].close = w[d].high = w[d].low = w[d].longIndex = w[d].shortIndex = close;
    w[d].signal = SignalNone;
  }
  w[0].signal = SignalBuy;
  return w;
}

// Takes a stock counted from 0 and varies the lengths between stocks: stock 8 gets 11, 3 and 6,
// with its first record at 801.
StockHeader HeaderFor(int stock) {
  StockHeader h;
  h.longLength = static_cast<std::int16_t>(10 + stock % 7);
  h.shortLength = static_cast<std::int16_t>(3 + stock % 4);
  h.chordLength = static_cast<std::int16_t>(3 + stock % 5);
  h.startSignal = SignalBuy;
  h.firstRecord = static_cast<std::int16_t>(100 * stock + 1);
  return h;
}

// A database of 44 stocks in a fresh temporary folder.
struct BenchDatabase {
  BenchDatabase() {
    // mkdtemp overwrites the six X's in place, so the template must be a writable string.
    std::string templ = (std::filesystem::temp_directory_path() / "stock-bench-XXXXXX").string();
    folder = mkdtemp(templ.data());
    std::string error;
    CreateEmptyStockDatabase(folder, error);
    db = std::make_unique<StockDatabase>(folder);
    db->LoadStockList(list, error);
    for (int i = 0; i < MaxStocks; ++i) {
      NewStock s;
      s.name = "STOCK" + std::to_string(i);
      s.day = DayEntry{21, 19, 20, 1000};
      StockHeader h = HeaderFor(i);
      s.longLength = h.longLength;
      s.shortLength = h.shortLength;
      s.chordLength = h.chordLength;
      AddStockRecords(*db, list, s, "03/15/92", error);
      // Record 100 * i + 1 matches firstRecord in HeaderFor, and seed i + 1 gives the same prices
      // as the in-memory benchmark.
      db->WriteWindowDays(100 * i + 1, WanderingWindow(static_cast<std::uint32_t>(i + 1)), 0, 99, error);
    }
  }
  ~BenchDatabase() {
    // Members outlive the destructor body, so the database is let go here, before its folder is
    // deleted.
    db.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  std::unique_ptr<StockDatabase> db;
  StockList list;
};

void BM_RecalculateAllStocksInMemory(benchmark::State& state) {
  std::vector<PriceWindow> windows;
  for (int i = 0; i < MaxStocks; ++i) windows.push_back(WanderingWindow(static_cast<std::uint32_t>(i + 1)));
  for (auto _ : state) {
    for (int i = 0; i < MaxStocks; ++i) {
      // Starts from 0 for each stock, so no signal state carries over from the one before.
      int signalState = 0;
      ComputeIndexes(windows[i], HeaderFor(i), 1, 99, true, signalState);
    }
    benchmark::DoNotOptimize(windows.data());
  }
}
BENCHMARK(BM_RecalculateAllStocksInMemory)->Unit(benchmark::kMicrosecond);

void BM_RecalculateAllStocksOnDisk(benchmark::State& state) {
  // Built outside the timed loop, so creating the files is not measured.
  BenchDatabase bench;
  std::string error;
  for (auto _ : state) {
    for (int record = 1; record <= MaxStocks; ++record) RecalculateStock(*bench.db, record, true, error);
  }
}
BENCHMARK(BM_RecalculateAllStocksOnDisk)->Unit(benchmark::kMicrosecond);

void BM_DailyPostingInMemory(benchmark::State& state) {
  PriceWindow original = WanderingWindow(7);
  StockHeader header = HeaderFor(3);
  for (auto _ : state) {
    // Fresh copies keep postings from piling up across passes; the copying is timed too.
    PriceWindow w = original;
    StockHeader h = header;
    benchmark::DoNotOptimize(ApplyNewDay(w, h, DayEntry{21, 19, 20.5f, 900}, "03/16/92"));
    benchmark::DoNotOptimize(w.data());
  }
}
BENCHMARK(BM_DailyPostingInMemory)->Unit(benchmark::kMicrosecond);

void BM_DailyPostingToDisk(benchmark::State& state) {
  BenchDatabase bench;
  std::string error;
  int record = 0;
  for (auto _ : state) {
    // Cycles through records counted from 1: with 44 stocks, 43 gives record 44 and 44 gives
    // record 1 again.
    PostDay(*bench.db, record % MaxStocks + 1, DayEntry{21, 19, 20.5f, 900}, "03/16/92", error);
    ++record;
  }
}
// Counts CPU time of the whole process, not just the main thread.
BENCHMARK(BM_DailyPostingToDisk)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
