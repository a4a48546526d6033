#pragma once
// What the stock files must hold to be used: values each record can have,
// and the three files agreeing with each other. Every check gives the text
// to show (naming the file, the record and the fault), or "" when all is
// well; nothing is ever repaired.
#include <string>
#include <string_view>
#include <vector>

#include "stock/common/stock_files.h"

namespace stock {

// A listed stock's header: index lengths 0 to 999 (what the setting dialog
// takes), an entry mode of 1 to 3, a start signal of 1 to 3, a last close
// that is a number and not negative.
std::string HeaderFault(const StockHeader& header);

// Why `name` cannot be given to a stock, or "": a double quote, which the
// portfolio file cannot keep (it would become an apostrophe there, and the
// holdings would no longer find their stock).
std::string StockNameFault(std::string_view name);

// One day of a stock's window: prices and volume that are numbers and not
// negative, indexes that are numbers, a signal of 1 to 3.
std::string PriceFault(const PriceRecord& record);

// What LoadStockList found on disk: the header record numbers stock.idx
// lists (in its order), stock.hdr's records 1 to its end (at most 44), the
// whole records of stock.dat, and for each window stock.dat holds whether
// its first record marks it free.
struct StockFilesView {
  std::vector<int> listed;
  std::vector<StockHeader> headers;  // headers[r - 1] is record r
  int priceRecords = 0;
  std::vector<bool> windowFree;      // windowFree[k] for the window at record 100k + 1
};

// The files checked against each other: stock.idx lists each of the header
// records 1 to its line count once; no header record after those holds a
// stock; every listed stock passes HeaderFault and owns a window of its own
// that starts on the 100-record grid, lies inside stock.dat and is not
// marked free.
std::string CheckStockFiles(const StockFilesView& view);

}  // namespace stock
