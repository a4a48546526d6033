/*
 * Screens the rows of a price file already read and turns each into the day a stock's entry mode
 * keeps. The checks for days that cannot be held, missing columns and date order work on a whole
 * PriceFile, while the size check, the conversion and the update verdict take one row or day at a
 * time. RowFitsStockFiles has to pass before EntryOfRow, which narrows doubles to floats;
 * CheckFileDay then takes the resulting entry with the previous day's high and close. No state is
 * held between calls.
 */
#include "stock/common/price_file_days.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <vector>

#include "kits/text/calendar_date.h"
#include "stock/common/number_text.h"

namespace stock {

std::string FullDateText(const CalendarDate& date) {
  // The remainders bound each number, so even with minus signs the text stays within 13 characters
  // and fits the buffer.
  char text[24];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.month % 100, date.day % 100, date.year % 10000);
  return text;
}

std::string DayNotHeld(const CalendarDate& date, const CalendarDate& tradingDate) {
  // The year is tested first, so with a trading date in 2024 a day in 2070 gets the reason about
  // years, though it is also too late. RefuseDaysNotHeld picks its kind by the same test, and the
  // two must agree.
  if (!text::TwoDigitYearHolds(date.year))
    return "the day " + FullDateText(date) + " is outside the years the stock files hold (" +
           std::to_string(text::FirstTwoDigitYear) + " to " + std::to_string(text::LastTwoDigitYear) + ")";
  if (date > tradingDate)
    return "the day " + FullDateText(date) + " is after the trading date " + FullDateText(tradingDate);
  return "";
}

void RefuseDaysNotHeld(PriceFile& file, const CalendarDate& tradingDate) {
  // The rows kept are closed up in place: a copy of them would hold a large
  // file's days twice.
  std::size_t kept = 0;
  bool moved = false;
  for (std::size_t i = 0; i < file.rows.size(); ++i) {
    const PriceRow& row = file.rows[i];
    std::string why = DayNotHeld(row.date, tradingDate);
    if (why.empty()) {
      // With four rows and the second refused, rows 2 and 3 move to 1 and 2 and kept ends at 3. As
      // kept never passes i, no row is overwritten before it has been looked at.
      if (kept != i) file.rows[kept] = row;
      ++kept;
      continue;
    }
    // Said once per kind, however many rows share it.
    const char* kind = text::TwoDigitYearHolds(row.date.year) ? "after the trading date" : "outside the stored years";
    file.refused.push_back({row.line, "", std::move(why), kind});
    moved = true;
  }
  if (!moved) return;
  file.rows.resize(kept);
  // Lines refused during reading may already stand in the list, so those appended here have to be
  // sorted in among them.
  std::stable_sort(file.refused.begin(), file.refused.end(),
                   [](const RefusedLine& a, const RefusedLine& b) { return a.line < b.line; });
}

DayEntry EntryOfRow(const PriceRow& row, int entryMode) {
  DayEntry entry;
  entry.close = static_cast<float>(row.close);
  // A row without a high or low takes the close for it; HasEntryColumns keeps a full price stock
  // from being filled this way when the file lacks the column.
  entry.high = row.high ? static_cast<float>(*row.high) : entry.close;
  entry.low = row.low ? static_cast<float>(*row.low) : entry.close;
  entry.volume = static_cast<float>(row.volume);
  const PriceRecord kept = EnteredDay(entry, entryMode, "");
  return DayEntry{kept.high, kept.low, kept.close, kept.volume};
}

bool HasEntryColumns(const PriceFile& file, int entryMode, const std::string& stockName, std::string& error) {
  if (entryMode != EntryFullPrice) return true;
  for (PriceColumn needed : {PriceColumn::High, PriceColumn::Low}) {
    if (!file.Has(needed)) {
      error = stockName + " is entered with high, low, close and volume, but the file has no " + ColumnName(needed) +
              " column";
      return false;
    }
  }
  return true;
}

