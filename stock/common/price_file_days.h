#pragma once
// What quotefeed's import and stockstats' replay both take from a read price
// file before they use its days, with the same words: the days the stock
// files cannot hold, the columns the stock's entry mode needs, the file's
// one order of dates, each day as the entry mode keeps it and the daily
// update's refusal of a day against the one before; and a stock found by
// the name given on a command line.
#include <optional>
#include <string>

#include "stock/common/price_file.h"
#include "stock/common/stock_changes.h"
#include "stock/common/stock_files.h"
#include "stock/common/update_checks.h"

namespace stock {

// "05/30/2024".
std::string FullDateText(const CalendarDate& date);

// Why the stock files cannot take a day of `date` when the trading date is
// `tradingDate` (today's, where there is no tracker's), or "": a day after
// the trading date has not been traded yet, and a year outside 1969..2068
// would read back from its two digits as another century
// (text::TwoDigitYearHolds).
std::string DayNotHeld(const CalendarDate& date, const CalendarDate& tradingDate);

// Moves every row of `file` that DayNotHeld refuses to its refused lines
// (in line order with those already there), each with its line and reason.
void RefuseDaysNotHeld(PriceFile& file, const CalendarDate& tradingDate);

// The day's values of `row` as a stock of `entryMode` keeps them.
DayEntry EntryOfRow(const PriceRow& row, int entryMode);

// False with the reason when a stock of `entryMode` (named `stockName`)
// needs a column the file lacks: full price needs High and Low.
bool HasEntryColumns(const PriceFile& file, int entryMode, const std::string& stockName, std::string& error);

// The file's dates run one way through it, rising (`direction` 1) or
// falling (-1; 0 for fewer than two rows), and no date stands twice. False
// with the first line that breaks it.
bool FileDatesInOrder(const PriceFile& file, int& direction, std::string& error);

// False with the reason when a value of `row` is past the largest the stock
// files' singles hold (it would become infinite there, and its conversion
// is undefined).
bool RowFitsStockFiles(const PriceRow& row, std::string& error);

// The daily update's verdict on a day of `entry` after a day of
// `previousHigh` and `previousClose` (a warning for a change of more than
// 5%, a refusal for a low above the high, a close outside them or of 0 or
// less), or nothing.
std::optional<UpdateNotice> CheckFileDay(int entryMode, float previousHigh, float previousClose,
                                         const DayEntry& entry);

// The refusal as a person reads it: "line 12 (03/16/1992): THE LOW IS
// ABOVE THE HIGH (...); the daily update refuses such a day".
std::string DayRefusalText(int line, const CalendarDate& date, const UpdateNotice& notice);

// The slot of the stock named `name`: the exact name, or else the one name
// equal to it without regard to case; 0 with the reason when there is none
// or more than one.
int FindStockNamed(const StockList& list, const std::string& name, std::string& error);

}  // namespace stock
