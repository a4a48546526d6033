#pragma once
// What an import of a price file does to one stock: the days after the
// newest stored day, oldest first, each posted exactly as a daily update
// posts it (the window moves one day older, the day becomes day 99, its
// indexes are computed from day 98), so importing N days gives the same
// files as N daily updates; a file of several years keeps its last 100.
//
// A stock that holds nothing but the day it was added has no history to
// keep: the file's days before that day give it one, as though the stock
// had been added on the first of them and every later day posted, the day
// it was added in its place among them.
#include <optional>
#include <string>
#include <vector>

#include "stock/common/stock_changes.h"
#include "stock/common/stock_files.h"
#include "stock/common/update_checks.h"
#include "stock/common/price_file.h"
#include "stock/common/price_file_days.h"

namespace stock {

struct ImportDay {
  int line = 0;  // of the file
  CalendarDate date;
  DayEntry entry;
};

// A day more than 5% away from the day before: the daily update asks.
struct ImportJump {
  int line = 0;
  CalendarDate date;
  UpdateNotice notice;
};

struct ImportPlan {
  CalendarDate newestStored;
  // The window holds nothing but the day the stock was added (and the
  // filler days before it).
  bool onlyAddedDay = false;
  // Only then: the file's days before the day it was added, oldest first;
  // the first of them takes the place of the adding, the others and the
  // added day are posted after it.
  std::vector<ImportDay> earlier;
  std::vector<ImportDay> days;  // to post after the newest stored day, oldest first
  int skipped = 0;              // file days on or before the newest stored day (on it, with earlier days)
  // Each day's change from the one before, in posting order; the added day,
  // posted after the earlier ones, stands with line 0.
  std::vector<ImportJump> jumps;
  // File days whose dates the window holds too, and how many of those have
  // a close more than 5% away from the stored one (a file of another
  // stock, or of prices split since): the first of them described.
  int overlapping = 0;
  int farOff = 0;
  std::string farOffExample;
};

// Plans the import of `file` into the stock of `header` and `window`. False
// with the reason, when nothing may be imported: the newest stored day has
// no date, the stock is entered with high and low and the file has none,
// the file's dates are not in order or a date comes twice, a row is one
// DayNotHeld refuses (RefuseDaysNotHeld takes them out first), a value is
// larger than a single holds, or a day to be posted is one the daily update
// refuses (a close of 0 or less, a low above the high, a close outside high
// and low). The checks are price_file_days.h's, which stockstats makes too.
bool PlanImport(const PriceFile& file, const StockHeader& header, const PriceWindow& window,
                const CalendarDate& tradingDate, ImportPlan& plan, std::string& error);

// Every day the import writes: the earlier days, then those after.
std::size_t DaysWritten(const ImportPlan& plan);

// "line 12, 03/16/1992", or for the added day "the day the stock was added,
// 06/01/2020".
std::string JumpPlace(const ImportJump& jump);

// Posts the planned days to the window and header in memory.
void ApplyImport(const ImportPlan& plan, PriceWindow& window, StockHeader& header);

// What the undo journal calls the import: "the import of 3 days from
// prices.csv into ACME".
std::string ImportDescription(const ImportPlan& plan, const std::string& file, const std::string& stockName);

// "1 day", "2 days".
std::string CountText(std::size_t count, const std::string& thing);
// Where the file's closes are far off: "on 2 of the 7 days", or "on the one
// day" when the file and the stock share only one; `on` is "on" or "On".
std::string OverlapText(const std::string& on, const ImportPlan& plan);

// The result for a person: "57 days posted (04/02/2024 to 06/21/2024), 1204
// days skipped (on or before 04/01/2024), 2 lines refused"; with earlier
// days "122 days posted (01/01/2020 to 06/03/2020; 120 of them before
// 06/01/2020, the day the stock was added), 1 day skipped (on 06/01/2020),
// 0 lines refused".
std::string ImportSummary(const ImportPlan& plan, std::size_t refusedLines);

}  // namespace stock
