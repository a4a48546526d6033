#pragma once
// The three ways the figures go out: the tables for an 80-column terminal,
// the raw figures as CSV, and the picture of each strategy's winning
// tickets over time against the chance band.
#include <string>

#include "kits/graphics/framebuffer.h"
#include "lottery/lottostats/backtest.h"
#include "lottery/lottostats/figures.h"

namespace lottostats {

struct Report {
  std::string fileName;  // as the user named it
  const Backtest& backtest;
  const Figures& figures;
};

// The three tables: the backtest with the p-values, what chance gives, and
// what the wheels guarantee. No line is wider than 80 columns.
std::string FormatTables(const Report& report);

// One line per figure, with a heading line.
std::string FormatCsv(const Report& report);

// Per strategy row, the winning tickets summed drawing by drawing for each
// wheel size, over the band that luck gives those wheels (each wheel's own
// chance, mean and two spreads either side, the band spanning all four).
void DrawPicture(const Report& report, gfx::Framebuffer& frame);

}  // namespace lottostats
