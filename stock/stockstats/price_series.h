#pragma once
// The days stockstats trades over, from either of its two sources:
//
//   - a price file, read and checked as quotefeed's import reads and checks
//     it (the same refusals with the same words), oldest day first;
//   - the 100 days a stock keeps in the stock files, as they are stored,
//     with the signals the tracker showed on them.
#include <string>
#include <vector>

#include "stock/common/price_file.h"
#include "stock/common/stock_changes.h"
#include "stock/common/stock_files.h"

namespace stockstats {

// One day of a price file, as the daily update would take it.
struct FileDay {
  int line = 0;  // of the file
  stock::CalendarDate date;
  stock::DayEntry entry;  // as the entry mode keeps it
};

// The price file's days, oldest first, with what was passed over.
struct FileSeries {
  std::vector<FileDay> days;
  std::vector<stock::RefusedLine> refused;  // lines that cannot be read, left out as the import leaves them
  int entryMode = stock::EntryFullPrice;
};

// The entry mode a price file is replayed in when no stock gives one: full
// price when it has a High and a Low column, volume and close when it has a
// volume, close only otherwise.
int EntryModeFor(const stock::PriceFile& file);

// Checks the read file as the import checks it and puts its days in order.
// False with the import's own reason when quotefeed would refuse the file:
// a stock entered with high and low and a file without them, dates out of
// order or twice, a value no single holds, or a day the daily update
// refuses (each day against the one before it, the first against itself as
// the adding checks it). Days after today are taken out before, by line
// (RefuseDaysNotHeld).
// `stockName` names the stock whose entry mode is given.
bool TakeFileDays(const stock::PriceFile& file, int entryMode, const std::string& stockName, FileSeries& series,
                  std::string& error);

// The day the stock files keep, as stockstats trades over it.
struct StoredDay {
  stock::CalendarDate date;
  stock::PriceRecord record;
};

// The dated days of a stored window, oldest first (the filler days a young
// stock still has before the day it was added are left out). False with
// the reason when a date is no date or the days are not in date order.
bool TakeStoredDays(const stock::PriceWindow& window, std::vector<StoredDay>& days, std::string& error);

// "2024-03-16".
std::string IsoDate(const stock::CalendarDate& date);
// Days from 1970-01-01 (the calendar's own count, leap years included).
long DayNumber(const stock::CalendarDate& date);

}  // namespace stockstats
