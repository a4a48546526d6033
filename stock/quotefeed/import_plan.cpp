#include "stock/quotefeed/import_plan.h"

#include <algorithm>
#include <cstdio>

#include "kits/dos/count_text.h"
#include <map>

#include "kits/text/calendar_date.h"
#include "stock/common/number_text.h"

namespace stock {

std::string ImportDescription(const ImportPlan& plan, const std::string& file, const std::string& stockName) {
  // The stock before the file: a journal keeps 200 characters of this, and
  // a long path must not cut the stock's name off.
  return "the import of " + CountText(DaysWritten(plan), "day") + " into " + stockName + " from " + file;
}

// The wording for one shared day leaves farOff out, so it is true only when farOff is above 0,
// which the callers test first.
std::string OverlapText(const std::string& on, const ImportPlan& plan) {
  return plan.overlapping == 1 ? on + " the one day"
                               : on + " " + std::to_string(plan.farOff) + " of the " + std::to_string(plan.overlapping) + " days";
}

std::string CountText(std::size_t count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

bool PlanImport(const PriceFile& file, const StockHeader& header, const PriceWindow& window,
                const CalendarDate& tradingDate, ImportPlan& plan, std::string& error) {
  plan = ImportPlan{};
  const int currentYear = tradingDate.year;
  // No day the files cannot keep is ever planned, whoever forgot to take
  // such rows out.
  for (const PriceRow& row : file.rows) {
    if (std::string why = DayNotHeld(row.date, tradingDate); !why.empty()) {
      error = "line " + std::to_string(row.line) + ": " + why;
      return false;
    }
  }
  const std::string name = TrimRight(header.name);
  const PriceRecord& newest = window[WindowDays - 1];
  std::optional<CalendarDate> newestDate = ReadTradingDate(newest.date, currentYear);
  if (!newestDate) {
    error = "the newest stored day of " + name + " has the date \"" + TrimRight(newest.date) +
            "\", which is no date, so the new days of the file cannot be told";
    return false;
  }
  plan.newestStored = *newestDate;
  plan.onlyAddedDay = TrimRight(window[WindowDays - 2].date).empty();
  if (!HasEntryColumns(file, header.entryMode, name, error)) return false;

  // One order through the whole file, rising or falling; no date twice.
  int direction = 0;
  if (!FileDatesInOrder(file, direction, error)) return false;
  for (const PriceRow& row : file.rows)
    if (!RowFitsStockFiles(row, error)) return false;

  // The closes the window holds by date, to compare the file with.
  std::map<CalendarDate, float> stored;
  for (const PriceRecord& day : window)
    if (std::optional<CalendarDate> d = ReadTradingDate(day.date, currentYear)) stored[*d] = day.close;

  // The lists made at their size: growing them would hold up to twice the days.
  std::size_t later = 0, before = 0;
  for (const PriceRow& row : file.rows) {
    later += row.date > plan.newestStored ? 1 : 0;
    before += plan.onlyAddedDay && row.date < plan.newestStored ? 1 : 0;
  }
  plan.days.reserve(later);
  plan.earlier.reserve(before);
  for (const PriceRow& row : file.rows) {
    if (row.date > plan.newestStored) {
      plan.days.push_back({row.line, row.date, EntryOfRow(row, header.entryMode)});
      continue;
    }
    if (plan.onlyAddedDay && row.date < plan.newestStored) {
      plan.earlier.push_back({row.line, row.date, EntryOfRow(row, header.entryMode)});
      continue;
    }
    ++plan.skipped;
    auto same = stored.find(row.date);
    if (same == stored.end()) continue;
    ++plan.overlapping;
    const float close = EntryOfRow(row, header.entryMode).close;
    if (BeyondFivePercent(same->second, close)) {
      if (plan.farOff++ == 0)
        plan.farOffExample = FullDateText(row.date) + ": the file's close" + SingleText(close) + ", the stored" +
                             SingleText(same->second);
    }
  }
  if (direction < 0) {
    std::reverse(plan.earlier.begin(), plan.earlier.end());
    std::reverse(plan.days.begin(), plan.days.end());
  }

  // Each day against the one before, as the daily update checks a typed
  // day; the first of the earlier days, taking the adding's place, has none
  // before it and meets only the adding's checks.
  float previousHigh = newest.high;
  float previousClose = newest.close;
  if (!plan.earlier.empty()) {
    previousHigh = plan.earlier.front().entry.high;
    previousClose = plan.earlier.front().entry.close;
  }
  auto check = [&](const ImportDay& day) {
    const DayEntry& e = day.entry;
    std::optional<UpdateNotice> notice = CheckFileDay(header.entryMode, previousHigh, previousClose, e);
    if (notice && notice->kind == NoticeKind::Refusal) {
      error = DayRefusalText(day.line, day.date, *notice);
      return false;
    }
    if (notice) plan.jumps.push_back({day.line, day.date, *notice});
    previousHigh = e.high;
    previousClose = e.close;
    return true;
  };
  for (const ImportDay& day : plan.earlier)
    if (!check(day)) return false;
  if (!plan.earlier.empty() &&
      !check({0, plan.newestStored, DayEntry{newest.high, newest.low, newest.close, newest.volume}}))
    return false;
  for (const ImportDay& day : plan.days)
    if (!check(day)) return false;
  return true;
}

// The added day is not counted, though ApplyImport posts it again when there are earlier days.
std::size_t DaysWritten(const ImportPlan& plan) { return plan.earlier.size() + plan.days.size(); }

std::string JumpPlace(const ImportJump& jump) {
  return (jump.line == 0 ? std::string("the day the stock was added") : "line " + std::to_string(jump.line)) + ", " +
         FullDateText(jump.date);
}

void ApplyImport(const ImportPlan& plan, PriceWindow& window, StockHeader& header) {
  if (!plan.earlier.empty()) {
    // The stock as the adding would have left it on the file's first day,
    // then every later day posted, the day it was added last.
    const PriceRecord added = window[WindowDays - 1];
    const ImportDay& first = plan.earlier.front();
    // This overwrites the whole window, which is why the added day was copied out first.
    window = PrepareNewWindow(EnteredDay(first.entry, header.entryMode, TradingDateText(first.date)));
    header.lastClose = window[WindowDays - 1].close;
    header.startSignal = SignalBuy;
    // Starts at 1 because the first earlier day already stands in the new window.
    for (std::size_t i = 1; i < plan.earlier.size(); ++i)
      ApplyNewDay(window, header, plan.earlier[i].entry, TradingDateText(plan.earlier[i].date));
    ApplyNewDay(window, header, DayEntry{added.high, added.low, added.close, added.volume}, added.date);
  }
  // Comes last in both cases, since these days follow the newest stored day and each posting
  // builds on the window left by the one before.
  for (const ImportDay& day : plan.days) ApplyNewDay(window, header, day.entry, TradingDateText(day.date));
}

std::string ImportSummary(const ImportPlan& plan, std::size_t refusedLines) {
  std::string text = CountText(DaysWritten(plan), "day") + " posted";
  if (DaysWritten(plan) > 0) {
    // With both lists filled, the range runs from the first earlier day to the last later day. If
    // one list is empty, the other supplies both ends; the test above ensures that one of them has
    // a day.
    const CalendarDate& first = plan.earlier.empty() ? plan.days.front().date : plan.earlier.front().date;
    const CalendarDate& last = plan.days.empty() ? plan.earlier.back().date : plan.days.back().date;
    text += " (" + dos::RangeText(FullDateText(first), FullDateText(last));
    if (!plan.earlier.empty())
      text += "; " + (DaysWritten(plan) == 1 ? std::string() : std::to_string(plan.earlier.size()) + " of them ") +
              "before " + FullDateText(plan.newestStored) + ", the day the stock was added";
    text += ")";
  }
  // With earlier days in the plan, rows before the added day were not skipped, so the skipped date
  // can only be the added day's own: "on" replaces "on or before".
  text += ", " + CountText(static_cast<std::size_t>(plan.skipped), "day") +
          (plan.earlier.empty() ? " skipped (on or before " : " skipped (on ") + FullDateText(plan.newestStored) +
          "), " + CountText(refusedLines, "line") + " refused";
  return text;
}

}  // namespace stock
