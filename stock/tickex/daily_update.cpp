// The daily price update: the loading method, then for one stock after
// another the pick list, the posting date, the price form and the posting.
#include <algorithm>
#include <optional>

#include "kits/dos/date_text.h"
#include "kits/dos/dos_services.h"
#include "kits/window_kit/dialogs.h"
#include "stock/common/number_text.h"
#include "stock/common/price_file_days.h"
#include "stock/common/stock_changes.h"
#include "stock/screens/stock_dialogs.h"
#include "stock/screens/price_form.h"
#include "stock/tickex/tickex_app.h"
#include "stock/tickex/tickex_windows.h"

namespace stock {
namespace keys = kit::keys;
namespace win = tickex_windows;

namespace {

// 1 manual entry, 2 import, 0 Esc.
int ChooseLoadingMethod(TickexApp& app) {
  kit::WindowKit& kit = app.kit();
  app.Open(win::Box, 18, 8, 63, 16, 182, 241, "DATA LOADING METHOD");
  kit.PrintAt(win::Box, 1, 1, 63, "Select the method of loading stock updates.");
  kit.BindNavigationKey(1, keys::Left);
  kit.BindNavigationKey(2, keys::Right);
  FreeMouse(app);
  const int method =
      kit::LetteredChoice(kit, win::Box, {{5, 3, "Manual Entry", 23, 7}, {21, 3, "Import ASCII File", 23, 7}}, 1, 0);
  app.Close(win::Box);
  return method;
}

void OpenUpdateWindow(TickexApp& app) {
  kit::WindowKit& kit = app.kit();
  app.ClearAll();
  app.Open(win::Module, 5, 3, 76, 23, 179, 63, "Stock Update Module");
  static constexpr const char* kHelp[] = {"You are in the stock update module of", "this program!  Select the stock you",
                                          "wish to edit with either the mouse or", "the arrow keys.  Once selected, you",
                                          "will be given the option to Accept,", "Retry, or Cancel. "};
  for (int i = 0; i < 6; ++i) kit.PrintAt(win::Module, 27, 2 + i, 0, kHelp[i]);
  kit.PrintAt(win::Module, 27, 10, 0, "To return to the main menu press Esc");
}

// The date box: 1 keep, 2 change, 0 Esc.
int AskAboutDate(TickexApp& app) {
  kit::WindowKit& kit = app.kit();
  app.Open(win::Box, 25, 7, 55, 18, 181, app.Colour(4, 7));
  kit.PrintAt(win::Box, 4, 1, 0, "THE CURRENT DATE IS");
  kit.PrintAt(win::Box, 10, 3, app.Colour(0, 3), dos::DateAsTyped(app.tradingDate()));
  kit.BindNavigationKey(1, keys::Left);
  kit.BindNavigationKey(2, keys::Right);
  const std::uint8_t button = app.Colour(7, 4);
  // The box is still open on return, unlike the one in ChooseLoadingMethod; PostOneStock closes
  // all windows as soon as it has the answer.
  return kit::LetteredChoice(kit, win::Box, {{3, 6, "Keep It", button, button}, {17, 6, "Change It", button, button}},
                             1, 0);
}

// NextStock takes DailyUpdate back to its pick list; LeaveModule makes it return false.
enum class Posting { NextStock, LeaveModule };

// Steps from the date box to the posting for one picked stock.
Posting PostOneStock(TickexApp& app, const StockSlot& slot) {
  kit::WindowKit& kit = app.kit();
  std::string error;
  StockHeader header;
  PriceRecord newest;
  // The header has to be read first, since its firstRecord says where the stock's days lie. The
  // newest is the last of them: with 100 days from record 201 on, that is record 300.
  if (!app.db.ReadHeader(slot.headerRecord, header, error) ||
      !app.db.ReadPrice(header.firstRecord + WindowDays - 1, newest, error)) {
    kit::ShowFaultBox(app.kit(), "PROBLEM", "The stock's records cannot be read:", error);
    return Posting::LeaveModule;
  }
  // The day posted becomes day 99: one on or before the newest stored day
  // would put the 100 days out of date order, so the date is asked again.
  const int year = app.services.dos.Now().year;
  const std::optional<CalendarDate> newestDate = ReadTradingDate(newest.date, year);
  for (;;) {
    int answer = AskAboutDate(app);
    kit.CloseAllWindows();
    kit.ClearScreen(0x17);
    if (answer == 0) return Posting::LeaveModule;
    if (answer == 2) {
      // When typed comes back empty the trading date stays as it was, and the check below is made
      // on that date. The first string is needed for the call but is not read afterwards.
      std::string unused, typed;
      SetTradingDate(app, unused, typed, 1);
      if (!typed.empty()) app.tradingDate() = typed;
    }
    const std::optional<CalendarDate> posting = ReadTradingDate(app.tradingDate(), year);
    // An equal date is refused too: after a newest day of 04/01/93 the first date let through is
    // 04/02/93. When either date cannot be read there is no order to check, and the posting goes
    // on.
    if (!newestDate || !posting || *posting > *newestDate) break;
    kit::ShowFaultBox(kit, "DAY NOT POSTED",
                      "The posting date " + FullDateText(*posting) + " is not after " + FullDateText(*newestDate) +
                          ", the newest day stored for " + TrimRight(header.name) +
                          ": the 100 days are kept in date order. Nothing was written.",
                      "Choose Change It for a later day, or Esc to leave.");
  }
  // Taken once, after the check has let it through, so that the date shown on the form and the
  // date handed to PostDay are the same, however often Retry is chosen.
  const std::string postingDate = app.tradingDate();
  const std::uint8_t text = app.Colour(1, 7);
  PriceTexts texts;
  for (;;) {  // Retry comes back here with blank texts
    app.ClearAll();
    app.Open(win::Module, 9, 2, 72, 24, 9, app.Colour(12, 1), "Posting " + TrimRight(header.name) + " stock");
    kit.PrintAt(win::Module, 8, 2, text, "This module allows you to add daily individual stock");
    kit.PrintAt(win::Module, 8, 3, text, "entries that are already in the database. ");
    // Shown as typed ("4/1/93"); the day is stored with the files' blanks ("4 /1 /93").
    std::string shownDate = dos::DateAsTyped(postingDate);
    // Two leading blanks give 2 and are cut off. For a text of blanks alone the search gives npos,
    // which min brings down to the text's length, so nothing is left.
    shownDate.erase(0, std::min(shownDate.size(), shownDate.find_first_not_of(' ')));
    kit.PrintAt(win::Module, 21, 5, text, "Posting Date: " + shownDate);
    texts.Clear();
    // Leaving the form ends the whole update, while Cancel in the confirmation below drops this
    // one stock and goes back to the list.
    if (RunPriceForm(app, win::Module, header.entryMode, UpdateFormLayout(), texts, newest) == FormEnd::Left)
      return Posting::LeaveModule;
    int choice = ConfirmChoice(kit, win::Module, 20, 16, app.Colour(7, 4), app.Colour(7, 4));
    if (choice == ChoiceRetry) continue;
    if (choice == ChoiceCancel) {
      kit.ClearScreen(0x17);
      return Posting::NextStock;
    }
    kit.CloseAllWindows();
    // Reached when the answer was neither Retry nor Cancel. The prices go to the database here for
    // the first time, so each way out above leaves the day unposted.
    if (!PostDay(app.db, slot.headerRecord, texts.Values(), postingDate, error)) {
      kit::ShowFaultBox(app.kit(), "PROBLEM", "The day could not be posted:", error);
      return Posting::LeaveModule;
    }
    return Posting::NextStock;
  }
}

}  // namespace

// Returns false on each path but the import, where the result is that of starting quotefeed. In
// manual entry the loop runs until a pick is cancelled, its confirmation is cancelled, or
// PostOneStock asks to leave.
bool DailyUpdate(TickexApp& app) {
  kit::WindowKit& kit = app.kit();
  const int method = ChooseLoadingMethod(app);
  if (method == 0) {
    kit.CloseAllWindows();
    kit.ClearScreen(0x17);
    return false;
  }
  if (method == 2) {
    // The database is closed before quotefeed is started, so the tracker does not keep it open
    // while the other program is brought up.
    app.db.Close();
    kit.CloseAllWindows();
    kit.ClearScreen(0x17);
    return StartStockProgram(app, "quotefeed");
  }
  // Declared outside the loop, so it is not set back to 0 between stocks or after a Retry.
  int lastChosen = 0;
  for (;;) {
    OpenUpdateWindow(app);
    FreeMouse(app);
    StockPick pick = PickStock(kit, win::Module, app.stocks, lastChosen, 63, 63, 7);
    if (pick.cancelled) return false;
    int choice = ConfirmChoice(kit, win::Module, 35, 14, app.Colour(7, 4), app.Colour(7, 4));
    // Cancel at this point leaves the module, while Retry draws the window again and shows the
    // list once more.
    if (choice == ChoiceCancel) return false;
    if (choice == ChoiceRetry) continue;
    kit.CloseAllWindows();
    StockSlot slot = app.stocks.slots[static_cast<size_t>(pick.item)];
    if (PostOneStock(app, slot) == Posting::LeaveModule) return false;
  }
}

}  // namespace stock
