// What an edited day changes: the day itself, and the indexes and signals
// computed from it on.
#include <charconv>
#include <cstdio>

#include "stock/common/indicators.h"
#include "stock/common/number_text.h"
#include "stock/common/stock_changes.h"
#include "stock/common/trading_dates.h"
#include "stock/common/update_checks.h"
#include "stock/tickedit/tickedit_app.h"

namespace stock {

namespace {

// Turns a stored day into list rows and field texts, turns the typed texts back into a record, and
// puts that record into the stock's window of days. The texts from TextsOfDay are the baseline for
// EditedDay, which compares the typed ones with them to tell what was changed. DateOrderRefusal
// judges a date without changing anything. ReviseDay changes the window and header in memory, and
// its caller has to store both.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string RightAligned(const std::string& text, std::size_t width) {
  // Text as wide as the column or wider is returned whole, so a long number shifts the rest of the
  // row instead of losing digits.
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string VolumeText(float volume) {
  // The largest float prints as 39 digits, so 64 bytes hold any value with its sign and
  // terminator.
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(volume));
  return text;
}

}  // namespace

std::string HistoryHeading() {
  return "DAY DATE    " + RightAligned("HIGH", 9) + RightAligned("LOW", 9) + RightAligned("CLOSE", 9) +
         RightAligned("VOLUME", 11) + RightAligned("LONG IDX", 9) + RightAligned("SHORT IDX", 10) + " SIGNAL";
}

std::string HistoryRow(int day, const PriceRecord& r) {
  const std::string number = RightAligned(std::to_string(day + 1), 3);
  auto price = [](float value, std::size_t width) { return RightAligned(TrimRight(SingleText(value)), width); };
  return number + " " + PadTo(r.date, DateWidth) + price(r.high, 9) + price(r.low, 9) +
         price(r.close, 9) + RightAligned(VolumeText(r.volume), 11) + price(r.longIndex, 9) +
         price(r.shortIndex, 10) + " " + SignalWord(r.signal);
}

std::string PriceFieldText(float value) {
  char text[64];
  auto [end, rc] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  std::string shortest = rc == std::errc() ? std::string(text, end) : std::string();
  // One third as a float comes out as 0.33333334, which is 10 characters, so it is made again with
  // 7 significant digits to fit the field.
  if (shortest.empty() || shortest.size() > 9) shortest = TrimRight(SignificantText(static_cast<double>(value), 7));
  return Padded(shortest.substr(0, 9), 9);
}

std::string VolumeFieldText(float value) { return Padded(VolumeText(value), 10); }

PriceTexts TextsOfDay(const PriceRecord& day) {
  PriceTexts texts;
  texts.high = PriceFieldText(day.high);
  texts.low = PriceFieldText(day.low);
  texts.close = PriceFieldText(day.close);
  texts.volume = VolumeFieldText(day.volume);
  return texts;
}

PriceRecord EditedDay(const PriceRecord& stored, const PriceTexts& initial, const PriceTexts& typed,
                      const std::string& date, int entryMode) {
  auto value = [](const std::string& was, const std::string& now, float storedValue) {
    // The field text may hold fewer digits than the float, so reading unchanged text back could
    // alter the stored value.
    return now == was ? storedValue : EntryValue(now);
  };
  DayEntry entry{value(initial.high, typed.high, stored.high), value(initial.low, typed.low, stored.low),
                 value(initial.close, typed.close, stored.close), value(initial.volume, typed.volume, stored.volume)};
  PriceRecord edited = EnteredDay(entry, entryMode, date);
  // This matters most for day 0: ReviseDay computes from day 1, so day 0 keeps these values and
  // serves as the seed.
  edited.longIndex = stored.longIndex;
  edited.shortIndex = stored.shortIndex;
  edited.signal = stored.signal;
  return edited;
}

std::optional<UpdateNotice> DateOrderRefusal(const PriceWindow& window, int day, const std::string& date,
                                              int currentYear) {
  const std::optional<CalendarDate> typed = ReadTradingDate(date, currentYear);
  if (!typed) return std::nullopt;
  auto refusal = [&](int neighbour) {
    return UpdateNotice{NoticeKind::Refusal, "DATE OUT OF ORDER", "Day " + std::to_string(neighbour + 1) + " Is Dated",
                        TrimRight(window[static_cast<size_t>(neighbour)].date), "Current Date Entry", date};
  };
  // Only the nearest day with a readable date is compared. When day 40 is edited and day 39 has no
  // date, day 38 decides.
  for (int d = day - 1; d >= 0; --d) {
    std::optional<CalendarDate> before = ReadTradingDate(window[static_cast<size_t>(d)].date, currentYear);
    if (!before) continue;
    // An equal date is refused too, so two dated neighbours cannot share one.
    if (*typed <= *before) return refusal(d);
    break;
  }
  // For day 99 this loop does not run, so the newest day has no upper limit here.
  for (int d = day + 1; d < WindowDays; ++d) {
    std::optional<CalendarDate> after = ReadTradingDate(window[static_cast<size_t>(d)].date, currentYear);
    if (!after) continue;
    if (*typed >= *after) return refusal(d);
    break;
  }
  return std::nullopt;
}

void ReviseDay(PriceWindow& window, StockHeader& header, int day, const PriceRecord& edited) {
  window[static_cast<size_t>(day)] = edited;
  const int firstDay = day < 1 ? 1 : day;
  // The signal in force before the seed day; the computation then takes the
  // seed day's own signal, or the header's start signal when there is none.
  int state = 0;
  // For day 10 this reads days 0 to 8 and keeps the last signal found; day 9 is the seed day.
  for (int d = 0; d < firstDay - 1; ++d)
    if (window[static_cast<size_t>(d)].signal != SignalNone) state = window[static_cast<size_t>(d)].signal;
  ComputeIndexes(window, header, firstDay, WindowDays - 1, false, state);
  header.lastClose = window[WindowDays - 1].close;
}

}  // namespace stock
