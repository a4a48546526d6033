#include "stock/stockstats/price_series.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "stock/common/number_text.h"
#include "stock/common/update_checks.h"

namespace stockstats {

using namespace stock;

namespace {

// The day's values as the stock's entry mode keeps them.
DayEntry EntryOf(const PriceRow& row, int entryMode) {
  DayEntry entry;
  entry.close = static_cast<float>(row.close);
  entry.high = row.high ? static_cast<float>(*row.high) : entry.close;
  entry.low = row.low ? static_cast<float>(*row.low) : entry.close;
  entry.volume = static_cast<float>(row.volume);
  const PriceRecord kept = EnteredDay(entry, entryMode, "");
  return DayEntry{kept.high, kept.low, kept.close, kept.volume};
}

std::string DayText(const FileDay& day) {
  return "line " + std::to_string(day.line) + " (" + FullDate(day.date) + ")";
}

}  // namespace

std::string FullDate(const CalendarDate& date) {
  char text[24];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.month % 100, date.day % 100, date.year % 10000);
  return text;
}

std::string IsoDate(const CalendarDate& date) {
  char text[24];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year % 10000, date.month % 100, date.day % 100);
  return text;
}

long DayNumber(const CalendarDate& date) {
  // Days from the civil calendar's 0000-03-01, then moved to 1970-01-01.
  const long y = date.year - (date.month <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yearOfEra = y - era * 400;
  const long dayOfYear = (153L * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

int EntryModeFor(const PriceFile& file) {
  if (file.Has(PriceColumn::High) && file.Has(PriceColumn::Low)) return EntryFullPrice;
  return file.Has(PriceColumn::Volume) ? EntryVolumeClose : EntryCloseOnly;
}

bool TakeFileDays(const PriceFile& file, int entryMode, const std::string& stockName, FileSeries& series,
                  std::string& error) {
  series = FileSeries{};
  series.entryMode = entryMode;
  series.refused = file.refused;
  if (entryMode == EntryFullPrice) {
    for (PriceColumn needed : {PriceColumn::High, PriceColumn::Low}) {
      if (!file.Has(needed)) {
        error = stockName + " is entered with high, low, close and volume, but the file has no " +
                ColumnName(needed) + " column";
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
      error = "the date " + FullDate(row.date) + " stands on lines " + std::to_string(before.line) + " and " +
              std::to_string(row.line);
      return false;
    }
    const int step = row.date > before.date ? 1 : -1;
    if (direction == 0) direction = step;
    if (step != direction) {
      error = "the dates are not in order: line " + std::to_string(row.line) + " (" + FullDate(row.date) +
              ") comes after line " + std::to_string(before.line) + " (" + FullDate(before.date) + ")";
      return false;
    }
  }
  for (const PriceRow& row : file.rows) {
    // A value past the largest single would become infinite in the stock
    // files' form (and its conversion is undefined): refused, not stored.
    const std::pair<const char*, double> values[] = {
        {"close", row.close}, {"high", row.high.value_or(0)}, {"low", row.low.value_or(0)}, {"volume", row.volume}};
    for (const auto& [what, value] : values)
      if (std::fabs(value) > static_cast<double>(FLT_MAX)) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.4g", value);
        error = "line " + std::to_string(row.line) + " (" + FullDate(row.date) + "): the " + what + " " + shown +
                " is larger than the stock files can hold";
        return false;
      }
    series.days.push_back({row.line, row.date, EntryOf(row, entryMode)});
  }
  if (direction < 0) std::reverse(series.days.begin(), series.days.end());

  // Each day against the one before, as the daily update checks a typed
  // day; the first, taking the adding's place, is checked against itself.
  if (series.days.empty()) return true;
  float previousHigh = series.days.front().entry.high;
  float previousClose = series.days.front().entry.close;
  for (const FileDay& day : series.days) {
    const DayEntry& e = day.entry;
    std::optional<UpdateNotice> notice;
    if (entryMode == EntryFullPrice) {
      notice = CheckHigh(previousHigh, e.high);
      if (!notice) notice = CheckLow(e.high, e.low);
    }
    if (!notice || notice->kind == NoticeKind::Warning) {
      std::optional<UpdateNotice> closeNotice = CheckClose(entryMode, e.high, e.low, e.close, previousClose);
      if (closeNotice && (!notice || closeNotice->kind == NoticeKind::Refusal)) notice = closeNotice;
    }
    // A change of more than 5% is a question the import asks, not a
    // refusal: a price history is full of them, and they are taken.
    if (notice && notice->kind == NoticeKind::Refusal) {
      const std::string what = notice->message == " " ? "A CLOSE OF 0 OR LESS" : notice->message;
      error = DayText(day) + ": " + what;
      if (notice->firstValue != " ")
        error += " (" + notice->firstLabel + TrimRight(notice->firstValue) + ", " + notice->secondLabel +
                 TrimRight(notice->secondValue) + ")";
      error += "; the daily update refuses such a day";
      return false;
    }
    previousHigh = e.high;
    previousClose = e.close;
  }
  return true;
}

bool TakeStoredDays(const PriceWindow& window, std::vector<StoredDay>& days, std::string& error) {
  days.clear();
  for (int d = 0; d < WindowDays; ++d) {
    const PriceRecord& record = window[static_cast<std::size_t>(d)];
    if (TrimRight(record.date).empty() && days.empty()) continue;  // a filler day before the adding
    const std::optional<CalendarDate> date = ReadTradingDate(record.date, 2000);
    if (!date) {
      error = "day " + std::to_string(d + 1) + " of the 100 stored has the date \"" + TrimRight(record.date) +
              "\", which is no date";
      return false;
    }
    if (!days.empty() && !(*date > days.back().date)) {
      error = "the stored days are not in date order: day " + std::to_string(d + 1) + " (" + FullDate(*date) +
              ") comes after " + FullDate(days.back().date);
      return false;
    }
    days.push_back({*date, record});
  }
  return true;
}

}  // namespace stockstats
