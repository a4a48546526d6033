// Cost of drawing one stock chart into the framebuffer: a hundred wavy
// days with signals, volumes, both index lines and two holdings.
#if __has_include(<benchmark/benchmark.h>)
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "stock/chart/stock_chart.h"

namespace {

stock::PriceWindow SampleDays() {
  stock::PriceWindow days;
  // Both averages start at 20, which is also the close of day 0, so the two index lines begin on
  // the price.
  float longIndex = 20, shortIndex = 20;
  for (int d = 0; d < stock::WindowDays; ++d) {
    stock::PriceRecord& r = days[static_cast<size_t>(d)];
    char date[16];
    // Every month counts 30 days: day 0 is 01/01/92, day 30 is 02/01/92 and day 99 is 04/10/92.
    std::snprintf(date, sizeof date, "%02d/%02d/92", 1 + d / 30, 1 + d % 30);
    r.date = date;
    r.close = 20 + 6 * std::sin(static_cast<float>(d) / 9) + 0.05f * static_cast<float>(d);
    r.high = r.close + 0.8f;
    r.low = r.close - 0.7f;
    r.volume = 1000 + 500 * std::sin(static_cast<float>(d) / 3);
    // Each average moves a fixed share of its gap to the close. From 20 with a close of 22, the
    // long one goes to 20.2 and the short one to 20.6.
    longIndex += (r.close - longIndex) * 0.1f;
    shortIndex += (r.close - shortIndex) * 0.3f;
    r.longIndex = longIndex;
    r.shortIndex = shortIndex;
    // Buys fall on days 0, 17, 34 and sells on 8, 25, 42, so the two signals alternate.
    r.signal = d % 17 == 0 ? stock::SignalBuy : d % 17 == 8 ? stock::SignalSell : stock::SignalNone;
  }
  return days;
}

void BM_DrawStockChart(benchmark::State& state) {
  const stock::PriceWindow days = SampleDays();
  // Over a hundred days the close stays below 31 (20 + 6 + 0.05 * 99), so 90 lies far above the
  // prices and 22.5 among them.
  const std::vector<stock::PurchasePrice> purchases{{"SAMPLE", stock::FixedAmount::FromWhole(90)},
                                                    {"SAMPLE", stock::FixedAmount::FromDouble(22.5)}};
  gfx::Framebuffer frame;
  const int firstShownDay = static_cast<int>(state.range(0));
  for (auto _ : state) {
    stock::ChartResult r = stock::DrawStockChart(frame, "SAMPLE", days, purchases, stock::ChartColours{}, firstShownDay);
    benchmark::DoNotOptimize(r.gridTop);
    benchmark::DoNotOptimize(frame.Pixels().data());
  }
}
BENCHMARK(BM_DrawStockChart)->Arg(1)->Arg(31)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
#else
#include <cstdio>
int main() {
  std::puts("bench_chart: the benchmark library is not installed");
  return 0;
}
#endif
