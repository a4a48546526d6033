// The trading date setting: month, day and year fields, the day checked
// against the month, then Accept / Cancel / Retry.
#include "kits/window_kit/dialogs.h"
#include "stock/common/date_checks.h"
#include "stock/common/number_text.h"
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
    std::string month(2, ' '), day(2, ' '), year(2, ' ');
    auto define = [&](int current) {
      kit.BeginControls(win::Module, 3, current);
      kit.DefineField(1, 22, 6, "MONTH:", text, 0, "0123456789", &month);
      kit.DefineField(2, 24, 8, "DAY:", text, 0, "0123456789", &day);
      kit.DefineField(3, 23, 10, "YEAR:", text, 0, "0123456789", &year);
    };
    define(1);
    bool complete = false;
    while (!complete) {
      const int field = kit::WaitForField(kit, 3);
      if (field == 0) {
        kit.CloseAllWindows();
        return;
      }
      // A part left blank (or a day of 0) is refused like any wrong part:
      // "5 /  /  " is no date. Every two-digit year is taken.
      const int m = static_cast<int>(ValueOfText(month));
      if (field == 1) {
        if (!MonthFits(month)) {
          kit.Beep();
          month = day = year = "  ";
          define(1);
          continue;
        }
        kit.FocusField(2);
      } else if (field == 2) {
        if (!DayFits(day, m)) {
          kit.Beep();
          day = year = "  ";
          define(2);
          continue;
        }
        kit.FocusField(3);
      } else {
        // Down and Up pass fields without completing them, so the month
        // and day are checked once more before the date is taken.
        if (!MonthFits(month) || !DayFits(day, m)) {
          kit.Beep();
          month = day = year = "  ";
          define(1);
          continue;
        }
        if (!PartTyped(year)) {
          kit.Beep();
          define(3);
          continue;
        }
        complete = true;
      }
    }
    kit.EndControls();
    int choice = ConfirmChoice(kit, win::Module, 15, 14, app.Colour(7, 1), app.Colour(7, 1));
    if (choice == ChoiceRetry) continue;
    kit.CloseAllWindows();
    if (choice == ChoiceAccept) (mode == 0 ? dateMode0 : dateMode1) = month + "/" + day + "/" + year;
    return;
  }
}

}  // namespace stock
