// Start-up and hand-back of the tracker's outside programs.
#include "stock/screens/outside_program.h"

#include "kits/dos/dos_services.h"
#include "kits/window_kit/dialogs.h"
#include "stock/screens/stock_dialogs.h"
#include "stock/screens/stock_windows.h"

namespace stock {

namespace win = stock_windows;

void ShowFault(StockScreen& screen, std::string_view title, std::string_view text) {
  kit::ShowFaultBox(screen.kit(), title, text);
}

// After a successful load the user is shown what the database recovered, if it reports anything.
// On failure the windows go first, so the fault box stands on a cleared screen, and `stocks`
// should not be relied on.
bool OutsideProgram::LoadStocks() {
  std::string error;
  if (db.LoadStockList(stocks, error)) {
    ShowRecoveryReport(*this, db.TakeRecoveryReport());
    return true;
  }
  kit().CloseAllWindows();
  kit().ClearScreen(0x17);
  ShowFault(*this, " STOCK FILES ", "The stock files cannot be read: " + error);
  return false;
}

// The header must be read first, because its firstRecord tells where the price window starts. When
// the window fails, `header` has already been overwritten.
bool OutsideProgram::ReadStock(const StockSlot& slot, StockHeader& header, PriceWindow& window,
                               std::string_view faultTitle) {
  std::string error;
  if (db.ReadHeader(slot.headerRecord, header, error) && db.ReadWindow(header.firstRecord, window, error)) return true;
  ShowFault(*this, faultTitle, "The stock's records cannot be read: " + error);
  return false;
}

// The order matters: the stock list is read again while the files are still open, then they are
// closed, then the block is filled and tickex started. The start does not come back in a real run
// when it succeeds, so nothing may be left for after it.
bool HandBackToTracker(OutsideProgram& app) {
  kit::WindowKit& kit = app.kit();
  kit.EndControls();
  kit.CloseAllWindows();
  std::string error;
  StockList now;
  // If the files cannot be read now, the block carries the list as last loaded.
  if (app.db.LoadStockList(now, error)) app.stocks = now;
  app.db.Close();
  app.handover.SetStocks(app.stocks);
  app.handover.inDataDirectory = 1;
  kit.ClearScreen(0x17);
  error = app.services.dos.StartProgram("tickex", SerializeHandover(app.handover));
  if (error.empty()) return true;
  ShowFault(app, " STOCK TRACKER ", "The stock tracker cannot be started: " + error);
  kit.ClearScreen(0x07);
  kit.Refresh();
  return false;
}

// Each round loads the list and draws the window anew, so a Retry also shows changes made to the
// files since. A failed load ends the choice as a cancel does.
std::optional<StockSlot> ChooseStock(OutsideProgram& app, std::string_view title,
                                     const std::vector<std::string>& help, int& lastChosen,
                                     const std::vector<std::string>& notes) {
  kit::WindowKit& kit = app.kit();
  for (;;) {
    if (!app.LoadStocks()) return std::nullopt;
    app.ClearAll();
    app.Open(win::Module, 5, 3, 76, 23, 179, 63, title);
    for (size_t i = 0; i < help.size(); ++i) kit.PrintAt(win::Module, 27, 2 + static_cast<int>(i), 0, help[i]);
    for (size_t i = 0; i < notes.size(); ++i)
      kit.PrintAt(win::Module, 2, 16 + static_cast<int>(i), 0, notes[i]);
    FreeMouse(app);
    StockPick pick = PickStock(kit, win::Module, app.stocks, lastChosen, 63, 63, 7);
    if (pick.cancelled) return std::nullopt;
    int choice = ConfirmChoice(kit, win::Module, 35, 14, app.Colour(7, 4), app.Colour(7, 4));
    if (choice == ChoiceCancel) return std::nullopt;
    // pick.item counts from 0 and belongs to the list loaded in this same round. Any answer other
    // than Accept or Cancel goes round again.
    if (choice == ChoiceAccept) return app.stocks.slots[static_cast<size_t>(pick.item)];
  }
}

// The hand-back runs even when the stock list could not be loaded and the routine was skipped, so
// the user still returns to the tracker.
OutsideExit RunOutsideProgram(OutsideProgram& app, const OutsideRoutine& routine) {
  StartStockKit(app.kit());
  app.kit().SetScreenLines(25);
  app.ClearAll();
  // What the lock finished came before what the stock files' journal undoes.
  ShowFolderRecoveryReport(app.kit(), app.folderRecoveryReport);
  if (app.LoadStocks()) routine(app);
  return HandBackToTracker(app) ? OutsideExit::HandedBack : OutsideExit::TrackerMissing;
}

}  // namespace stock
