#pragma once
// The long and short index (exponential moving averages of the close) and
// the buy/sell signals of a stock's 100 days.
//
// Stored values are singles; working values are FixedAmount; the smoothing
// step is computed in double. Each new index is rounded to the cent as
// floor(x * 100 + 0.5) / 100 on the double value of the stored single x.
// Signals: in the sell state a buy comes on a day whose index gap did not
// widen (<=) and whose close is strictly above every close of the preceding
// chord days; in the buy state a sell comes on a day whose gap did not narrow
// (>=) and whose close is strictly below every one of them.
#include <functional>
#include <string>

#include "stock/common/stock_files.h"

namespace stock {

// Called before day d is computed with the entry number d + 1 (what the
// "ENTRY #" box of the interactive run shows).
using DayProgress = std::function<void(int entryNumber)>;

// Recomputes longIndex, shortIndex and signal of days firstDay..lastDay of
// `window` from the header's lengths. `signalState` is in/out: 0 on entry
// means "take the header's startSignal"; on return it holds the state after
// lastDay. `adjust` starts both indexes from the seed day's close and the
// state from startSignal. The seed day (firstDay - 1) is never changed.
// False, with the window untouched, unless 1 <= firstDay <= lastDay <= 99.
bool ComputeIndexes(PriceWindow& window, const StockHeader& header, int firstDay, int lastDay, bool adjust,
                    int& signalState, const DayProgress& beforeDay = {});

// The same on the stock files: reads the stock's window at
// header.firstRecord, computes, and writes the recomputed days back as one
// journalled change (all old or all new after a failure or a kill). The
// daily posting's form is (99, 99, no adjust, the carried signal); the menu
// command's form is (1, 99, adjust as chosen, 0).
bool RecalculateIndexes(StockDatabase& db, const StockHeader& header, int firstDay, int lastDay, bool adjust,
                        int& signalState, std::string& error, const DayProgress& beforeDay = {});

// The interactive run after the user picked a stock and chose Adjust or
// Do Not Adjust: reads the stock's header and recomputes days 1 to 99 from
// signal state 0.
bool RecalculateStock(StockDatabase& db, int headerRecord, bool adjust, std::string& error,
                      const DayProgress& beforeDay = {});

// An index value as the indexes are stored: the single of
// floor(value * 100 + 0.5) / 100.
float RoundIndexToCent(double value);

// The entry number as the box shows it: 57 -> " 57".
std::string EntryNumberText(int entryNumber);

// The signal of a day in words, four characters: "BUY ", "SELL", or blanks
// for a day without a new signal.
std::string SignalWord(int signal);

// ---- Index settings (the "INDEX SETTING" box and the indicator change) ----

// The numeric value of a digits-only length field (blank reads 0).
int LengthFieldValue(const std::string& fieldText);
// The long length must be greater than the short one.
bool LengthsAcceptable(const std::string& longField, const std::string& shortField);

// "LONG INDEX " + length + "          SHORT INDEX " + length +
// "         CHORD LENGTH " + length, each length its decimal text with a
// leading blank, blank-filled on the right to 4 characters.
std::string CurrentSettingsText(const StockHeader& header);

// Stores the three lengths in the stock's header (every other field kept).
bool StoreIndicatorLengths(StockDatabase& db, int headerRecord, int longLength, int shortLength,
                           int chordLength, std::string& error);

}  // namespace stock
