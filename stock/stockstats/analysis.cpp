/*
 * Measures how a stock's trading signals did and how often random timing does as well. FromFile
 * and FromStored put the days into one TradedDays, with signals either replayed from the posted
 * prices or taken as stored. Analyse turns those signals into trips, works out the figures for the
 * strategy and for holding throughout, and has AskLuck set random timings against both. When the
 * settings ask for it, RunSweep repeats the replay and the random timings for a grid of lengths on
 * up to eight threads, working from the days as posted.
 */
#include "stock/stockstats/analysis.h"

#include <algorithm>
#include <numeric>
#include <thread>

namespace stockstats {

namespace {

std::vector<double> ClosesOf(const std::vector<stock::PriceRecord>& records) {
  std::vector<double> closes;
  closes.reserve(records.size());
  for (const stock::PriceRecord& r : records) closes.push_back(static_cast<double>(r.close));
  return closes;
}

std::vector<std::int16_t> SignalsOf(const std::vector<stock::PriceRecord>& records) {
  std::vector<std::int16_t> signals;
  signals.reserve(records.size());
  for (const stock::PriceRecord& r : records) signals.push_back(r.signal);
  return signals;
}

// Works one set of the grid from start to end. `n` is its place in the grid and gives its random
// seed, so a row does not depend on which thread runs it or when.
SweepRow SweepOne(const std::vector<FileDay>& days, int entryMode, const std::vector<double>& closes,
                  const Settings& settings, const Lengths& lengths, std::uint64_t n, long calendarDays) {
  SweepRow row;
  row.lengths = lengths;
  const std::vector<Trip> trips = TradeSignals(ReplaySignals(days, lengths, entryMode));
  // The setting is in percent, the cost a share: 0.1 becomes 0.001.
  const double cost = settings.costPercent / 100.0;
  const RunFigures f = Evaluate(closes, trips, cost, calendarDays);
  row.multiple = f.multiple;
  row.annualReturn = f.annualReturn;
  row.roundTrips = f.roundTrips;
  row.winningTrips = f.winningTrips;
  row.daysInMarket = f.daysInMarket;
  row.marketShare = f.marketShare;
  LuckQuestion q;
  q.trips = f.roundTrips;
  q.held = f.daysInMarket;
  q.cost = cost;
  q.tries = settings.tries;
  q.seed = DerivedSeed(settings.seed, n);
  q.marks = {f.multiple};
  const LuckAnswer answer = AskLuck(closes, q);
  row.atLeast = answer.atLeast[0];
  // Taken from the answer, not the settings: when every placement is taken once, this is the
  // number of placements.
  row.timings = answer.tries;
  row.exact = answer.exact;
  row.p = answer.Share(0);
  return row;
}

}  // namespace

const std::vector<int>& SweepLongs() {
  static const std::vector<int> longs{10, 20, 30, 50, 100, 200};
  return longs;
}
const std::vector<int>& SweepShorts() {
  static const std::vector<int> shorts{3, 5, 10, 20, 50};
  return shorts;
}
const std::vector<int>& SweepChords() {
  static const std::vector<int> chords{1, 3, 5, 10};
  return chords;
}

// Lengths 200 and chord 10 need 210 days; a chord of 0 counts as 1, so 200 and 0 need 201.
int DaysNeeded(const Lengths& lengths) {
  // Two at the least, whatever a damaged header's lengths say: a round trip needs a day to hold.
  return std::max(2, lengths.longLength + std::max(lengths.chordLength, 1));
}

TradedDays FromFile(const FileSeries& series, const Lengths& lengths) {
  TradedDays days;
  days.entryMode = series.entryMode;
  days.lengths = lengths;
  days.asPosted = series.days;
  days.records = ReplayDays(series.days, lengths, series.entryMode).days;
  for (const FileDay& d : series.days) days.dates.push_back(d.date);
  return days;
}

// The stored signals are kept, not replayed; `asPosted` is rebuilt from the same prices so that a
// sweep can still replay them with other lengths.
TradedDays FromStored(const std::vector<StoredDay>& stored, const Lengths& lengths, int entryMode) {
  TradedDays days;
  days.entryMode = entryMode;
  days.lengths = lengths;
  days.stored = true;
  for (const StoredDay& d : stored) {
    days.dates.push_back(d.date);
    days.records.push_back(d.record);
    days.asPosted.push_back({0, d.date, {d.record.high, d.record.low, d.record.close, d.record.volume}});
  }
  return days;
}

std::vector<std::size_t> Sweep::ByMultiple() const {
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Only the indexes are sorted, so `rows` stays in grid order; the stable sort keeps equal
  // multiples in that order too.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return rows[a].multiple > rows[b].multiple; });
  return order;
}

// Gives 0 when there are no rows, so check `rows` before using the result as an index.
std::size_t Sweep::Smallest() const {
  std::size_t best = 0;
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (rows[i].p < rows[best].p || (rows[i].p == rows[best].p && rows[i].multiple > rows[best].multiple)) best = i;
  return best;
}

Sweep RunSweep(const std::vector<FileDay>& days, int entryMode, const std::vector<double>& closes,
               const Settings& settings) {
  Sweep sweep;
  sweep.longs = SweepLongs();
  sweep.shorts = SweepShorts();
  sweep.chords = SweepChords();
  std::vector<Lengths> grid;
  for (const int l : sweep.longs)
    for (const int s : sweep.shorts)
      for (const int c : sweep.chords) {
        // Such pairs are left out without counting as too long: 92 of the 120 combinations remain.
        if (s >= l) continue;
        const Lengths lengths{l, s, c};
        // With 100 days, all 40 sets with a long of 100 or 200 are counted here and 52 are run.
        if (static_cast<int>(days.size()) < DaysNeeded(lengths)) {
          ++sweep.tooLong;
          continue;
        }
        grid.push_back(lengths);
      }
  const long calendarDays = days.size() < 2 ? 0 : DayNumber(days.back().date) - DayNumber(days.front().date);
  // Sized before the threads start, so each writes to slots of its own without a lock and no row
  // moves meanwhile.
  sweep.rows.resize(grid.size());
  // The sets are independent, each with a seed of its own from its place in
  // the grid, so the answer is the same however many threads share them.
  const unsigned threads =
      std::max(1u, std::min({std::thread::hardware_concurrency(), 8u, static_cast<unsigned>(grid.size())}));
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < threads; ++w)
    workers.emplace_back([&, w] {
      // Worker w takes every `threads`-th set: with 8 threads, worker 3 takes 3, 11, 19 and so on.
      for (std::size_t i = w; i < grid.size(); i += threads)
        sweep.rows[i] = SweepOne(days, entryMode, closes, settings, grid[i], i, calendarDays);
    });
  // The workers use this function's locals by reference, so all must end before it returns.
  for (std::thread& worker : workers) worker.join();
  return sweep;
}

