// Price files as quotefeed imports them: any bytes are read without fault,
// every row read is a real day, and the import planned from them never
// takes a day after the trading date or outside the years the stock files'
// two-digit dates hold; the days posted read back from the files as the
// days planned, oldest first.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "kits/text/calendar_date.h"
#include "stock/common/stock_changes.h"
#include "stock/common/stock_files.h"
#include "stock/quotefeed/import_plan.h"

namespace {

bool Held(const stock::CalendarDate& date, const stock::CalendarDate& trading) {
  return text::TwoDigitYearHolds(date.year) && !(date > trading);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputCursor in(data, size);
  // Control bytes: the slash order, the stock's shape, the trading date
  // (any day 1960 to 2087, also beyond what the files hold), the clock's year.
  const std::uint8_t shape = in.Byte();
  const stock::DateForm order = shape % 3 == 0   ? stock::DateForm::Unknown
                                : shape % 3 == 1 ? stock::DateForm::MonthDaySlash
                                                 : stock::DateForm::DayMonthSlash;
  const int entryMode = (shape & 4) ? stock::EntryCloseOnly : stock::EntryFullPrice;
  const bool onlyAddedDay = (shape & 8) != 0;
  const stock::CalendarDate trading{1960 + in.Byte() % 128, 1 + in.Byte() % 12, 1 + in.Byte() % 28};
  const int currentYear = 1969 + in.Byte() % 100;

  stock::PriceFile file;
  std::string error;
  const std::string_view text = in.Rest();
  const bool read = stock::ReadPriceFile(text, currentYear, order, file, error);
  // Read in pieces (their size from the shape byte), as a file is read a
  // chunk at a time: the same outcome.
  {
    text::TextInMemory pieces(text, 1 + shape % 13);
    stock::PriceFile again;
    std::string againError;
    if (stock::ReadPriceFile(pieces, currentYear, order, again, againError) != read || againError != error ||
        again.rows.size() != file.rows.size() || again.refused.size() != file.refused.size() ||
        again.firstLines != file.firstLines || again.dateForm != file.dateForm || again.decimalMark != file.decimalMark)
      std::abort();
    for (std::size_t r = 0; r < file.rows.size(); ++r)
      if (again.rows[r].line != file.rows[r].line || !(again.rows[r].date == file.rows[r].date)) std::abort();
  }
  if (!read) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const stock::PriceRow& row : file.rows)
    if (!text::IsRealDate(row.date)) std::abort();

  // A stock whose newest day is 01/03/24, with a day before it unless it
  // holds only the day it was added.
  stock::StockHeader header;
  header.name = "FUZZ      ";
  header.entryMode = static_cast<std::int16_t>(entryMode);
  header.longLength = 12, header.shortLength = 5, header.chordLength = 3;
  header.startSignal = stock::SignalBuy;
  stock::PriceWindow window = stock::PrepareNewWindow(stock::EnteredDay({10.5f, 9.5f, 10, 100}, entryMode, "01/03/24"));
  if (!onlyAddedDay) {
    window[98].date = "01/02/24";
    window[98].close = 9.8f;
  }

  stock::ImportPlan plan;
  if (stock::PlanImport(file, header, window, trading, plan, error)) {
    // The plan's own guard: a file with a day the files cannot keep is no plan.
    for (const stock::PriceRow& row : file.rows)
      if (!Held(row.date, trading)) std::abort();
  }
  stock::RefuseDaysNotHeld(file, trading);
  for (const stock::PriceRow& row : file.rows)
    if (!Held(row.date, trading)) std::abort();
  if (!stock::PlanImport(file, header, window, trading, plan, error)) return 0;

  const stock::CalendarDate newest{2024, 1, 3};
  for (std::size_t i = 0; i < plan.days.size(); ++i) {
    const stock::CalendarDate& day = plan.days[i].date;
    if (!Held(day, trading) || !(day > newest)) std::abort();
    if (i > 0 && !(plan.days[i - 1].date < day)) std::abort();
  }
  for (std::size_t i = 0; i < plan.earlier.size(); ++i) {
    const stock::CalendarDate& day = plan.earlier[i].date;
    if (!onlyAddedDay || !Held(day, trading) || !(day < newest)) std::abort();
    if (i > 0 && !(plan.earlier[i - 1].date < day)) std::abort();
  }

  // Posted, the newest day reads back from its two-digit year as the
  // newest day planned.
  stock::ApplyImport(plan, window, header);
  if (!plan.days.empty()) {
    const auto back = stock::ReadTradingDate(window[stock::WindowDays - 1].date, currentYear);
    if (!back || !(*back == plan.days.back().date)) std::abort();
  }
  return 0;
}
