/*
 * Carries out the changes that touch several records of the stock files as one unit. Each
 * operation reads and checks what it needs, works out the new records in memory, names the file
 * regions it will touch to BeginChange, writes them and ends in Finish, which commits or rolls
 * back. A write added to one of them belongs between those two calls, with its region named
 * beforehand. The caller's StockList is replaced only after a successful commit, so it keeps
 * matching the files when a change fails.
 */
#include "stock/common/stock_changes.h"

#include "stock/common/indicators.h"
#include "stock/common/number_text.h"
#include "stock/common/stock_checks.h"

namespace stock {

namespace {

// Records count from 1 and both ends are included: records 3 to 5 start at 2 * HeaderRecordSize
// and span 3 record sizes.
ChangeRegion HeaderRegion(int firstRecord, int lastRecord) {
  return {StockFile::Header, static_cast<std::int64_t>(firstRecord - 1) * HeaderRecordSize,
          static_cast<std::int64_t>(lastRecord - firstRecord + 1) * HeaderRecordSize};
}

ChangeRegion PriceRegion(int firstRecord, int records) {
  return {StockFile::Prices, static_cast<std::int64_t>(firstRecord - 1) * PriceRecordSize,
          static_cast<std::int64_t>(records) * PriceRecordSize};
}

const ChangeRegion kIndexRegion{StockFile::Index, 0, 0};
const ChangeRegion kPortfolioRegion{StockFile::Portfolio, 0, 0};

bool ValidSlot(const StockList& list, int slot, std::string& error) {
  if (slot < 1 || slot > list.count || slot > MaxStocks) {
    error = "there is no stock in slot " + std::to_string(slot);
    return false;
  }
  return true;
}

// Ends a change: commits it, or undoes it after a failed write.
bool Finish(StockDatabase& db, bool written, std::string& error) {
  // The failed write has already put its reason in error, so the outcome is added behind it
  // instead of replacing it.
  if (!written) {
    db.RollBackChange();
    error += "; the stock files were left as they were";
    return false;
  }
  return db.CommitChange(error);
}

}  // namespace

PriceRecord EnteredDay(const DayEntry& entry, int entryMode, const std::string& date) {
  PriceRecord day;
  day.date = PadTo(date, DateWidth);
  day.close = entry.close;
  day.volume = entry.volume;
  if (entryMode == EntryFullPrice) {
    day.high = entry.high;
    day.low = entry.low;
  } else {
    // The day's range shrinks to the close: a close of 12.5 gives high = low = 12.5, whatever was
    // typed for them.
    day.high = day.low = entry.close;
    if (entryMode == EntryCloseOnly) day.volume = 0;
  }
  return day;
}

int ApplyNewDay(PriceWindow& window, StockHeader& header, const DayEntry& entry, const std::string& postingDate) {
  // The shift has to come first: until then the last place of the window still holds the previous
  // day, which the typed one would overwrite.
  int carried = ShiftWindow(window, header);
  PriceRecord& day99 = window[WindowDays - 1];
  PriceRecord typed = EnteredDay(entry, header.entryMode, postingDate);
  // Copied field by field, because assigning the whole record would also replace the indexes and
  // signal that the shift leaves in this place.
  day99.date = typed.date;
  day99.high = typed.high;
  day99.low = typed.low;
  day99.close = typed.close;
  day99.volume = typed.volume;
  header.lastClose = typed.close;
  // First and last day are the same, so only the new day is computed; carried goes in with the
  // state the shift returned.
  ComputeIndexes(window, header, WindowDays - 1, WindowDays - 1, false, carried);
  return carried;
}

bool PostDay(StockDatabase& db, int headerRecord, const DayEntry& entry, const std::string& postingDate,
             std::string& error) {
  StockHeader header;
  // Both reads come before any write, so a failure here needs no undoing.
  if (!db.ReadHeader(headerRecord, header, error)) return false;
  PriceWindow window;
  if (!db.ReadWindow(header.firstRecord, window, error)) return false;
  ApplyNewDay(window, header, entry, postingDate);
  return ReplaceStockWindow(db, headerRecord, header, window, error,
                            "the posting of " + TrimRight(postingDate) + " to " + TrimRight(header.name));
}

bool ReplaceStockWindow(StockDatabase& db, int headerRecord, const StockHeader& header, const PriceWindow& window,
                        std::string& error, const std::string& description,
                        const std::vector<Holding>* portfolio) {
  const std::string what =
      description.empty() ? "the change of the prices of " + TrimRight(header.name) : description;
  std::vector<ChangeRegion> regions{PriceRegion(header.firstRecord, WindowDays),
                                    HeaderRegion(headerRecord, headerRecord)};
  // The portfolio has to be named before the change begins, so that its old bytes are kept as
  // well.
  if (portfolio) regions.push_back(kPortfolioRegion);
  if (!db.BeginChange(regions, error, what)) return false;
  bool written = db.WriteWindowDays(header.firstRecord, window, 0, WindowDays - 1, error) &&
                 db.WriteHeader(headerRecord, header, error);
  // SavePortfolio writes by path and not through db, so the stock's own writes are flushed first.
  // If either step fails, written is false and Finish undoes the stock and the portfolio together.
  if (written && portfolio)
    written = db.FlushChange(error) && SavePortfolio(*portfolio, error, db.PathOf(PortfolioFileName));
  return Finish(db, written, error);
}

bool ReplaceWindowDays(StockDatabase& db, const StockHeader& header, const PriceWindow& window, int firstDay,
                       int lastDay, std::string& error, const std::string& description) {
  if (firstDay < 0 || lastDay >= WindowDays || firstDay > lastDay) {
    error = "days " + std::to_string(firstDay) + " to " + std::to_string(lastDay) + " are not days of a window";
    return false;
  }
  // Day 0 is firstRecord itself: days 10 to 19 of a window at record 101 are the 10 records 111 to
  // 120.
  if (!db.BeginChange({PriceRegion(header.firstRecord + firstDay, lastDay - firstDay + 1)}, error, description))
    return false;
  return Finish(db, db.WriteWindowDays(header.firstRecord, window, firstDay, lastDay, error), error);
}

AddOutcome AddStockRecords(StockDatabase& db, StockList& list, const NewStock& stock, const std::string& tradingDate,
                    std::string& error) {
  if (list.count >= MaxStocks) return AddOutcome::NoRoom;
  if (error = StockNameFault(stock.name); !error.empty()) return AddOutcome::Failed;
  int firstRecord = db.FindFreeWindow();
  // Records count from 1, which leaves 0 to say that no window is free.
  if (firstRecord == 0) return AddOutcome::NoFreeWindow;

  StockHeader header;
  header.name = PadTo(stock.name, NameWidth);
  header.longLength = static_cast<std::int16_t>(stock.longLength);
  header.shortLength = static_cast<std::int16_t>(stock.shortLength);
  header.chordLength = static_cast<std::int16_t>(stock.chordLength);
  header.lastClose = stock.day.close;
  header.startSignal = SignalBuy;
  header.entryMode = static_cast<std::int16_t>(stock.entryMode);
  header.firstRecord = static_cast<std::int16_t>(firstRecord);
  PriceWindow window = PrepareNewWindow(EnteredDay(stock.day, stock.entryMode, tradingDate));

  // The listed stocks fill records 1 to count without gaps, so the next record is the place for
  // the new one.
  int record = list.count + 1;
  if (!db.BeginChange({HeaderRegion(record, record), PriceRegion(firstRecord, WindowDays), kIndexRegion}, error,
                      "the adding of " + TrimRight(header.name))) {
    return AddOutcome::Failed;
  }
  // The name order is rebuilt in a copy, so a change that is rolled back leaves the caller's list
  // as it was.
  StockList updated = list;
  updated.count = record;
  bool written = db.WriteHeader(record, header, error) && db.RebuildNameOrder(updated, error) &&
                 db.WriteWindowDays(firstRecord, window, 0, WindowDays - 1, error);
  if (!Finish(db, written, error)) return AddOutcome::Failed;
  list = updated;
  return AddOutcome::Added;
}

bool DeleteStockRecords(StockDatabase& db, StockList& list, int slot, std::string& error) {
  if (!ValidSlot(list, slot, error)) return false;
  const int deleted = list.slots[slot].headerRecord;
  // The number comes from the list and is used below for regions and as the base of later[], so it
  // has to lie within the table first.
  if (deleted < 1 || deleted > MaxStocks) {
    error = "stock.hdr has no record " + std::to_string(deleted);
    return false;
  }
  StockHeader header;
  if (!db.ReadHeader(deleted, header, error)) return false;

  // The later records as they are now; a record beyond the end of stock.hdr
  // moves down as a blank header.
  std::vector<StockHeader> later;
  // These records are read before the change begins, as the writes below overwrite them one place
  // down. later[0] is the old record deleted + 1; deleting record 42 of 44 collects 43 and 44.
  for (int k = deleted + 1; k <= MaxStocks; ++k) {
    StockHeader moved = StockHeader::Blank();
    if (k <= db.HeaderRecordCount() && !db.ReadHeader(k, moved, error)) return false;
    later.push_back(moved);
  }
  // The window's first record keeps its prices; only its date marks it free.
  // A first record that stock.dat does not hold is left alone.
  PriceRecord marker;
  bool markWindow = header.firstRecord > 0 && header.firstRecord <= db.PriceRecordCount();
  if (markWindow && !db.ReadPrice(header.firstRecord, marker, error)) return false;
  // The other fields keep what ReadPrice put there, so writing the record back changes nothing but
  // its date.
  marker.date = FreeWindowMark;

  StockList updated;
  for (int i = 1; i <= list.count; ++i) {
    if (i == slot) continue;
    StockSlot s = list.slots[i];
    // Follows the headers as they move down: after deleting record 3, a slot that named record 5
    // names 4, and one that named 2 stays.
    if (s.headerRecord > deleted) --s.headerRecord;
    updated.slots[++updated.count] = s;
  }

  std::vector<ChangeRegion> regions{HeaderRegion(deleted, MaxStocks), kIndexRegion};
  if (markWindow) regions.push_back(PriceRegion(header.firstRecord, 1));
  if (!db.BeginChange(regions, error, "the deleting of " + TrimRight(header.name))) return false;
  bool written = (!markWindow || db.WritePrice(header.firstRecord, marker, error)) &&
                 db.WriteNameOrder(updated, error);
  // Record k receives what was record k + 1. The loop stops at the first failed write, so its
  // message is kept. When the last record is the deleted one, the loop does not run and only the
  // blank header is written.
  for (int k = deleted; written && k < MaxStocks; ++k) written = db.WriteHeader(k, later[k - deleted], error);
  written = written && db.WriteHeader(MaxStocks, StockHeader::Blank(), error);
  if (!Finish(db, written, error)) return false;
  list = updated;
  return true;
}

bool RenameStockRecords(StockDatabase& db, StockList& list, int slot, const std::string& newName, std::string& error) {
  if (!ValidSlot(list, slot, error)) return false;
  if (error = StockNameFault(newName); !error.empty()) return false;
  const int record = list.slots[slot].headerRecord;
  StockHeader header;
  if (!db.ReadHeader(record, header, error)) return false;
  // Taken before the new name goes into the header, because the description of the change names
  // both.
  const std::string oldName = TrimRight(header.name);
  header.name = PadTo(newName, NameWidth);
  if (!db.BeginChange({HeaderRegion(record, record), kIndexRegion}, error,
                      "the renaming of " + oldName + " to " + TrimRight(header.name)))
    return false;
  StockList updated = list;
  bool written = db.WriteHeader(record, header, error) && db.RebuildNameOrder(updated, error);
  if (!Finish(db, written, error)) return false;
  list = updated;
  return true;
}

}  // namespace stock
