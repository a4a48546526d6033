// stockstats on any price file: three bytes of lengths and one of cost,
// then the file's text. A file is read or refused with a reason; one read
// with enough days is replayed, traded and judged against random timing,
// and every figure keeps its bounds: trips in day order inside the days,
// shares and p-values from 0 to 1, the tables within 80 columns, and the
// picture drawn.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz_input.h"
#include "kits/graphics/framebuffer.h"
#include "stock/common/price_file.h"
#include "stock/stockstats/analysis.h"
#include "stock/stockstats/price_series.h"
#include "stock/stockstats/report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputCursor input(data, size);
  stockstats::Lengths lengths{input.Byte() % 40 + 1, 0, input.Byte() % 12};
  lengths.shortLength = input.Byte() % lengths.longLength;
  const double costPercent = input.Byte() % 50 / 10.0;
  const std::string text(input.Rest());

  stock::PriceFile file;
  std::string error;
  if (!stock::ReadPriceFile(text, 2026, stock::DateForm::MonthDaySlash, file, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  stockstats::FileSeries series;
  if (!stockstats::TakeFileDays(file, stockstats::EntryModeFor(file), "FUZZ", series, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const int days = static_cast<int>(series.days.size());
  if (days < stockstats::DaysNeeded(lengths) || days > 3000) return 0;
  for (int d = 1; d < days; ++d)
    if (!(series.days[static_cast<std::size_t>(d - 1)].date < series.days[static_cast<std::size_t>(d)].date))
      std::abort();

  stockstats::Settings settings;
  settings.costPercent = costPercent;
  settings.tries = 16;
  settings.seed = 1;
  settings.bandDays = stockstats::PictureBandDays(days);
  const stockstats::Analysis a = stockstats::Analyse(stockstats::FromFile(series, lengths), settings);
  int after = -1;
  for (const stockstats::Trip& t : a.trips) {
    if (t.entry <= after || t.exit <= t.entry || t.exit > days - 1) std::abort();
    after = t.exit;
  }
  if (a.strategy.daysInMarket > days - 1 || a.strategy.marketShare < 0 || a.strategy.marketShare > 1) std::abort();
  if (a.strategy.winningTrips > a.strategy.roundTrips || a.hold.roundTrips != 1) std::abort();
  for (std::size_t m = 0; m < 2; ++m)
    if (a.luck.atLeast[m] < 0 || a.luck.atLeast[m] > a.luck.tries) std::abort();

  const stockstats::Report report{"fuzz.csv", a, series.refused};
  std::istringstream tables(stockstats::FormatTables(report));
  for (std::string line; std::getline(tables, line);)
    if (line.size() > 80) std::abort();
  if (stockstats::FormatCsv(report).rfind("# run\n", 0) != 0) std::abort();
  gfx::Framebuffer frame;
  stockstats::DrawPicture(report, frame);
  return 0;
}
