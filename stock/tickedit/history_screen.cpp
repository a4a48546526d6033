// The history editor's screens: the stock list, the list of the stock's
// days, and the form of one day.
#include <cstdio>

#include "kits/dos/date_time.h"
#include "kits/dos/dos_services.h"
#include "kits/text/typed_date.h"
#include "kits/window_kit/dialogs.h"
#include "stock/common/number_text.h"
#include "stock/common/stock_changes.h"
#include "stock/common/trading_dates.h"
#include "stock/screens/stock_dialogs.h"
#include "stock/tickedit/tickedit_app.h"
#include "stock/screens/stock_windows.h"

namespace stock {
namespace win = stock_windows;

namespace {

constexpr int kVisibleDays = 20;

// Why a day dated `date` cannot be stored: no prices are had of a day after
// the tracker's trading date (today's, when the hand-over gave none).
std::string AfterTradingDate(OutsideProgram& app, const CalendarDate& date) {
  const dos::DateTime now = app.services.dos.Now();
  const CalendarDate trading =
      ReadTradingDate(app.handover.tradingDate, now.year).value_or(CalendarDate{now.year, now.month, now.day});
  if (!(date > trading)) return "";
  char text[96];
  std::snprintf(text, sizeof text, "The day %02d/%02d/%04d is after the trading date %02d/%02d/%04d.", date.month,
                date.day, date.year, trading.month, trading.day, trading.year);
  return text;
}

const std::vector<std::string> kHelp = {"You are in the stock history editor.", "Select the stock whose days you",
                                        "wish to correct with either the",     "mouse or the arrow keys.  Once",
                                        "selected, you will be given the",     "option to Accept, Retry, or Cancel.",
                                        "",                                     "To return to the main menu press Esc"};

// The date field of the day form. The date as accepted, or nothing for Esc.
// Ten places, so that a year may be typed with four digits; what is taken
// is stored as the files keep dates, MM/DD/YY.
std::optional<std::string> AskDate(OutsideProgram& app, const PriceWindow& window, int day) {
  const std::string& stored = window[static_cast<size_t>(day)].date;
  kit::WindowKit& kit = app.kit();
  const std::uint8_t text = app.Colour(1, 7);
  constexpr std::size_t kFieldWidth = 10;
  std::string date = PadTo(stored, kFieldWidth);
  for (;;) {
    kit.BeginControls(win::Module, 1, 1);
    kit.DefineField(1, 20, 3, "The Days Date:", text, 0, "0123456789/ ", &date);
    if (kit::WaitForField(kit, 1) == 0) return std::nullopt;
    kit.EndControls();
    // The date as it was is always kept, even in a form the field would
    // not take now; a blank date stays blank (the filler days of a new
    // stock have none).
    if (TrimRight(date) == TrimRight(stored)) return PadTo(stored, DateWidth);
    if (TrimRight(date).empty()) return std::string(DateWidth, ' ');
    std::string fault;
    const std::optional<text::CalendarDate> typed = text::ReadTypedDate(date, fault);
    const int year = app.services.dos.Now().year;
    if (!typed) {
      if (fault.rfind("Type the date", 0) == 0)
        ShowPriceNotice(app, UpdateNotice{NoticeKind::Refusal, "DATE NOT VALID", "Type the date as", "MM/DD/YY",
                                          "Current Date Entry", TrimRight(date)});
      else
        kit::ShowFaultBox(kit, " DATE NOT VALID ", fault);
    } else if (const std::string kept = TradingDateText({typed->year, typed->month, typed->day});
               std::optional<UpdateNotice> refusal = DateOrderRefusal(window, day, kept, year)) {
      ShowPriceNotice(app, *refusal);
    } else if (const std::string late = AfterTradingDate(app, {typed->year, typed->month, typed->day}); !late.empty()) {
      kit::ShowFaultBox(kit, " DATE NOT VALID ", late);
    } else {
      return kept;
    }
    date = PadTo(stored, kFieldWidth);
  }
}

enum class DayOutcome { Saved, Unchanged };

DayOutcome EditDay(OutsideProgram& app, const StockSlot& slot, int day) {
  kit::WindowKit& kit = app.kit();
  std::string error;
  StockHeader header;
  PriceWindow window;
  if (!app.ReadStock(slot, header, window, " DAY NOT CHANGED ")) return DayOutcome::Unchanged;
  const PriceRecord stored = window[static_cast<size_t>(day)];
  const PriceTexts initial = TextsOfDay(stored);
  const std::uint8_t text = app.Colour(1, 7);
  PriceFormRules rules;
  if (day > 0) rules.previous = window[static_cast<size_t>(day - 1)];
  rules.leavable = true;
  rules.keepVolumeAfterWarning = true;
  rules.restart = initial;
  for (;;) {  // Retry comes back here with the stored values
    app.ClearAll();
    app.Open(win::Module, 9, 2, 72, 24, 9, app.Colour(12, 1),
             "Editing day " + std::to_string(day + 1) + " of " + slot.name);
    kit.PrintAt(win::Module, 8, 1, text, "Correct the day and press Enter in each field;");
    kit.PrintAt(win::Module, 8, 2, text, "Esc leaves the day as it was.");
    PriceTexts texts = initial;
    ShowPriceFields(app, win::Module, header.entryMode, UpdateFormLayout(), texts);
    std::optional<std::string> date = AskDate(app, window, day);
    if (!date) return DayOutcome::Unchanged;
    if (RunPriceForm(app, win::Module, header.entryMode, UpdateFormLayout(), texts, rules) == FormEnd::Left)
      return DayOutcome::Unchanged;
    int choice = ConfirmChoice(kit, win::Module, 20, 16, app.Colour(7, 4), app.Colour(7, 4));
    if (choice == ChoiceRetry) continue;
    if (choice == ChoiceCancel) return DayOutcome::Unchanged;
    ReviseDay(window, header, day, EditedDay(stored, initial, texts, *date, header.entryMode));
    // Named with the day's stored date too, so a correction undone after a
    // kill says which day it was without the list at hand.
    const std::string dated = TrimRight(stored.date);
    if (!ReplaceStockWindow(app.db, slot.headerRecord, header, window, error,
                            "the correction of day " + std::to_string(day + 1) +
                                (dated.empty() ? "" : " (" + dated + ")") + " of " + slot.name)) {
      ShowFault(app, " DAY NOT CHANGED ", error);
      return DayOutcome::Unchanged;
    }
    return DayOutcome::Saved;
  }
}

}  // namespace

void EditStockHistory(OutsideProgram& app, const StockSlot& slot) {
  kit::WindowKit& kit = app.kit();
  int current = WindowDays;  // the newest day first
  for (;;) {
    StockHeader header;
    PriceWindow window;
    if (!app.ReadStock(slot, header, window, " STOCK NOT SHOWN ")) return;
    std::vector<std::string> rows;
    for (int d = 0; d < WindowDays; ++d) rows.push_back(HistoryRow(d, window[static_cast<size_t>(d)]));
    app.ClearAll();
    app.Open(win::Module, 1, 1, 80, 25, 9, app.Colour(12, 1), "History of " + slot.name);
    kit.PrintAt(win::Module, 0, 0, app.Colour(14, 1), HistoryHeading());
    kit.PrintAt(win::Module, 1, 22, app.Colour(15, 1),
                "Enter or a click edits the day (100 is the newest).   Esc: back to the stocks");
    FreeMouse(app);
    kit.BeginControls(win::Module, 1, 1);
    kit.PickList(1, 0, 1, 76, kVisibleDays, current, WindowDays, rows, app.Colour(15, 1), app.Colour(0, 3),
                 app.Colour(14, 1), 0);
    const int chosen = kit::WaitForPick(kit, 1, WindowDays);
    if (chosen == 0) return;
    current = chosen;
    EditDay(app, slot, chosen - 1);
  }
}

void RunTickedit(OutsideProgram& app) {
  int lastChosen = 0;
  while (std::optional<StockSlot> slot = ChooseStock(app, "Stock History Editor", kHelp, lastChosen))
    EditStockHistory(app, *slot);
}

}  // namespace stock
