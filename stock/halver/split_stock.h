#pragma once
// A stock split as arithmetic on the stock files and the portfolio: with a
// ratio a:b (a new shares for every b old ones) every price and both indexes
// of the stock's 100 days are divided by a/b and every volume multiplied by
// it. Prices are rounded as money is (to the ten-thousandth), indexes to the
// cent as the indicator stores them, volumes to whole shares. Signals stay.
#include <string>
#include <vector>

#include "stock/common/portfolio.h"
#include "stock/common/stock_changes.h"

namespace stock {

struct SplitRatio {
  int newShares = 2;  // a
  int oldShares = 1;  // b
};

// "2:1".
std::string RatioText(const SplitRatio& ratio);

// False with the reason for a ratio that is no split: a 0 on either side
// (0:1 would make every price endless, 1:0 every price 0) or both sides
// equal (nothing changes).
bool SplitRatioValid(const SplitRatio& ratio, std::string& reason);

float SplitPrice(float price, const SplitRatio& ratio);
float SplitIndex(float index, const SplitRatio& ratio);
float SplitVolume(float volume, const SplitRatio& ratio);

// Splits the window and the header's last close in memory. False with the
// reason, both left as they were, when the ratio is no split or a price
// above 0 would come out as 0.
bool SplitWindow(PriceWindow& window, StockHeader& header, const SplitRatio& ratio, std::string& reason);

// How many holdings are of the stock named `stockName`.
int HoldingsOf(const std::vector<Holding>& holdings, const std::string& stockName);

// The holdings of `stockName` after the split: shares multiplied by a/b, the
// last price per share divided by it (so the value stays the same); gross
// price, commission and dividends are kept. Returns how many changed.
int SplitHoldings(std::vector<Holding>& holdings, const std::string& stockName, const SplitRatio& ratio);

// Writes the split stock of `headerRecord` (`header` and `window` as
// SplitWindow made them) and, when `portfolio` is given (the holdings as
// SplitHoldings made them), folio.dat, as one change: after a failure or a
// kill at any point the stock and the portfolio are both unsplit or both
// split. The change is named for the user should it be undone ("the 2:1
// split of ACME and of its purchases in the portfolio").
bool WriteSplit(StockDatabase& db, int headerRecord, const StockHeader& header, const PriceWindow& window,
                const SplitRatio& ratio, const std::vector<Holding>* portfolio, std::string& error);

}  // namespace stock
