/*
 * Applies a ratio a:b to a stock's days and to the portfolio's holdings, then passes both on to be
 * written as one change. SplitWindow is the step that checks the ratio, so it has to succeed
 * before SplitHoldings and WriteSplit are given the same ratio; they take it unchecked, as do the
 * functions for single values. Nothing reaches the stock files before WriteSplit.
 */
#include "stock/halver/split_stock.h"

#include <cmath>

#include "stock/common/fixed_amount.h"
#include "stock/common/indicators.h"
#include "stock/common/number_text.h"

namespace stock {

namespace {

// value * b / a in double, from the value as an amount of four decimals.
double Divided(float value, const SplitRatio& ratio) {
  // Multiplies before dividing: 30 at 3:2 is 30 * 2 / 3 = 20. A new-share count of 0 would divide
  // by zero here.
  return FixedAmount::FromFloat(value).ToDouble() * static_cast<double>(ratio.oldShares) /
         static_cast<double>(ratio.newShares);
}

}  // namespace

std::string RatioText(const SplitRatio& ratio) {
  return std::to_string(ratio.newShares) + ":" + std::to_string(ratio.oldShares);
}

bool SplitRatioValid(const SplitRatio& ratio, std::string& reason) {
  if (ratio.newShares <= 0 || ratio.oldShares <= 0) {
    reason = "A ratio of " + RatioText(ratio) + " is no split: neither side may be 0.";
    return false;
  }
  if (ratio.newShares == ratio.oldShares) {
    reason = "A ratio of " + RatioText(ratio) + " changes nothing.";
    return false;
  }
  return true;
}

float SplitPrice(float price, const SplitRatio& ratio) { return FixedAmount::FromDouble(Divided(price, ratio)).ToFloat(); }

float SplitIndex(float index, const SplitRatio& ratio) { return RoundIndexToCent(Divided(index, ratio)); }

float SplitVolume(float volume, const SplitRatio& ratio) {
  // Halves round away from zero: 101 shares at 3:2 give 151.5, stored as 152.
  return static_cast<float>(std::round(static_cast<double>(volume) * static_cast<double>(ratio.newShares) /
                                       static_cast<double>(ratio.oldShares)));
}

bool SplitWindow(PriceWindow& window, StockHeader& header, const SplitRatio& ratio, std::string& reason) {
  if (!SplitRatioValid(ratio, reason)) return false;
  // The days are split in a copy, so a refusal at a late day leaves the caller's window and header
  // untouched.
  PriceWindow split = window;
  for (int d = 0; d < WindowDays; ++d) {
    PriceRecord& day = split[static_cast<size_t>(d)];
    for (float* price : {&day.high, &day.low, &day.close}) {
      float was = *price;
      *price = SplitPrice(was, ratio);
      // A price that was already 0 may stay 0; only one lost to rounding is refused. At 3:1 a
      // price of 0.0001 becomes 0.000033, which is 0 at four decimals. Indexes and volumes have no
      // such check.
      if (was > 0 && *price <= 0) {
        reason = "A split of " + RatioText(ratio) + " would turn the price" + SingleText(was) + " of day " +
                 std::to_string(d + 1) + " into 0.";
        return false;
      }
    }
    day.volume = SplitVolume(day.volume, ratio);
    day.longIndex = SplitIndex(day.longIndex, ratio);
    day.shortIndex = SplitIndex(day.shortIndex, ratio);
  }
  window = split;
  header.lastClose = SplitPrice(header.lastClose, ratio);
  return true;
}

int HoldingsOf(const std::vector<Holding>& holdings, const std::string& stockName) {
  int count = 0;
  for (const Holding& h : holdings)
    if (SameStockName(h.stockName, stockName)) ++count;
  return count;
}

int SplitHoldings(std::vector<Holding>& holdings, const std::string& stockName, const SplitRatio& ratio) {
  int changed = 0;
  for (Holding& h : holdings) {
    if (!SameStockName(h.stockName, stockName)) continue;
    // Unlike a volume, a holding is not rounded to whole shares: 25 shares at 3:2 become 37.5.
    h.shares = static_cast<float>(static_cast<double>(h.shares) * static_cast<double>(ratio.newShares) /
                                  static_cast<double>(ratio.oldShares));
    h.lastPrice = FixedAmount::FromDouble(h.lastPrice.ToDouble() * static_cast<double>(ratio.oldShares) /
                                          static_cast<double>(ratio.newShares));
    ++changed;
  }
  return changed;
}

bool WriteSplit(StockDatabase& db, int headerRecord, const StockHeader& header, const PriceWindow& window,
                const SplitRatio& ratio, const std::vector<Holding>* portfolio, std::string& error) {
  // The ratio only names the change here; the header, window and holdings must already be split.
  std::string what = "the " + RatioText(ratio) + " split of " + TrimRight(header.name);
  if (portfolio) what += " and of its purchases in the portfolio";
  return ReplaceStockWindow(db, headerRecord, header, window, error, what, portfolio);
}

}  // namespace stock
