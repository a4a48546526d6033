#pragma once
// The portfolio manager as a whole: its services, the hand-over block it
// was started with (the tracker's stock names and last closes), the holdings
// of folio.dat as last read, the mode of the portfolio screen and the save
// buffers of its windows.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kits/window_kit/window_kit.h"
#include "stock/common/number_text.h"
#include "stock/common/portfolio.h"
#include "stock/common/stock_handover.h"
#include "kits/window_kit/window_number.h"
#include "stock/screens/stock_services.h"

namespace stock {

// What the list mode is for: the command that runs on the picked holding.
enum class PendingCommand { None, Delete, Dividend, Edit };

struct FolioApp {
  FolioApp(StockServices s, StockHandover block = {}) : services(s), handover(std::move(block)) {}

  StockServices services;
  StockHandover handover;
  // What taking the folder's lock finished at start-up (see StockScreen).
  std::string folderRecoveryReport;

  // folio.dat as read before the last redraw. When it could not be read,
  // `portfolioReadable` is false, `holdings` is empty and no command may
  // write the file (it would lose what the file holds).
  std::vector<Holding> holdings;
  bool portfolioReadable = true;
  std::string readError;
  std::string shownReadError;  // the read error the user has already been told about

  bool listMode = false;
  PendingCommand pending = PendingCommand::None;

  kit::SaveBuffer portfolioSave;
  kit::SaveBuffer totalsSave;
  kit::SaveBuffer listedStocksSave;
  kit::SaveBuffer stockDataSave;
  kit::SaveBuffer choiceBoxSave;
  kit::SaveBuffer dividendSave;

  kit::WindowKit& kit() { return services.kit; }
};

// How the portfolio manager ended.
enum class FolioExit {
  StartedTracker,  // Quit started tickex (only seen by tests: a real start never returns)
};

// Clears the screen and runs the portfolio screen until Quit starts the
// tracker.
FolioExit RunFolio(FolioApp& app);

// One build of the portfolio screen and one command (or one pick in list
// mode). Returns false once Quit has started the tracker.
bool PortfolioPass(FolioApp& app);

// Reads folio.dat into app.holdings; on failure keeps the holdings empty,
// marks the portfolio unwritable and tells the user once per distinct fault.
void LoadPortfolio(FolioApp& app);

// --- the commands -------------------------------------------------------------
void AddHolding(FolioApp& app);
void CalcLastPrices(FolioApp& app);
void DeleteHoldingAt(FolioApp& app, std::size_t index);
void EnterDividend(FolioApp& app, std::size_t index);
void EditHolding(FolioApp& app, std::size_t index);
// Starts tickex with the hand-over block; returns false (after telling the
// user) when the tracker cannot be started.
bool QuitToTracker(FolioApp& app);

// The Accept / Cancel box of Add and Edit: true for Accept. Esc counts as
// Cancel; the letters A and C choose at once.
bool AcceptOrCancel(FolioApp& app);

// One input field of the STOCK DATA / STOCK EDIT / DIVIDEND ENTRY windows.
struct FormField {
  std::string label;
  int column = 0;
  int row = 0;
  std::string allowed;
  std::string value;  // its length is the field's width
};

// Runs the fields in `window`: Enter and Down go to the next field, Up to the
// previous one; Enter on the last field completes the form (true). Esc gives
// false.
bool RunForm(FolioApp& app, kit::WindowNumber window, std::uint8_t attr, std::vector<FormField>& fields);
// RunForm for a holding's window, whose first field is the purchase date: a
// completed form whose date is not a whole date is refused with a box saying
// why, and the form is run again with what was typed.
bool RunHoldingForm(FolioApp& app, kit::WindowNumber window, std::uint8_t attr, std::vector<FormField>& fields);

// `text` without its leading and trailing blanks.
std::string TrimBlanks(std::string_view text);

// --- what the screen shows, kept apart from drawing ----------------------------

struct PortfolioTotals {
  FixedAmount totalValue;
  FixedAmount totalCost;
};

// The 71-character table row of a holding.
std::string HoldingRow(const Holding& holding, const HoldingValuation& valuation);

// The rows of all holdings, adding each counted holding into `totals`.
std::vector<std::string> PortfolioRows(const std::vector<Holding>& holdings, PortfolioTotals& totals);

// The line of the "TOTAL GAINS/LOSS" window and whether it shows a loss;
// empty when the total value is not above 0.
std::string TotalsLine(const PortfolioTotals& totals, bool& loss);

// A text right-aligned (or cut to its first characters) in `width`.
std::string RightAligned(std::string_view text, std::size_t width);

// A purchase date right-aligned in `width`; one with a four-digit year that
// does not fit is shown with two.
std::string FittedDate(std::string_view date, std::size_t width);

}  // namespace stock
