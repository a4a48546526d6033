/*
 * Runs a price history through the stock's own adding and daily update and collects what each day
 * leaves behind. One private walk does the posting and hands every finished day to a callback. One
 * caller copies whole records and also returns the final window and header; the other copies just
 * the signals, so the two cannot disagree.
 */
#include "stock/stockstats/replay.h"

#include "stock/common/stock_changes.h"
#include "stock/common/trading_dates.h"

namespace stockstats {

using namespace stock;

namespace {

// Walks the days through the window as the adding and the daily update
// would, calling `posted` with each day's record once it is day 99.
template <typename Posted>
void Walk(const std::vector<FileDay>& days, const Lengths& lengths, int entryMode, PriceWindow& window,
          StockHeader& header, Posted posted) {
  header = StockHeader{};
  header.longLength = static_cast<std::int16_t>(lengths.longLength);
  header.shortLength = static_cast<std::int16_t>(lengths.shortLength);
  header.chordLength = static_cast<std::int16_t>(lengths.chordLength);
  header.entryMode = static_cast<std::int16_t>(entryMode);
  // With no days the header still holds the lengths and mode, the window stays as passed in, and
  // nothing is posted.
  if (days.empty()) return;
  const FileDay& first = days.front();
  window = PrepareNewWindow(EnteredDay(first.entry, entryMode, TradingDateText(first.date)));
  header.lastClose = window[WindowDays - 1].close;
  header.startSignal = SignalBuy;
  posted(window[WindowDays - 1]);
  // Day 0 was posted by the adding, so 250 days give 1 + 249 calls and result i belongs to
  // days[i].
  for (std::size_t i = 1; i < days.size(); ++i) {
    ApplyNewDay(window, header, days[i].entry, TradingDateText(days[i].date));
    posted(window[WindowDays - 1]);
  }
}

}  // namespace

Replay ReplayDays(const std::vector<FileDay>& days, const Lengths& lengths, int entryMode) {
  Replay replay;
  replay.days.reserve(days.size());
  Walk(days, lengths, entryMode, replay.window, replay.header,
       [&](const PriceRecord& day) { replay.days.push_back(day); });
  return replay;
}

std::vector<std::int16_t> ReplaySignals(const std::vector<FileDay>& days, const Lengths& lengths, int entryMode) {
  std::vector<std::int16_t> signals;
  signals.reserve(days.size());
  PriceWindow window{};
  StockHeader header;
  Walk(days, lengths, entryMode, window, header, [&](const PriceRecord& day) { signals.push_back(day.signal); });
  return signals;
}

}  // namespace stockstats
