#include "stock/stockstats/price_series.h"

#include <algorithm>
#include <cstdio>

#include "stock/common/number_text.h"
#include "stock/common/price_file_days.h"

namespace stockstats {

using namespace stock;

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
  if (!HasEntryColumns(file, entryMode, stockName, error)) return false;

  // One order through the whole file, rising or falling; no date twice.
  int direction = 0;
  if (!FileDatesInOrder(file, direction, error)) return false;
  for (const PriceRow& row : file.rows) {
    if (!RowFitsStockFiles(row, error)) return false;
    series.days.push_back({row.line, row.date, EntryOfRow(row, entryMode)});
  }
  if (direction < 0) std::reverse(series.days.begin(), series.days.end());

  // Each day against the one before, as the daily update checks a typed
  // day; the first, taking the adding's place, is checked against itself.
  if (series.days.empty()) return true;
  float previousHigh = series.days.front().entry.high;
  float previousClose = series.days.front().entry.close;
  for (const FileDay& day : series.days) {
    const DayEntry& e = day.entry;
    const std::optional<UpdateNotice> notice = CheckFileDay(entryMode, previousHigh, previousClose, e);
    // A change of more than 5% is a question the import asks, not a
    // refusal: a price history is full of them, and they are taken.
    if (notice && notice->kind == NoticeKind::Refusal) {
      error = DayRefusalText(day.line, day.date, *notice);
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
      error = "the stored days are not in date order: day " + std::to_string(d + 1) + " (" + FullDateText(*date) +
              ") comes after " + FullDateText(days.back().date);
      return false;
    }
    days.push_back({*date, record});
  }
  return true;
}

}  // namespace stockstats
