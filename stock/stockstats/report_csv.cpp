// Every figure and every trade, in sections for a spreadsheet or a script.
#include <string>

#include "kits/text/table_text.h"
#include "stock/stockstats/report.h"
#include "stock/stockstats/text_figures.h"

namespace stockstats {

namespace {

using text::CsvField;
using text::CsvNumber;

// A signal that is neither buy nor sell leaves its field empty, so the row keeps its number of
// columns.
std::string SignalName(int signal) {
  if (signal == stock::SignalBuy) return "BUY";
  if (signal == stock::SignalSell) return "SELL";
  return "";
}

// `s` is the strategy and `h` buy-and-hold. The last column is always s minus h, taken before the
// numbers become text: annual returns of 0.12 and 0.08 give about 0.04, and 3 round trips against
// 1 give 2.
std::string FigureLines(const RunFigures& s, const RunFigures& h) {
  std::string out = "# figures\nmeasure,strategy,buy_and_hold,difference\n";
  out += "final_multiple," + CsvNumber(s.multiple) + "," + CsvNumber(h.multiple) + "," + CsvNumber(s.multiple - h.multiple) + "\n";
  out += "annual_return," + CsvNumber(s.annualReturn) + "," + CsvNumber(h.annualReturn) + "," +
         CsvNumber(s.annualReturn - h.annualReturn) + "\n";
  out += "largest_fall," + CsvNumber(s.largestFall) + "," + CsvNumber(h.largestFall) + "," +
         CsvNumber(s.largestFall - h.largestFall) + "\n";
  out += "round_trips," + std::to_string(s.roundTrips) + "," + std::to_string(h.roundTrips) + "," +
         std::to_string(s.roundTrips - h.roundTrips) + "\n";
  out += "winning_round_trips," + std::to_string(s.winningTrips) + "," + std::to_string(h.winningTrips) + "," +
         std::to_string(s.winningTrips - h.winningTrips) + "\n";
  out += "days_in_market," + std::to_string(s.daysInMarket) + "," + std::to_string(h.daysInMarket) + "," +
         std::to_string(s.daysInMarket - h.daysInMarket) + "\n";
  out += "market_share," + CsvNumber(s.marketShare) + "," + CsvNumber(h.marketShare) + "," +
         CsvNumber(s.marketShare - h.marketShare) + "\n";
  return out;
}

}  // namespace

// Builds the whole text in memory, section by section. It works out nothing but differences and
// shares; the rest is read from the analysis, whose lists must run in step: dates, records and
// both money lists by day, trips and their returns by trip.
std::string FormatCsv(const Report& report) {
  const Analysis& a = report.analysis;
  const TradedDays& d = a.days;
  std::string out = "# run\nkey,value\n";
  // The name comes from the user and may hold a comma, so it goes through the field quoting that
  // the fixed words and numbers do without.
  out += "source," + CsvField(report.name) + "\n";
  out += std::string("signals,") + (d.stored ? "stored" : "replayed") + "\n";
  out += "days," + std::to_string(d.dates.size()) + "\n";
  // Needs at least one day, since front and back of an empty list are undefined.
  out += "first_date," + IsoDate(d.dates.front()) + "\nlast_date," + IsoDate(d.dates.back()) + "\n";
  out += "calendar_days," + std::to_string(a.calendarDays) + "\n";
  out += "long," + std::to_string(d.lengths.longLength) + "\nshort," + std::to_string(d.lengths.shortLength) +
         "\nchord," + std::to_string(d.lengths.chordLength) + "\n";
  out += "entry_mode," + std::to_string(d.entryMode) + "\n";
  out += "cost_percent," + CsvNumber(a.settings.costPercent) + "\n";
  out += "tries," + std::to_string(a.settings.tries) + "\nseed," + std::to_string(a.settings.seed) + "\n";
  out += std::string("timings_exact,") + (a.luck.exact ? "1" : "0") + "\n";
  out += "refused_lines," + std::to_string(report.refused.size()) + "\n";

  out += FigureLines(a.strategy, a.hold);

  // The last three columns describe the timings themselves, not the mark, so both rows repeat the
  // same values there.
  out += "# luck\nagainst,mark,at_least,timings,p,timings_5pct,timings_median,timings_95pct\n";
  const char* against[] = {"strategy", "buy_and_hold"};
  // The order must match the marks the timings were counted against: atLeast[0] belongs to the
  // strategy's multiple and atLeast[1] to buy-and-hold's. Swapping them here would put each count
  // beside the wrong mark. With 250 of 10000 timings reaching a mark, p is 0.025; with no timings
  // it is 1.
  const double marks[] = {a.strategy.multiple, a.hold.multiple};
  for (std::size_t m = 0; m < 2; ++m)
    out += std::string(against[m]) + "," + CsvNumber(marks[m]) + "," + std::to_string(a.luck.atLeast[m]) + "," +
           std::to_string(a.luck.tries) + "," + CsvNumber(a.luck.Share(m)) + "," + CsvNumber(a.luck.low) + "," +
           CsvNumber(a.luck.median) + "," + CsvNumber(a.luck.high) + "\n";

  out += "# trades\nentry_date,entry_price,exit_date,exit_price,return\n";
  for (std::size_t i = 0; i < a.trips.size(); ++i) {
    const Trip& t = a.trips[i];
    // A trip holds day indexes, which pick both the date and the close of that day.
    const auto entry = static_cast<std::size_t>(t.entry), exit = static_cast<std::size_t>(t.exit);
    // The return is the strategy's own figure for trip i, not worked out again from the two closes
    // printed beside it.
    out += IsoDate(d.dates[entry]) + "," + StoredPrice(d.records[entry].close) + "," + IsoDate(d.dates[exit]) + "," +
           StoredPrice(d.records[exit].close) + "," + CsvNumber(a.strategy.tripReturns[i]) + "\n";
  }

  out += "# days\ndate,close,long_index,short_index,signal,strategy_money,buy_and_hold_money\n";
  for (std::size_t i = 0; i < d.records.size(); ++i) {
    const stock::PriceRecord& r = d.records[i];
    out += IsoDate(d.dates[i]) + "," + StoredPrice(r.close) + "," + StoredPrice(r.longIndex) + "," +
           StoredPrice(r.shortIndex) + "," + SignalName(r.signal) + "," + CsvNumber(a.strategy.money[i]) + "," +
           CsvNumber(a.hold.money[i]) + "\n";
  }

  // Each row carries its own timings and exact flag, because other lengths can make other trips
  // and days held, and so another number of possible placements.
  if (a.sweep) {
    out += "# sweep\nlong,short,chord,final_multiple,annual_return,round_trips,winning_round_trips,days_in_market,"
           "market_share,at_least,timings,p,exact\n";
    for (const SweepRow& r : a.sweep->rows)
      out += std::to_string(r.lengths.longLength) + "," + std::to_string(r.lengths.shortLength) + "," +
             std::to_string(r.lengths.chordLength) + "," + CsvNumber(r.multiple) + "," + CsvNumber(r.annualReturn) + "," +
             std::to_string(r.roundTrips) + "," + std::to_string(r.winningTrips) + "," +
             std::to_string(r.daysInMarket) + "," + CsvNumber(r.marketShare) + "," + std::to_string(r.atLeast) + "," +
             std::to_string(r.timings) + "," + CsvNumber(r.p) + "," + (r.exact ? "1" : "0") + "\n";
  }
  if (!report.refused.empty()) {
    out += "# refused\nline,reason,text\n";
    // The reason and the refused line's raw text can both hold commas, so both are quoted as
    // fields.
    for (const stock::RefusedLine& r : report.refused)
      out += std::to_string(r.line) + "," + CsvField(r.reason) + "," + CsvField(r.text) + "\n";
  }
  return out;
}

}  // namespace stockstats