bool FileDatesInOrder(const PriceFile& file, int& direction, std::string& error) {
  direction = 0;
  for (std::size_t i = 1; i < file.rows.size(); ++i) {
    const PriceRow& before = file.rows[i - 1];
    const PriceRow& row = file.rows[i];
    // Comparing neighbours is enough: while each step goes the same way, equal dates can only be
    // adjacent. The days 5, 6, 5 fail at the third row as out of order, not as a repeat.
    if (row.date == before.date) {
      error = "the date " + FullDateText(row.date) + " stands on lines " + std::to_string(before.line) + " and " +
              std::to_string(row.line);
      return false;
    }
    const int step = row.date > before.date ? 1 : -1;
    if (direction == 0) direction = step;
    if (step != direction) {
      error = "the dates are not in order: line " + std::to_string(row.line) + " (" + FullDateText(row.date) +
              ") comes after line " + std::to_string(before.line) + " (" + FullDateText(before.date) + ")";
      return false;
    }
  }
  return true;
}

bool RowFitsStockFiles(const PriceRow& row, std::string& error) {
  const std::pair<const char*, double> values[] = {
      {"close", row.close}, {"high", row.high.value_or(0)}, {"low", row.low.value_or(0)}, {"volume", row.volume}};
  for (const auto& [what, value] : values) {
    // The comparison is made in double, before any narrowing: 1e39 is above FLT_MAX (about 3.4e38)
    // and is refused. An absent high or low counts as 0 and passes.
    if (std::fabs(value) > static_cast<double>(FLT_MAX)) {
      char shown[32];
      std::snprintf(shown, sizeof shown, "%.4g", value);
      error = "line " + std::to_string(row.line) + " (" + FullDateText(row.date) + "): the " + what + " " + shown +
              " is larger than the stock files can hold";
      return false;
    }
  }
  return true;
}

std::optional<UpdateNotice> CheckFileDay(int entryMode, float previousHigh, float previousClose,
                                         const DayEntry& entry) {
  std::optional<UpdateNotice> notice;
  if (entryMode == EntryFullPrice) {
    notice = CheckHigh(previousHigh, entry.high);
    if (!notice) notice = CheckLow(entry.high, entry.low);
  }
  // A refusal already found is final, but after a mere warning the close is still checked, as it
  // may bring a refusal.
  if (!notice || notice->kind == NoticeKind::Warning) {
    std::optional<UpdateNotice> closeNotice =
        CheckClose(entryMode, entry.high, entry.low, entry.close, previousClose);
    // A refusal of the close replaces an earlier warning; a second warning does not, so the first
    // one is kept.
    if (closeNotice && (!notice || closeNotice->kind == NoticeKind::Refusal)) notice = closeNotice;
  }
  return notice;
}

std::string DayRefusalText(int line, const CalendarDate& date, const UpdateNotice& notice) {
  // A message of a single blank carries no words, so a text is supplied here; a first value of a
  // single blank likewise means there are no figures to show.
  const std::string what = notice.message == " " ? "A CLOSE OF 0 OR LESS" : notice.message;
  std::string text = "line " + std::to_string(line) + " (" + FullDateText(date) + "): " + what;
  if (notice.firstValue != " ")
    text += " (" + notice.firstLabel + TrimRight(notice.firstValue) + ", " + notice.secondLabel +
            TrimRight(notice.secondValue) + ")";
  return text + "; the daily update refuses such a day";
}

int FindStockNamed(const StockList& list, const std::string& name, std::string& error) {
  std::vector<int> exact, folded;
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string wanted = TrimRight(name);
  // Slots are counted from 1, which leaves 0 free to mean that no stock was found.
  for (int i = 1; i <= list.count; ++i) {
    const std::string& held = list.slots[static_cast<std::size_t>(i)].name;
    if (held == wanted) exact.push_back(i);
    if (lower(held) == lower(wanted)) folded.push_back(i);
  }
  // Exact matches win over folded ones: with "Ibm" and "IBM" both held, "IBM" finds its slot,
  // while "ibm" matches two and is an error.
  const std::vector<int>& found = exact.empty() ? folded : exact;
  if (found.size() == 1) return found[0];
  error = found.empty() ? "there is no stock named \"" + name + "\""
                        : std::to_string(found.size()) + " stocks are named \"" + name + "\"";
  return 0;
}

}  // namespace stock
