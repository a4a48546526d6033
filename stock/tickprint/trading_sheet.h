#pragma once
// The trading sheet as the printer gets it: code page 437 text, CR LF line
// ends, boxes of the PC line characters, a form feed at each page end.
//
//   the heading      the trading date, when it was printed
//   the stocks       per stock its newest day: date (marked when it is not
//                    the trading date), high, low, close, the change from
//                    the day before, volume, the day's signal in words
//   the indexes      per stock both indexes of that day, the three lengths,
//                    the last signal given and its day
//   the holdings     per purchase in the portfolio: shares, price paid per
//                    share, the stock's close, value and gain, and the totals
//
// A table that runs over a page is closed at the page end and opened again,
// with its column heads, on the next page.
#include <optional>
#include <string>
#include <vector>

#include "kits/dos/date_time.h"
#include "stock/common/portfolio.h"
#include "stock/common/stock_files.h"

namespace stock {

// Lines on one page of the sheet, the form feed's line included.
inline constexpr int SheetPageLines = 60;

struct SheetStock {
  StockHeader header;
  PriceWindow days;
};

struct SheetPortfolio {
  enum class State { Absent, Read, Unreadable };
  State state = State::Absent;
  std::vector<Holding> holdings;
  std::string error;  // why an unreadable one could not be read
};

struct TradingSheet {
  std::string tradingDate;   // the TradingDate in force
  dos::DateTime printed;     // when the sheet was made
  std::vector<SheetStock> stocks;  // in name order
  SheetPortfolio portfolio;
};

// The whole printout.
std::string TradingSheetText(const TradingSheet& sheet);

// The change of a stock's newest close from the day before, as the sheet
// shows it ("+.13", "-1.5", " 0"); nothing when the day before is one of
// the filler days of a new stock (it has no date).
std::optional<std::string> ChangeText(const PriceWindow& days);

// True when a stock's newest day is the trading date (the same calendar
// day, however its parts were typed; texts that are no date are compared
// as they stand).
bool PostedForTradingDate(const PriceRecord& newest, const std::string& tradingDate, int currentYear);

// The last day of the window with a buy or sell signal, newest first, as
// "BUY  03/15/92"; the header's starting signal ("SELL before 01/02/92")
// when no day of the window has one.
std::string LastSignalText(const SheetStock& stock);

}  // namespace stock
