// Start-up and hand-back of the tracker's outside programs.
#include "stock/screens/outside_program.h"

#include "kits/window_kit/dialogs.h"

namespace stock {

void ShowFault(StockScreen& screen, std::string_view title, std::string_view text) {
  kit::ShowFaultBox(screen.kit(), title, text);
}

bool OutsideProgram::LoadStocks() {
  std::string error;
  if (db.LoadStockList(stocks, error)) return true;
  kit().CloseAllWindows();
  kit().ClearScreen(0x17);
  ShowFault(*this, " STOCK FILES ", "The stock files cannot be read: " + error);
  return false;
}

bool HandBackToTracker(OutsideProgram& app) {
  kit::WindowKit& kit = app.kit();
  kit.EndControls();
  kit.CloseAllWindows();
  std::string error;
  StockList now;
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

OutsideExit RunOutsideProgram(OutsideProgram& app, const OutsideRoutine& routine) {
  kit::WindowKit& kit = app.kit();
  kit.KitStart(5);
  kit.SetKitOption(2, 1);
  kit.SetKitOption(12, 254);
  kit.MouseReset();
  kit.MouseHide();
  kit.SetScreenLines(25);
  app.ClearAll();
  if (app.LoadStocks()) routine(app);
  return HandBackToTracker(app) ? OutsideExit::HandedBack : OutsideExit::TrackerMissing;
}

}  // namespace stock
