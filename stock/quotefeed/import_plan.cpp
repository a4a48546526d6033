#include "stock/quotefeed/import_plan.h"

#include <algorithm>
#include <cstdio>

#include "kits/dos/count_text.h"
#include <map>

#include "kits/text/calendar_date.h"
#include "stock/common/number_text.h"

namespace stock {

namespace {

std::string DayText(const ImportDay& day) {
  return "line " + std::to_string(day.line) + " (" + FullDateText(day.date) + ")";
}

// The day's values as the stock's entry mode keeps them.
DayEntry EntryOf(const PriceRow& row, int entryMode) {
  DayEntry entry;
  entry.close = static_cast<float>(row.close);
  entry.high = row.high ? static_cast<float>(*row.high) : entry.close;
  entry.low = row.low ? static_cast<float>(*row.low) : entry.close;
  entry.volume = static_cast<float>(row.volume);
  PriceRecord kept = EnteredDay(entry, entryMode, "");
  return DayEntry{kept.high, kept.low, kept.close, kept.volume};
}

}  // namespace

std::string ImportDescription(const ImportPlan& plan, const std::string& file, const std::string& stockName) {
  // The stock before the file: a journal keeps 200 characters of this, and
  // a long path must not cut the stock's name off.
  return "the import of " + CountText(DaysWritten(plan), "day") + " into " + stockName + " from " + file;
}

std::string OverlapText(const std::string& on, const ImportPlan& plan) {
  return plan.overlapping == 1 ? on + " the one day"
                               : on + " " + std::to_string(plan.farOff) + " of the " + std::to_string(plan.overlapping) + " days";
}

std::string CountText(std::size_t count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string FullDateText(const CalendarDate& date) {
  char text[24];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.month % 100, date.day % 100, date.year % 10000);
  return text;
}

std::string DayNotHeld(const CalendarDate& date, const CalendarDate& tradingDate) {
  if (!text::TwoDigitYearHolds(date.year))
    return "the day " + FullDateText(date) + " is outside the years the stock files hold (" +
           std::to_string(text::FirstTwoDigitYear) + " to " + std::to_string(text::LastTwoDigitYear) + ")";
  if (date > tradingDate)
    return "the day " + FullDateText(date) + " is after the trading date " + FullDateText(tradingDate);
  return "";
}

void RefuseDaysNotHeld(PriceFile& file, const CalendarDate& tradingDate) {
  std::vector<PriceRow> kept;
  bool moved = false;
  for (PriceRow& row : file.rows) {
    std::string why = DayNotHeld(row.date, tradingDate);
    if (why.empty()) {
      kept.push_back(row);
      continue;
    }
    // Said once per kind, however many rows share it.
    const char* kind = text::TwoDigitYearHolds(row.date.year) ? "after the trading date" : "outside the stored years";
    file.refused.push_back({row.line, "", std::move(why), kind});
    moved = true;
  }
  if (!moved) return;
  file.rows = std::move(kept);
  std::stable_sort(file.refused.begin(), file.refused.end(),
                   [](const RefusedLine& a, const RefusedLine& b) { return a.line < b.line; });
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
  if (header.entryMode == EntryFullPrice) {
    for (PriceColumn needed : {PriceColumn::High, PriceColumn::Low}) {
      if (!file.Has(needed)) {
        error = name + " is entered with high, low, close and volume, but the file has no " + ColumnName(needed) +
                " column";
        return false;
      }
    }
  }

  // One order through the whole file, rising or falling; no date twice.
  int direction = 0;
  for (std::size_t i = 1; i < file.rows.size(); ++i) {
    const PriceRow& before = file.rows[i - 1];
    const PriceRow& row = file.rows[i];
    if (row.date == before.date) {
      error = "the date " + FullDateText(row.date) + " stands on lines " + std::to_string(before.line) + " and " +
              std::to_string(row.line);
      return false;
    }
    int step = row.date > before.date ? 1 : -1;
    if (direction == 0) direction = step;
    if (step != direction) {
      error = "the dates are not in order: line " + std::to_string(row.line) + " (" + FullDateText(row.date) +
              ") comes after line " + std::to_string(before.line) + " (" + FullDateText(before.date) + ")";
      return false;
    }
  }

  // The closes the window holds by date, to compare the file with.
  std::map<CalendarDate, float> stored;
  for (const PriceRecord& day : window)
    if (std::optional<CalendarDate> d = ReadTradingDate(day.date, currentYear)) stored[*d] = day.close;

  for (const PriceRow& row : file.rows) {
    if (row.date > plan.newestStored) {
      plan.days.push_back({row.line, row.date, EntryOf(row, header.entryMode)});
      continue;
    }
    if (plan.onlyAddedDay && row.date < plan.newestStored) {
      plan.earlier.push_back({row.line, row.date, EntryOf(row, header.entryMode)});
      continue;
    }
    ++plan.skipped;
    auto same = stored.find(row.date);
    if (same == stored.end()) continue;
    ++plan.overlapping;
    const float close = EntryOf(row, header.entryMode).close;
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
    std::optional<UpdateNotice> notice;
    if (header.entryMode == EntryFullPrice) {
      notice = CheckHigh(previousHigh, e.high);
      if (!notice) notice = CheckLow(e.high, e.low);
    }
    if (!notice || notice->kind == NoticeKind::Warning) {
      std::optional<UpdateNotice> closeNotice = CheckClose(header.entryMode, e.high, e.low, e.close, previousClose);
      if (closeNotice && (!notice || closeNotice->kind == NoticeKind::Refusal)) notice = closeNotice;
    }
    if (notice && notice->kind == NoticeKind::Refusal) {
      std::string what = notice->message == " " ? "A CLOSE OF 0 OR LESS" : notice->message;
      error = DayText(day) + ": " + what;
      if (notice->firstValue != " ")
        error += " (" + notice->firstLabel + TrimRight(notice->firstValue) + ", " + notice->secondLabel +
                 TrimRight(notice->secondValue) + ")";
      error += "; the daily update refuses such a day";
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
    window = PrepareNewWindow(EnteredDay(first.entry, header.entryMode, TradingDateText(first.date)));
    header.lastClose = window[WindowDays - 1].close;
    header.startSignal = SignalBuy;
    for (std::size_t i = 1; i < plan.earlier.size(); ++i)
      ApplyNewDay(window, header, plan.earlier[i].entry, TradingDateText(plan.earlier[i].date));
    ApplyNewDay(window, header, DayEntry{added.high, added.low, added.close, added.volume}, added.date);
  }
  for (const ImportDay& day : plan.days) ApplyNewDay(window, header, day.entry, TradingDateText(day.date));
}

std::string ImportSummary(const ImportPlan& plan, std::size_t refusedLines) {
  std::string text = CountText(DaysWritten(plan), "day") + " posted";
  if (DaysWritten(plan) > 0) {
    const CalendarDate& first = plan.earlier.empty() ? plan.days.front().date : plan.earlier.front().date;
    const CalendarDate& last = plan.days.empty() ? plan.earlier.back().date : plan.days.back().date;
    text += " (" + dos::RangeText(FullDateText(first), FullDateText(last));
    if (!plan.earlier.empty())
      text += "; " + (DaysWritten(plan) == 1 ? std::string() : std::to_string(plan.earlier.size()) + " of them ") +
              "before " + FullDateText(plan.newestStored) + ", the day the stock was added";
    text += ")";
  }
  text += ", " + CountText(static_cast<std::size_t>(plan.skipped), "day") +
          (plan.earlier.empty() ? " skipped (on or before " : " skipped (on ") + FullDateText(plan.newestStored) +
          "), " + CountText(refusedLines, "line") + " refused";
  return text;
}

}  // namespace stock
