#pragma once
// The stockstats command:
//
//   stockstats [options] FILE
//   stockstats [options] DATADIR STOCKNAME [FILE]
//
// Trades the tracker's BUY and SELL signals over a price file (replayed as
// the tracker would have shown them) or over a stock's stored days, and
// sets the result beside buy-and-hold and beside random timing. Reads
// only: a data folder is never written, and the picture asked for with
// --png is made as a new file outside it.
#include <ostream>
#include <string>
#include <vector>

#include "stock/common/trading_dates.h"

namespace stockstats {

// The tables (or the CSV) go to `out`, messages to `err`. Returns the exit
// status: 0 done, 1 input that cannot be used, 2 a command line that cannot.
// A price file's days after today (the clock's, or `today`) are refused by
// line, as the import's command form refuses them.
int RunStockstats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunStockstats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const stock::CalendarDate& today);

}  // namespace stockstats
