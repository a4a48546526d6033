#pragma once
// The tracker's signals over a whole price history: the stock added on the
// first day (its close, both indexes at that close, start signal BUY) and
// every later day posted by the daily update's own ApplyNewDay, in order. A
// posted day's indexes and signal never change after its posting, so each
// day's record as it stood when it became day 99 is the record the tracker
// showed (and still shows while the day is among its 100).
#include <vector>

#include "stock/common/stock_files.h"
#include "stock/stockstats/price_series.h"

namespace stockstats {

struct Lengths {
  int longLength = 0;
  int shortLength = 0;
  int chordLength = 0;
  bool operator==(const Lengths&) const = default;
};

struct Replay {
  std::vector<stock::PriceRecord> days;  // every day of the file, oldest first, as posted
  stock::PriceWindow window{};           // the stock's window after the last day
  stock::StockHeader header;             // and its header
};

// The replay of `days` (at least one) with the given lengths and entry mode.
Replay ReplayDays(const std::vector<FileDay>& days, const Lengths& lengths, int entryMode);

// Only the signals of the same replay, one per day (the sweep's form: the
// same arithmetic without keeping the records).
std::vector<std::int16_t> ReplaySignals(const std::vector<FileDay>& days, const Lengths& lengths, int entryMode);

}  // namespace stockstats
