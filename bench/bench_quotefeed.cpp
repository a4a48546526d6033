// The price import of 10 years of daily prices (2520 trading days, as a
// price site gives them): reading the file, planning and posting every day
// in memory, and the whole import without a terminal, the journalled write
// to the stock files included. The target: well under a second.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "bench/support/price_history.h"
#include "stock/common/stock_changes.h"
#include "stock/common/stock_files.h"
#include "stock/quotefeed/import_plan.h"
#include "stock/quotefeed/quotefeed_app.h"

namespace {

using namespace stock;

constexpr int kYear = 2026;
// The trading date: the files' days are all before it.
constexpr CalendarDate kToday{2026, 12, 31};

// A stock added on 12/31/13 with a close of 50, in a fresh folder DIR/stock.
struct BenchData {
  BenchData() {
    std::string templ = (std::filesystem::temp_directory_path() / "quotefeed-bench-XXXXXX").string();
    folder = mkdtemp(templ.data());
    std::string error;
    CreateEmptyStockDatabase(folder + "/stock", error);
    StockDatabase db(folder + "/stock");
    StockList list;
    db.LoadStockList(list, error);
    NewStock s;
    s.name = "ACME";
    s.day = DayEntry{50.5f, 49.5f, 50, 1000};
    s.longLength = 20, s.shortLength = 5, s.chordLength = 3;
    AddStockRecords(db, list, s, "12/31/13", error);
    db.Close();
    for (const char* name : {"stock.hdr", "stock.dat", "stock.idx"}) {
      std::ifstream in(folder + "/stock/" + name, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      original[name] = bytes.str();
    }
    std::ofstream(folder + "/prices.csv") << bench::TenYearsOfPrices();
  }
  void Restore() {
    for (const auto& [name, bytes] : original) std::ofstream(folder + "/stock/" + name, std::ios::binary) << bytes;
  }
  ~BenchData() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  std::map<std::string, std::string> original;
};

void BM_ReadTenYearsFile(benchmark::State& state) {
  const std::string text = bench::TenYearsOfPrices();
  for (auto _ : state) {
    PriceFile file;
    std::string error;
    ReadPriceFile(text, kYear, DateForm::Unknown, file, error);
    benchmark::DoNotOptimize(file.rows.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadTenYearsFile)->Unit(benchmark::kMillisecond);

void BM_PlanAndPostTenYearsInMemory(benchmark::State& state) {
  PriceFile file;
  std::string error;
  ReadPriceFile(bench::TenYearsOfPrices(), kYear, DateForm::Unknown, file, error);
  StockHeader header;
  header.name = "ACME      ";
  header.entryMode = EntryFullPrice;
  header.longLength = 20, header.shortLength = 5, header.chordLength = 3;
  header.startSignal = SignalBuy;
  const PriceWindow start = PrepareNewWindow(EnteredDay({50.5f, 49.5f, 50, 1000}, EntryFullPrice, "12/31/13"));
  for (auto _ : state) {
    ImportPlan plan;
    PriceWindow window = start;
    StockHeader h = header;
    PlanImport(file, h, window, kToday, plan, error);
    ApplyImport(plan, window, h);
    benchmark::DoNotOptimize(window.data());
  }
}
BENCHMARK(BM_PlanAndPostTenYearsInMemory)->Unit(benchmark::kMillisecond);

// What `quotefeed DATADIR ACME prices.csv` does: file, plan, posting and
// the journalled write.
void BM_ImportTenYearsWithoutATerminal(benchmark::State& state) {
  BenchData data;
  for (auto _ : state) {
    state.PauseTiming();
    data.Restore();
    state.ResumeTiming();
    std::ostringstream out, err;
    int status =
        RunQuotefeedCommand({data.folder, "ACME", data.folder + "/prices.csv"}, out, err, kToday);
    if (status != 0 || out.str().find("2520 days posted") == std::string::npos) {
      state.SkipWithError(("the import failed: " + err.str() + out.str()).c_str());
      break;
    }
  }
}
BENCHMARK(BM_ImportTenYearsWithoutATerminal)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
