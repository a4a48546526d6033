#include "stock/common/indicators.h"

#include <algorithm>
#include <cmath>

#include "stock/common/number_text.h"
#include "stock/common/stock_changes.h"

namespace stock {

namespace {

// The stored single, rounded to the cent on its double value, as a single.
float RoundToCent(float stored) { return RoundIndexToCent(static_cast<double>(stored)); }

// One smoothing step: previous + ((close - previous) * 2 / (length + 1)),
// the step in double and converted back to an amount; stored as a single and
// rounded to the cent.
float SmoothedIndex(FixedAmount close, FixedAmount previous, int length) {
  // A length of 3 gives the factor 2 / 4 = 0.5, so a close of 12 after an index of 10 moves the
  // index to 11.
  double factor = 2.0 / (static_cast<double>(length) + 1.0);
  double change = (close - previous).ToDouble() * factor;
  // A length of -1 read from a damaged header would divide by zero.
  if (!std::isfinite(change)) change = 0.0;
  FixedAmount step = FixedAmount::FromDouble(change);
  float stored = (previous + step).ToFloat();
  return RoundToCent(stored);
}

}  // namespace

bool ComputeIndexes(PriceWindow& window, const StockHeader& header, int firstDay, int lastDay, bool adjust,
                    int& signalState, const DayProgress& beforeDay) {
  if (firstDay < 1 || lastDay > WindowDays - 1 || firstDay > lastDay) return false;
  if (signalState == 0) signalState = header.startSignal;
  const PriceRecord& seed = window[firstDay - 1];
  if (seed.signal != SignalNone) signalState = seed.signal;
  float seedLong = seed.longIndex;
  float seedShort = seed.shortIndex;
  if (adjust) {
    signalState = header.startSignal;
    seedLong = seedShort = seed.close;
  }
  FixedAmount previousShort = FixedAmount::FromFloat(seedShort);
  FixedAmount previousLong = FixedAmount::FromFloat(seedLong);

  // The closes never change during a run, so the look-back table is the
  // stored closes of the window as amounts: those of the days computed and
  // of the days their look-back reaches (a daily posting needs only a few).
  std::array<FixedAmount, WindowDays> closeTable;
  const int firstNeeded = firstDay - std::clamp<int>(header.chordLength, 1, firstDay);
  for (int d = firstNeeded; d <= lastDay; ++d) closeTable[d] = FixedAmount::FromFloat(window[d].close);

  for (int d = firstDay; d <= lastDay; ++d) {
    if (beforeDay) beforeDay(d + 1);
    PriceRecord& day = window[d];
    FixedAmount close = closeTable[d];
    day.shortIndex = SmoothedIndex(close, previousShort, header.shortLength);
    day.longIndex = SmoothedIndex(close, previousLong, header.longLength);
    day.signal = SignalNone;

    int lookBack = std::min<int>(header.chordLength, d);
    if (lookBack <= 0) lookBack = 1;
    FixedAmount gapNew = FixedAmount::FromDouble(static_cast<double>(day.longIndex) -
                                                 static_cast<double>(day.shortIndex));
    FixedAmount gapOld = previousLong - previousShort;

    if (signalState == SignalSell && gapNew <= gapOld) {
      FixedAmount highest = closeTable[d - 1];
      for (int k = d - 2; k >= d - lookBack; --k) highest = std::max(highest, closeTable[k]);
      if (close > highest) {
        day.signal = SignalBuy;
        signalState = SignalBuy;
      }
    }
    if (signalState == SignalBuy && gapNew >= gapOld) {
      FixedAmount lowest = closeTable[d - 1];
      for (int k = d - 2; k >= d - lookBack; --k) lowest = std::min(lowest, closeTable[k]);
      if (close < lowest) {
        day.signal = SignalSell;
        signalState = SignalSell;
      }
    }
    previousShort = FixedAmount::FromFloat(day.shortIndex);
    previousLong = FixedAmount::FromFloat(day.longIndex);
  }
  return true;
}

bool RecalculateIndexes(StockDatabase& db, const StockHeader& header, int firstDay, int lastDay, bool adjust,
                        int& signalState, std::string& error, const DayProgress& beforeDay) {
  if (firstDay < 1 || lastDay > WindowDays - 1 || firstDay > lastDay) {
    error = "days " + std::to_string(firstDay) + " to " + std::to_string(lastDay) + " cannot be recalculated";
    return false;
  }
  PriceWindow window;
  if (!db.ReadWindow(header.firstRecord, window, error)) return false;
  // Work on a copy, so the caller's state moves on only once the days are stored.
  int state = signalState;
  ComputeIndexes(window, header, firstDay, lastDay, adjust, state, beforeDay);
  // One change: a kill or a failed write in the middle never leaves some
  // days recomputed and the rest not.
  if (!ReplaceWindowDays(db, header, window, firstDay, lastDay, error,
                         "the recalculation of the indexes of " + TrimRight(header.name)))
    return false;
  signalState = state;
  return true;
}

bool RecalculateStock(StockDatabase& db, int headerRecord, bool adjust, std::string& error,
                      const DayProgress& beforeDay) {
  StockHeader header;
  if (!db.ReadHeader(headerRecord, header, error)) return false;
  int signalState = 0;
  return RecalculateIndexes(db, header, 1, WindowDays - 1, adjust, signalState, error, beforeDay);
}

// Halves go up, also below zero: 0.125 becomes 0.13 and -0.125 becomes -0.12.
float RoundIndexToCent(double value) { return static_cast<float>(std::floor(value * 100.0 + 0.5) / 100.0); }

std::string EntryNumberText(int entryNumber) { return SignedIntText(entryNumber); }

int LengthFieldValue(const std::string& fieldText) {
  double value = ValueOfText(fieldText);
  // Clamped to the 16-bit range before the cast, so StoreIndicatorLengths can narrow the result
  // without changing it. A fraction is cut off.
  if (value > 32767) return 32767;
  if (value < -32768) return -32768;
  return static_cast<int>(value);
}

bool LengthsAcceptable(const std::string& longField, const std::string& shortField) {
  // The clamped values are compared, so 40000 against 32767 is refused as equal.
  return LengthFieldValue(longField) > LengthFieldValue(shortField);
}

std::string CurrentSettingsText(const StockHeader& header) {
  auto length = [](int value) {
    std::string text = SignedIntText(value);
    // Pads short lengths but never cuts long ones: 5 becomes " 5  ", while 1000 stays " 1000".
    if (text.size() < 4) text.resize(4, ' ');
    return text;
  };
  return "LONG INDEX " + length(header.longLength) + "          SHORT INDEX " + length(header.shortLength) +
         "         CHORD LENGTH " + length(header.chordLength);
}

bool StoreIndicatorLengths(StockDatabase& db, int headerRecord, int longLength, int shortLength,
                           int chordLength, std::string& error) {
  StockHeader header;
  // The header is read first so that the write puts back its other fields as they were.
  if (!db.ReadHeader(headerRecord, header, error)) return false;
  header.shortLength = static_cast<std::int16_t>(shortLength);
  header.chordLength = static_cast<std::int16_t>(chordLength);
  header.longLength = static_cast<std::int16_t>(longLength);
  return db.WriteHeader(headerRecord, header, error);
}

std::string SignalWord(int signal) {
  if (signal == SignalBuy) return "BUY ";
  if (signal == SignalSell) return "SELL";
  return "    ";
}

}  // namespace stock
