// The trading date setting: month, day and year fields, the day checked
// against the month, then Accept / Cancel / Retry.
#include "kits/dos/date_text.h"
#include "kits/dos/date_time.h"
#include "kits/dos/dos_services.h"
#include "kits/text/typed_date.h"
#include "kits/window_kit/dialogs.h"
#include "stock/common/date_checks.h"
#include "stock/common/number_text.h"
#include "stock/common/trading_dates.h"
#include "stock/screens/stock_dialogs.h"
#include "stock/tickex/tickex_app.h"
#include "stock/tickex/tickex_windows.h"

namespace stock {
namespace win = tickex_windows;

void SetTradingDate(TickexApp& app, std::string& dateMode0, std::string& dateMode1, int mode) {
  kit::WindowKit& kit = app.kit();
  const std::uint8_t text = app.Colour(14, 1);
  for (;;) {  // a Retry comes back here with all fields blank
    app.ClearAll();
    app.Open(win::Module, 11, 3, 69, 23, 4, app.Colour(1, 3), "MARKETEER DATE SETTING");
    kit.PrintAt(win::Module, 3, 2, text, "This module will change the date that will be used");
    if (mode == 0) {
      kit.PrintAt(win::Module, 3, 3, text, "when posting new stock prices to the data file. Be");
      kit.PrintAt(win::Module, 3, 4, text, "certain that the date that is posted is correct.");
    } else {
      kit.PrintAt(win::Module, 3, 3, text, "when editing existing stock prices to the data file.");
      kit.PrintAt(win::Module, 3, 4, text, "Be certain that the date that is posted is correct.");
    }
    // The year takes two digits or four ("2 28 2027" is 02/28/27).
    std::string month(2, ' '), day(2, ' '), year(4, ' ');
    auto define = [&](int current) {
      kit.BeginControls(win::Module, 3, current);
      kit.DefineField(1, 22, 6, "MONTH:", text, 0, "0123456789", &month);
      kit.DefineField(2, 24, 8, "DAY:", text, 0, "0123456789", &day);
      kit.DefineField(3, 23, 10, "YEAR:", text, 0, "0123456789", &year);
    };
    // Why a part was refused, on the line under the fields ("" clears it).
    auto say = [&](const std::string& why) {
      if (!why.empty()) kit.Beep();
      std::string line = why.substr(0, 53);
      line.resize(53, ' ');
      kit.PrintAt(win::Module, 3, 12, text, line);
    };
    define(1);
    std::string taken;
    while (taken.empty()) {
      const int field = kit::WaitForField(kit, 3);
      if (field == 0) {
        kit.CloseAllWindows();
        return;
      }
      // A part left blank (or a day of 0) is refused like any wrong part:
      // "5 /  /  " is no date.
      const int m = static_cast<int>(ValueOfText(month));
      const int d = static_cast<int>(ValueOfText(day));
      auto monthFault = [&] { return PartTyped(month) ? text::DayFault(m, 1) : std::string("The month is missing."); };
      auto dayFault = [&] { return PartTyped(day) ? text::DayFault(m, d) : std::string("The day is missing."); };
      if (field == 1) {
        if (!MonthFits(month)) {
          say(monthFault());
          month = "  ", day = "  ", year = "    ";
          define(1);
          continue;
        }
        say("");
        kit.FocusField(2);
      } else if (field == 2) {
        if (!DayFits(day, m)) {
          say(dayFault());
          day = "  ";
          year = "    ";
          define(2);
          continue;
        }
        say("");
        kit.FocusField(3);
      } else {
        // Down and Up pass fields without completing them, so the month
        // and day are checked once more before the date is taken.
        if (!MonthFits(month) || !DayFits(day, m)) {
          say(!MonthFits(month) ? monthFault() : dayFault());
          month = "  ", day = "  ", year = "    ";
          define(1);
          continue;
        }
        std::string fault;
        const std::optional<int> full = text::ReadTypedYear(year, fault);
        if (!full) {
          say(fault);
          year = "    ";
          define(3);
          continue;
        }
        // February 29 waits for the year to be told.
        if (fault = text::DayFault(m, d, *full); !fault.empty()) {
          say(fault);
          day = "  ";
          year = "    ";
          define(2);
          continue;
        }
        const std::string date = month + "/" + day + "/" + text::TwoDigitYearText(*full);
        // Prices are posted for a day traded already: the posting date of
        // Change It is not after today (the trading date it replaces may be).
        if (mode == 1) {
          const dos::DateTime now = app.services.dos.Now();
          const CalendarDate today{now.year, now.month, now.day};
          if (CalendarDate{*full, m, d} > today) {
            say("After today (" + dos::DateAsTyped(TradingDateText(today)) + "): no prices to post yet.");
            month = "  ", day = "  ", year = "    ";
            define(1);
            continue;
          }
        }
        taken = date;
      }
    }
    kit.EndControls();
    int choice = ConfirmChoice(kit, win::Module, 15, 14, app.Colour(7, 1), app.Colour(7, 1));
    if (choice == ChoiceRetry) continue;
    kit.CloseAllWindows();
    if (choice == ChoiceAccept) (mode == 0 ? dateMode0 : dateMode1) = taken;
    return;
  }
}

}  // namespace stock
