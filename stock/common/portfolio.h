#pragma once
// folio.dat, the portfolio file: line 1 the number of holdings, then one
// holding per line, seven fields separated by commas, texts in double
// quotes, numbers bare:
//   "ACME","01/15/92",40,20,900,27.125,0
// Holdings are kept in ascending byte order of the stock name; equal names
// stay in the order they were added. Every write replaces the whole file
// atomically.
#include <cstdint>
#include <string>
#include <vector>

#include "stock/common/fixed_amount.h"

namespace stock {

inline constexpr int MaxHoldings = 100;
// The largest folio.dat any reader takes: 100 holdings of short lines fit
// many times over.
inline constexpr std::int64_t MaxPortfolioBytes = 256 * 1024;
inline constexpr const char* PortfolioFileName = "folio.dat";

struct Holding {
  std::string stockName;
  std::string purchaseDate;  // at most 8 characters
  float shares = 0;
  FixedAmount commission;
  FixedAmount grossPrice;  // commission included
  FixedAmount lastPrice;   // per share
  FixedAmount dividends;   // received so far, in total
  bool operator==(const Holding&) const = default;
};

// A holding as the Add screen has it: the typed numbers as doubles (they are
// written with up to 16 significant digits), dividends 0.
struct NewHolding {
  std::string stockName;
  std::string purchaseDate;
  double shares = 0;
  double commission = 0;
  double grossPrice = 0;
  FixedAmount lastPrice;
};

// (grossPrice - commission) / shares; 0 when grossPrice or shares is 0.
FixedAmount PurchasePricePerShare(const Holding& holding);

// One holding's value and percentage; `counted` is false (and nothing else
// meaningful) for a holding with no shares or a gross price of 0 or less.
// The value is shares times the last price per share, plus the dividends.
struct HoldingValuation {
  bool counted = false;
  FixedAmount value;
  FixedAmount percentage;
};
HoldingValuation ValueHolding(const Holding& holding);

// Whether a holding's stock name stands for the stock named `stockName`:
// compared without blanks around them and as the portfolio file keeps names
// (a double quote is written as an apostrophe), so a holding still finds
// its stock after the file was written and read again.
bool SameStockName(std::string_view holdingName, std::string_view stockName);

// The in-memory form of a new holding once it is stored and read back.
Holding HoldingFromNew(const NewHolding& holding);

// One line without its CR LF: shares with up to 7 significant digits, money
// with up to 4 decimals.
std::string HoldingLine(const Holding& holding);
// The line of a newly added holding: shares, commission and gross price with
// up to 16 significant digits, the last price with up to 4 decimals,
// dividends the integer 0.
std::string NewHoldingLine(const NewHolding& holding);

// The whole file for `holdings`.
std::string PortfolioText(const std::vector<Holding>& holdings);

// Reads the file's text. False with a message (and `holdings` untouched)
// when the count is not a number or above 100, the text ends before the
// announced holdings, a numeric field is not a number, a stock name is
// empty, longer than a stock name or holds a control character, or a
// purchase date is neither blank nor a real day as MM/DD/YY (M/D/YY and
// dashes too) under the suite's year rule; a text must end on its line.
bool ParsePortfolio(const std::string& text, std::vector<Holding>& holdings, std::string& error);
// Reads folio.dat (or `path`). A missing file gives false and a message that
// names it.
bool ReadPortfolio(std::vector<Holding>& holdings, std::string& error, const std::string& path = PortfolioFileName);

// Rewrites the whole file from `holdings`.
bool SavePortfolio(const std::vector<Holding>& holdings, std::string& error,
                   const std::string& path = PortfolioFileName);

// Where a holding of `name` goes: after every holding whose name is not
// greater (so after holdings of the same name).
std::size_t InsertPosition(const std::vector<Holding>& holdings, const std::string& name);

// Rewrites the file with `added` in name order (its line in the new-holding
// form) and inserts it into `holdings`. Returns its index, or -1 with a
// message (file and list unchanged) when 100 holdings are stored or the
// write fails.
int InsertHolding(std::vector<Holding>& holdings, const NewHolding& added, std::string& error,
                  const std::string& path = PortfolioFileName);

// Rewrites the file without holding `index` and removes it from `holdings`.
bool DeleteHolding(std::vector<Holding>& holdings, std::size_t index, std::string& error,
                   const std::string& path = PortfolioFileName);

}  // namespace stock
