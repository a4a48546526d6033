#pragma once
// The whole judgement of one stock's signals: the traded days, the
// strategy's and buy-and-hold's figures, random timing against both, and,
// when asked, the same for a grid of lengths.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stock/common/price_file.h"
#include "stock/stockstats/luck.h"
#include "stock/stockstats/replay.h"
#include "stock/stockstats/trading.h"

namespace stockstats {

// The days traded over, with the signals the tracker showed on them.
struct TradedDays {
  std::vector<stock::CalendarDate> dates;
  std::vector<stock::PriceRecord> records;  // prices, indexes and signal as the tracker keeps them
  // The same days as the daily update takes them, for a replay with other
  // lengths (the sweep).
  std::vector<FileDay> asPosted;
  int entryMode = stock::EntryFullPrice;
  Lengths lengths;
  // Where the signals come from: false, replayed from the first day; true,
  // the stock's 100 days as stored.
  bool stored = false;
};

// The days of a price file replayed with `lengths`.
TradedDays FromFile(const FileSeries& series, const Lengths& lengths);
// A stock's stored days with its own lengths.
TradedDays FromStored(const std::vector<StoredDay>& days, const Lengths& lengths, int entryMode);

struct Settings {
  double costPercent = 0.1;
  long long tries = 10000;
  std::uint64_t seed = 0;
  bool sweep = false;
  // Days on which to keep the random timings' band (the picture's); empty: none.
  std::vector<int> bandDays;
};

// One set of lengths of the sweep.
struct SweepRow {
  Lengths lengths;
  double multiple = 1.0;
  double annualReturn = 0.0;
  int roundTrips = 0;
  int winningTrips = 0;
  int daysInMarket = 0;
  double marketShare = 0.0;
  long long atLeast = 0;  // random timings of its shape reaching its multiple
  long long timings = 0;  // of how many: the tries, or every placement
  bool exact = false;     // every placement taken once
  double p = 1.0;
};

struct Sweep {
  std::vector<int> longs, shorts, chords;  // the grid: every long above its short, with every chord
  std::vector<SweepRow> rows;              // in grid order
  int tooLong = 0;                         // sets of the grid the days are too few for
  // The rows by final multiple, best first (ties: grid order).
  std::vector<std::size_t> ByMultiple() const;
  // The row with the smallest p (ties: the larger multiple, then grid order).
  std::size_t Smallest() const;
};

// The sweep's grid: longs, shorts and chords.
const std::vector<int>& SweepLongs();
const std::vector<int>& SweepShorts();
const std::vector<int>& SweepChords();

struct Analysis {
  TradedDays days;
  Settings settings;
  std::vector<double> closes;  // the stored closes
  long calendarDays = 0;       // first day to last
  std::vector<Trip> trips;     // the strategy's
  RunFigures strategy, hold;
  LuckAnswer luck;  // mark 0: the strategy's multiple, mark 1: buy-and-hold's
  std::optional<Sweep> sweep;
  double PStrategy() const { return luck.Share(0); }
  double PHold() const { return luck.Share(1); }
};

// The days needed: the long length and a chord (a chord of 0 looks back one
// day), and two at the least.
int DaysNeeded(const Lengths& lengths);

// Everything above. `days` must hold at least two days.
Analysis Analyse(TradedDays days, const Settings& settings);

// The sweep alone over the days as posted (also run by Analyse when asked).
Sweep RunSweep(const std::vector<FileDay>& days, int entryMode, const std::vector<double>& closes,
               const Settings& settings);

}  // namespace stockstats
