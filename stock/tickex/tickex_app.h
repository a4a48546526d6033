#pragma once
// The stock tracker as a whole: its services, its program-wide state (the
// hand-over block with the trading date, the stock list, the open stock
// files) and the save buffers of its windows. Every screen routine takes it
// by reference.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "kits/window_kit/window_kit.h"
#include "stock/common/stock_files.h"
#include "stock/common/stock_handover.h"
#include "stock/screens/stock_screen.h"
#include "stock/screens/stock_services.h"

namespace gfx {
class GraphicsScreen;
}

namespace stock {

// The services, the hand-over block (colours, TradingDate) and the window
// save buffers come from StockScreen.
struct TickexApp : StockScreen {
  explicit TickexApp(StockServices s) : StockScreen(s) {}

  StockList stocks;  // reloaded from the files each time the main screen is built
  StockDatabase db;  // the stock files of the working directory
  gfx::GraphicsScreen* graphics = nullptr;  // where charts are shown; none, and they cannot be
};

// How the tracker ended.
enum class TickexExit {
  Quit,            // (Q)uit or Esc: the screen was cleared white on black
  StartedProgram,  // a sibling or outside program took over (only seen by tests)
  DataError,       // the stock files could not be read; the user was told
};

// Start-up (kit options, the trading date) and the main menu loop. Expects
// the working directory to be the data directory already.
TickexExit TrackerMenu(TickexApp& app);

// The main screen: loads the stock list, draws the title, the grid and the
// menu. False (after a message box) when the stock files cannot be read.
bool BuildMainScreen(TickexApp& app);

// Hands the stock list and trading date on and starts `name`. True when the
// other program took over; false, after a message box, when it could not be
// started (the caller goes back to the main menu).
bool StartStockProgram(TickexApp& app, const std::string& name);

// The modules of the main menu.
void SetTradingDate(TickexApp& app, std::string& dateMode0, std::string& dateMode1, int mode);
// True when "Import ASCII File" handed over to the outside importer.
bool DailyUpdate(TickexApp& app);
void AddStock(TickexApp& app);
void DeleteStock(TickexApp& app);
void RenameStock(TickexApp& app);
// The interactive recalculation of one stock's days 1 to 99.
void RecalculateIndexes(TickexApp& app);
struct IndexSettings {
  int status = 2;  // 1 accepted, 2 cancelled
  bool escaped = false;  // cancelled by Esc in a field, not by Cancel
  int longLength = 0;
  int shortLength = 0;
  int chordLength = 0;
};
// The lengths the box's three fields start with, and start with again on
// Retry and after a refused pair (blank unless a new stock is offered the
// defaults' lengths).
struct OfferedLengths {
  std::string longText = "   ", shortText = "   ", chordText = "   ";
};
IndexSettings IndexSettingDialog(TickexApp& app, int left, int top, const OfferedLengths& offered = {});
void ChangeIndicators(TickexApp& app);

}  // namespace stock
