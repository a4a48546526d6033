#pragma once
// The three ways the figures go out: the tables for an 80-column terminal,
// every figure and every trade as CSV in sections, and the picture of the
// money over time against the band of random timing.
#include <string>
#include <vector>

#include "kits/graphics/framebuffer.h"
#include "stock/common/price_file.h"
#include "stock/stockstats/analysis.h"

namespace stockstats {

struct Report {
  std::string name;  // the price file as the user named it, or the stock's name
  const Analysis& analysis;
  std::vector<stock::RefusedLine> refused;  // lines of the file that could not be read
};

// The tables. No line is wider than 80 columns.
std::string FormatTables(const Report& report);

// Sections, each starting with a line "# NAME" and its column line:
// # run, # figures, # luck, # trades, # days, and # sweep and # refused when
// there are any.
std::string FormatCsv(const Report& report);

// The days the picture's band needs the random timings' money on: one per
// pixel column of the plot.
std::vector<int> PictureBandDays(int days);

// The strategy's money and buy-and-hold's over time, the random timings' 5%
// to 95% band behind them, entries and exits marked.
void DrawPicture(const Report& report, gfx::Framebuffer& frame);

}  // namespace stockstats
