// The raw figures, one per line, for a spreadsheet or a script.
#include <string>

#include "kits/text/table_text.h"
#include "lottery/lottostats/report.h"

namespace lottostats {

namespace {

using text::CsvField;
using text::CsvNumber;

// One CSV line with each column held as text. A column that a section does not set stays empty but
// keeps its comma, so every line has the same thirteen fields.
struct Row {
  std::string section, row, wheel, winning, date, observed, chanceMean, chanceSd, p, ticketChance, guaranteed,
      ways, allHeld;
  // The order here must match the heading in FormatCsv. The fields are joined as they are, so text
  // that might need quoting has to be quoted before it is stored.
  std::string Line() const {
    return section + "," + row + "," + wheel + "," + winning + "," + date + "," + observed + "," + chanceMean +
           "," + chanceSd + "," + p + "," + ticketChance + "," + guaranteed + "," + ways + "," + allHeld + "\n";
  }
};

}  // namespace

std::string FormatCsv(const Report& report) {
  const Figures& f = report.figures;
  std::string out =
      "section,row,wheel,winning,date,observed,chance_mean,chance_sd,p,ticket_chance,guaranteed,ways,all_held\n";
  // Runs one step past the ticket size to add the total line. For a ticket of 6, h goes 3, 4, 5, 6
  // and then 7, which is written as "3+".
  for (int h = 3; h <= f.shape.ticketSize + 1; ++h) {
    const bool all = h > f.shape.ticketSize;
    const auto at = static_cast<std::size_t>(h);
    // On the extra step h lies beyond the last entry of the vectors, so the totals are used and
    // nothing is indexed.
    const Spread spread = all ? f.randomWinners : f.randomByWinning[at];
    Row row;
    row.section = "random_tickets";
    row.winning = all ? "3+" : std::to_string(h);
    row.chanceMean = CsvNumber(spread.mean);
    row.chanceSd = CsvNumber(spread.sd);
    row.ticketChance = CsvNumber(all ? f.ticketWinChance : f.ticketChances[at]);
    out += row.Line();
  }
  for (const PairFigures& pair : f.pairs) {
    // Shared by all lines of the pair. The chance columns and p are set only after the loop, so
    // the lines per winning count leave them empty.
    Row row;
    row.section = "backtest";
    row.row = RowLabel(pair.row);
    row.wheel = std::to_string(kWheelSizes[pair.wheel]);
    for (int h = 3; h <= f.shape.ticketSize; ++h) {
      row.winning = std::to_string(h);
      row.observed = std::to_string(pair.won[static_cast<std::size_t>(h)]);
      out += row.Line();
    }
    row.winning = "3+";
    row.observed = std::to_string(pair.winners);
    row.chanceMean = CsvNumber(pair.byChance.mean);
    row.chanceSd = CsvNumber(pair.byChance.sd);
    row.p = CsvNumber(pair.p);
    out += row.Line();
  }
  for (const PairFigures& pair : f.pairs)
    for (std::size_t d = 0; d < pair.perDrawing.size(); ++d) {
      Row row;
      row.section = "drawing";
      row.row = RowLabel(pair.row);
      row.wheel = std::to_string(kWheelSizes[pair.wheel]);
      row.winning = "3+";
      // Entry d of perDrawing belongs to day d, as WorkOutFigures adds one entry per backtest day
      // in order.
      row.date = CsvField(report.backtest.days[d].date);
      row.observed = std::to_string(pair.perDrawing[d]);
      row.chanceMean = CsvNumber(pair.chancePerDrawing[d].mean);
      row.chanceSd = CsvNumber(pair.chancePerDrawing[d].sd);
      out += row.Line();
    }
  for (int w = 1; w <= lottery::WheelIndexes; ++w)
    for (const GuaranteeCell& cell : f.guarantee[static_cast<std::size_t>(w)]) {
      Row row;
      row.section = cell.powerBall ? "guarantee_with_ball" : "guarantee";
      row.wheel = std::to_string(kWheelSizes[w]);
      row.winning = std::to_string(cell.k);
      row.guaranteed = std::to_string(cell.guaranteed);
      row.ways = std::to_string(cell.subsets);
      row.allHeld = std::to_string(cell.allHeld);
      out += row.Line();
    }
  for (int w = 1; w <= lottery::WheelIndexes; ++w) {
    Row row;
    row.section = "distinct_tickets";
    row.wheel = std::to_string(kWheelSizes[w]);
    // This section reuses the observed column for the number of distinct tickets.
    row.observed = std::to_string(f.distinctTickets[static_cast<std::size_t>(w)]);
    out += row.Line();
  }
  return out;
}

}  // namespace lottostats
