// Every figure and every trade, in sections for a spreadsheet or a script.
#include <cstdio>
#include <string>

#include "stock/stockstats/report.h"
#include "stock/stockstats/text_figures.h"

namespace stockstats {

namespace {

std::string Number(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

// A text field, quoted when it holds a comma, a quote or a line end.
std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string SignalName(int signal) {
  if (signal == stock::SignalBuy) return "BUY";
  if (signal == stock::SignalSell) return "SELL";
  return "";
}

std::string FigureLines(const RunFigures& s, const RunFigures& h) {
  std::string out = "# figures\nmeasure,strategy,buy_and_hold,difference\n";
  out += "final_multiple," + Number(s.multiple) + "," + Number(h.multiple) + "," + Number(s.multiple - h.multiple) + "\n";
  out += "annual_return," + Number(s.annualReturn) + "," + Number(h.annualReturn) + "," +
         Number(s.annualReturn - h.annualReturn) + "\n";
  out += "largest_fall," + Number(s.largestFall) + "," + Number(h.largestFall) + "," +
         Number(s.largestFall - h.largestFall) + "\n";
  out += "round_trips," + std::to_string(s.roundTrips) + "," + std::to_string(h.roundTrips) + "," +
         std::to_string(s.roundTrips - h.roundTrips) + "\n";
  out += "winning_round_trips," + std::to_string(s.winningTrips) + "," + std::to_string(h.winningTrips) + "," +
         std::to_string(s.winningTrips - h.winningTrips) + "\n";
  out += "days_in_market," + std::to_string(s.daysInMarket) + "," + std::to_string(h.daysInMarket) + "," +
         std::to_string(s.daysInMarket - h.daysInMarket) + "\n";
  out += "market_share," + Number(s.marketShare) + "," + Number(h.marketShare) + "," +
         Number(s.marketShare - h.marketShare) + "\n";
  return out;
}

}  // namespace

std::string FormatCsv(const Report& report) {
  const Analysis& a = report.analysis;
  const TradedDays& d = a.days;
  std::string out = "# run\nkey,value\n";
  out += "source," + Field(report.name) + "\n";
  out += std::string("signals,") + (d.stored ? "stored" : "replayed") + "\n";
  out += "days," + std::to_string(d.dates.size()) + "\n";
  out += "first_date," + IsoDate(d.dates.front()) + "\nlast_date," + IsoDate(d.dates.back()) + "\n";
  out += "calendar_days," + std::to_string(a.calendarDays) + "\n";
  out += "long," + std::to_string(d.lengths.longLength) + "\nshort," + std::to_string(d.lengths.shortLength) +
         "\nchord," + std::to_string(d.lengths.chordLength) + "\n";
  out += "entry_mode," + std::to_string(d.entryMode) + "\n";
  out += "cost_percent," + Number(a.settings.costPercent) + "\n";
  out += "tries," + std::to_string(a.settings.tries) + "\nseed," + std::to_string(a.settings.seed) + "\n";
  out += std::string("timings_exact,") + (a.luck.exact ? "1" : "0") + "\n";
  out += "refused_lines," + std::to_string(report.refused.size()) + "\n";

  out += FigureLines(a.strategy, a.hold);

  out += "# luck\nagainst,mark,at_least,timings,p,timings_5pct,timings_median,timings_95pct\n";
  const char* against[] = {"strategy", "buy_and_hold"};
  const double marks[] = {a.strategy.multiple, a.hold.multiple};
  for (std::size_t m = 0; m < 2; ++m)
    out += std::string(against[m]) + "," + Number(marks[m]) + "," + std::to_string(a.luck.atLeast[m]) + "," +
           std::to_string(a.luck.tries) + "," + Number(a.luck.Share(m)) + "," + Number(a.luck.low) + "," +
           Number(a.luck.median) + "," + Number(a.luck.high) + "\n";

  out += "# trades\nentry_date,entry_price,exit_date,exit_price,return\n";
  for (std::size_t i = 0; i < a.trips.size(); ++i) {
    const Trip& t = a.trips[i];
    const auto entry = static_cast<std::size_t>(t.entry), exit = static_cast<std::size_t>(t.exit);
    out += IsoDate(d.dates[entry]) + "," + StoredPrice(d.records[entry].close) + "," + IsoDate(d.dates[exit]) + "," +
           StoredPrice(d.records[exit].close) + "," + Number(a.strategy.tripReturns[i]) + "\n";
  }

  out += "# days\ndate,close,long_index,short_index,signal,strategy_money,buy_and_hold_money\n";
  for (std::size_t i = 0; i < d.records.size(); ++i) {
    const stock::PriceRecord& r = d.records[i];
    out += IsoDate(d.dates[i]) + "," + StoredPrice(r.close) + "," + StoredPrice(r.longIndex) + "," +
           StoredPrice(r.shortIndex) + "," + SignalName(r.signal) + "," + Number(a.strategy.money[i]) + "," +
           Number(a.hold.money[i]) + "\n";
  }

  if (a.sweep) {
    out += "# sweep\nlong,short,chord,final_multiple,annual_return,round_trips,winning_round_trips,days_in_market,"
           "market_share,at_least,timings,p,exact\n";
    for (const SweepRow& r : a.sweep->rows)
      out += std::to_string(r.lengths.longLength) + "," + std::to_string(r.lengths.shortLength) + "," +
             std::to_string(r.lengths.chordLength) + "," + Number(r.multiple) + "," + Number(r.annualReturn) + "," +
             std::to_string(r.roundTrips) + "," + std::to_string(r.winningTrips) + "," +
             std::to_string(r.daysInMarket) + "," + Number(r.marketShare) + "," + std::to_string(r.atLeast) + "," +
             std::to_string(r.timings) + "," + Number(r.p) + "," + (r.exact ? "1" : "0") + "\n";
  }
  if (!report.refused.empty()) {
    out += "# refused\nline,reason,text\n";
    for (const stock::RefusedLine& r : report.refused)
      out += std::to_string(r.line) + "," + Field(r.reason) + "," + Field(r.text) + "\n";
  }
  return out;
}

}  // namespace stockstats