Analysis Analyse(TradedDays days, const Settings& settings) {
  Analysis a;
  a.settings = settings;
  a.closes = ClosesOf(days.records);
  a.calendarDays = days.dates.size() < 2 ? 0 : DayNumber(days.dates.back()) - DayNumber(days.dates.front());
  const double cost = settings.costPercent / 100.0;
  a.trips = TradeSignals(SignalsOf(days.records));
  a.strategy = Evaluate(a.closes, a.trips, cost, a.calendarDays);
  a.hold = Evaluate(a.closes, HoldThroughout(static_cast<int>(a.closes.size())), cost, a.calendarDays);
  LuckQuestion q;
  q.trips = a.strategy.roundTrips;
  q.held = a.strategy.daysInMarket;
  q.cost = cost;
  q.tries = settings.tries;
  q.seed = settings.seed;
  // The order matters: PStrategy reads mark 0 and PHold mark 1.
  q.marks = {a.strategy.multiple, a.hold.multiple};
  q.bandDays = settings.bandDays;
  a.luck = AskLuck(a.closes, q);
  if (settings.sweep) a.sweep = RunSweep(days.asPosted, days.entryMode, a.closes, settings);
  // Moved last, because the closes, trips and sweep above still read `days`.
  a.days = std::move(days);
  return a;
}

}  // namespace stockstats
