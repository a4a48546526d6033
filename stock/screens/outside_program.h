#pragma once
// The frame every outside program of the tracker runs in (the price import,
// the history editor, the splits, and the programs that follow them):
//
//   main.cpp      RunOutsideMain(name, routine) (outside_main.h): takes the
//                 hand-over block, enters the stock folder unless the block
//                 says it is already there, takes the data folder's lock
//                 (which the tracker hands over and gets back), opens the
//                 terminal, then calls RunOutsideProgram.
//   here          RunOutsideProgram: sets the window kit up as the tracker
//                 does, loads the stock list, runs the program's routine,
//                 closes the stock files and hands back to `tickex` with the
//                 block (the stock list as it is now, the trading date kept).
//   the program   a routine void(OutsideProgram&) that draws its screens with
//                 the palette of the block and changes the stock files only
//                 through the journalled changes of stock/common.
//
// Tests build an OutsideProgram over the test face and call the same
// RunOutsideProgram, or the routine alone.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stock/common/stock_files.h"
#include "stock/screens/stock_screen.h"

namespace stock {

struct OutsideProgram : StockScreen {
  OutsideProgram(StockServices s, StockHandover block, std::string programName)
      : StockScreen(s, std::move(block)), name(std::move(programName)) {}

  std::string name;  // the name the tracker starts it by
  StockDatabase db;  // the stock files of the working directory
  StockList stocks;  // as last loaded

  // Reloads the stock list from the files. False after a fault box when
  // they cannot be read.
  bool LoadStocks();
  // The header and the 100 days of the stock of `slot`. False after a fault
  // box titled `faultTitle` when they cannot be read.
  bool ReadStock(const StockSlot& slot, StockHeader& header, PriceWindow& window, std::string_view faultTitle);
};

using OutsideRoutine = std::function<void(OutsideProgram&)>;

enum class OutsideExit {
  HandedBack,      // tickex was started in this program's place (only seen by tests)
  TrackerMissing,  // tickex could not be started; the user was told, the screen cleared
};

// The kit set up as the tracker sets it, the stock list loaded, `routine`
// run (skipped when the stock files cannot be read), then the hand-back.
OutsideExit RunOutsideProgram(OutsideProgram& app, const OutsideRoutine& routine);

// The stock choice every outside program starts with: the module window
// titled `title` (columns 5 to 76, rows 3 to 23) with the help lines at
// column 27 from row 2 and `notes` at column 2 from row 16, the stock list
// opening at `lastChosen`, then Accept / Cancel / Retry. The stock list is
// loaded afresh each time. The accepted stock; nothing for Esc in the list
// or Cancel (the program then ends and hands back).
std::optional<StockSlot> ChooseStock(OutsideProgram& app, std::string_view title,
                                     const std::vector<std::string>& help, int& lastChosen,
                                     const std::vector<std::string>& notes = {});

// Closes every window and the stock files and starts `tickex` with the block:
// the stock list as the files hold it now, inDataDirectory set (the working
// directory is the stock folder), the trading date and palette as they came.
// False after a fault box (the screen then cleared white on black) when
// tickex cannot be started.
bool HandBackToTracker(OutsideProgram& app);

// The suite's fault box (kit::ShowFaultBox): the text wraps at whole words
// on as many lines as it needs.
void ShowFault(StockScreen& screen, std::string_view title, std::string_view text);

}  // namespace stock
