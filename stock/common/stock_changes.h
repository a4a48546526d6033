#pragma once
// The changes of the stock database that write several records: posting a
// day, adding, deleting and renaming a stock. Each runs as one journalled
// change (see stock_files.h): when it fails half way, or the process dies, the
// files are put back as they were before it, so no half-shifted window, half
// compacted stock.hdr or stock.idx out of step with stock.hdr remains.
// The operations are named for the records they change (AddStockRecords,
// ...): AddStock, DeleteStock and RenameStock are the screens of tickex.
#include <string>
#include <vector>

#include "stock/common/portfolio.h"
#include "stock/common/stock_files.h"

namespace stock {

// The day's values as typed (already read from their fields).
struct DayEntry {
  float high = 0;
  float low = 0;
  float close = 0;
  float volume = 0;
};

// The record of the typed day for a stock entered in `entryMode`: volume and
// close entry take high = low = close; close only also takes volume 0.
PriceRecord EnteredDay(const DayEntry& entry, int entryMode, const std::string& date);

// The whole posting in memory: shifts the window (moving a signal of the
// dropped day into the header's startSignal), makes day 99 the typed day
// with the old day 99's indexes and signal, sets the header's lastClose, and
// computes day 99's indexes from day 98 with the signal carried through the
// shift. Returns the signal state after day 99.
int ApplyNewDay(PriceWindow& window, StockHeader& header, const DayEntry& entry, const std::string& postingDate);

// Posts a day to the stock of `headerRecord`: ApplyNewDay on its window,
// then the 100 records and the header written as one change. The carried
// signal starts from 0 on every call, so nothing passes between stocks.
bool PostDay(StockDatabase& db, int headerRecord, const DayEntry& entry, const std::string& postingDate,
             std::string& error);

// Writes the whole window of the stock of `headerRecord` and its header as
// one change (a price import, an edited day, a split): after a failure or a
// kill the stock's records are all old or all new. `description` names the
// change for the user should it ever be undone ("the split of ACME");
// empty: "the change of the prices of ACME". `portfolio`, when given, is
// written as folio.dat inside the same change (a split of the stock and its
// holdings): folio.dat's old bytes are kept in the journal, so after a
// failure or a kill at any point the stock and folio.dat are both old or
// both new.
bool ReplaceStockWindow(StockDatabase& db, int headerRecord, const StockHeader& header, const PriceWindow& window,
                        std::string& error, const std::string& description = "",
                        const std::vector<Holding>* portfolio = nullptr);

// Writes days firstDay..lastDay of the stock's window (at header.firstRecord)
// as one change: after a failed write or a kill the days are all old or all
// new (the index recalculation, which rewrites up to 99 days in place).
bool ReplaceWindowDays(StockDatabase& db, const StockHeader& header, const PriceWindow& window, int firstDay,
                       int lastDay, std::string& error, const std::string& description);

struct NewStock {
  std::string name;  // cut or blank-padded to 10 characters
  int entryMode = EntryFullPrice;
  DayEntry day;
  int longLength = 0;
  int shortLength = 0;
  int chordLength = 0;
};

enum class AddOutcome { Added, NoRoom, NoFreeWindow, Failed };

// Appends the stock's header as record count + 1, rebuilds the name order and
// fills the first free window (filler days and the entered day as day 99).
// NoRoom with 44 stocks and NoFreeWindow leave the files untouched. `list`
// holds the new name order after Added.
AddOutcome AddStockRecords(StockDatabase& db, StockList& list, const NewStock& stock, const std::string& tradingDate,
                    std::string& error);

// Removes the stock of `slot`: marks its window free ("EMPTY   " in the date
// of its first record, the other records kept), renumbers and rewrites
// stock.idx, moves every later header record down by one and writes record 44
// as a blank header. `list` holds the new order after success.
bool DeleteStockRecords(StockDatabase& db, StockList& list, int slot, std::string& error);

// Gives the stock of `slot` a new name (cut or blank-padded to 10 characters)
// and rebuilds the name order.
bool RenameStockRecords(StockDatabase& db, StockList& list, int slot, const std::string& newName, std::string& error);

}  // namespace stock
