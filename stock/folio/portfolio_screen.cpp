// The portfolio screen: the table of holdings with their values, the total
// gain or loss, the hint line and the six-item menu bar, and the list mode
// that picks the holding for Del, +Div and Edit.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kits/window_kit/dialogs.h"
#include "stock/common/date_checks.h"
#include "stock/common/number_text.h"
#include "stock/folio/folio_app.h"
#include "stock/folio/folio_windows.h"
#include "stock/screens/stock_screen.h"

namespace stock {
namespace {

namespace win = folio_windows;

constexpr std::uint8_t kPortfolioAttr = 49;   // blue on cyan
constexpr std::uint8_t kLossAttr = 52;        // red on cyan
constexpr std::uint8_t kGainAttr = 63;        // bright white on cyan
constexpr std::uint8_t kRowsAttr = 60;        // red on cyan
constexpr std::uint8_t kBarAttr = 23;         // white on blue
constexpr std::uint8_t kHintAttr = 48;        // black on cyan
constexpr std::uint8_t kMenuAttr = 49;
constexpr std::uint8_t kMenuCurrentAttr = 31;  // bright white on blue
constexpr std::uint8_t kScreenAttr = 0x17;    // light grey on blue

constexpr const char* kHeading =
    "STOCK      DATE PUR. SHARES  BKR COM.   PRICE    DIV.   LAST  % INC/DEC";
constexpr const char* kListHint = "USE ARROW KEY OR MOUSE TO MOVE HIGHLITE BAR ABOVE.";
constexpr const char* kMenuHint = "USE ARROW KEY, MOUSE, OR FIRST LETTER TO SELECT.  ";

// Where the rows' pick list sits in the portfolio window.
constexpr int kListColumn = 3;
constexpr int kListRow = 1;
constexpr int kListWidth = 74;
constexpr int kListLines = 14;
constexpr int kListId = 1;

constexpr int kMenuRow = 18;
struct MenuItem {
  const char* caption;
  int column;
  char letter;
};
// The captions are framed by the character 0xFF, which shows as a blank.
constexpr MenuItem kMenu[6] = {
    {"\xFF" "Add" "\xFF", 1, 'A'},   {"\xFF" "Calc" "\xFF", 9, 'C'},
    {"\xFF" "Del" "\xFF", 18, 'D'},  {"\xFF" "+Div" "\xFF", 26, '+'},
    {"\xFF" "Edit" "\xFF", 35, 'E'}, {"\xFF" "Quit" "\xFF", 44, 'Q'},
};

std::string LeftAligned(std::string_view text, std::size_t width) { return PadTo(text, width); }

// A number right-aligned in its column with a blank before it: a negative
// number (or the stars of one that fits in no form) that would fill the
// column takes the form one character narrower, so it never touches the
// column before. A number that fits with its blank is shown as it is.
std::string SeparatedNumber(std::string_view text, std::size_t width) {
  std::string cell = FittedNumber(text, width);
  return cell.empty() || cell[0] == ' ' ? cell : " " + FittedNumber(text, width - 1);
}

void DrawMenuBar(FolioApp& app, int current) {
  kit::WindowKit& kit = app.kit();
  kit.BeginControls(win::Portfolio, 6, current);
  for (int i = 0; i < 6; ++i)
    kit.DefineButton(i + 1, kMenu[i].column, kMenuRow, 0, kMenuAttr, 0, kMenu[i].caption, kMenuCurrentAttr);
}

int PendingItem(PendingCommand command) {
  switch (command) {
    case PendingCommand::Delete: return 3;
    case PendingCommand::Dividend: return 4;
    case PendingCommand::Edit: return 5;
    case PendingCommand::None: break;
  }
  return 1;
}

// Whether the command of menu item `item` may run with `count` holdings.
bool PreconditionHolds(int item, std::size_t count) {
  if (item == 1) return count < static_cast<std::size_t>(MaxHoldings);
  if (item >= 2 && item <= 5) return count > 0;
  return item == 6;
}

// Runs the command of menu item 1 to 6. Returns false once the tracker runs.
bool RunMenuItem(FolioApp& app, int item) {
  switch (item) {
    case 1: AddHolding(app); return true;
    case 2: CalcLastPrices(app); return true;
    case 3: app.listMode = true; app.pending = PendingCommand::Delete; return true;
    case 4: app.listMode = true; app.pending = PendingCommand::Dividend; return true;
    case 5: app.listMode = true; app.pending = PendingCommand::Edit; return true;
    case 6: return !QuitToTracker(app);
    default: return true;
  }
}

// Waits on the menu bar for a command whose precondition holds and runs it.
bool MenuModePass(FolioApp& app) {
  kit::WindowKit& kit = app.kit();
  kit.BindNavigationKey(1, kit::keys::Left);
  kit.BindNavigationKey(2, kit::keys::Right);
  DrawMenuBar(app, 1);
  kit.LimitMouseToControls();
  for (;;) {
    kit::PollResult r = kit.PollEvent();
    int item = 0;
    if (r.flag != 0) {
      item = r.item;
    } else {
      int key = r.key;
      if (key == kit::keys::Up) {
        kit.FocusField(kit.CurrentControl() == 1 ? 6 : kit.CurrentControl() - 1);
        continue;
      }
      if (key == kit::keys::Down) {
        kit.FocusField(kit.CurrentControl() == 6 ? 1 : kit.CurrentControl() + 1);
        continue;
      }
      if (key > 'Z' && key < 0x100) key -= 32;
      for (int i = 0; i < 6; ++i)
        if (key == kMenu[i].letter) item = i + 1;
      // Esc goes back to where the user came from, the tracker, as Quit does.
      if (key == kit::keys::Esc) item = 6;
    }
    if (item < 1 || item > 6 || !PreconditionHolds(item, app.holdings.size())) continue;
    if (item == 1 && !app.portfolioReadable) {
      kit::ShowFaultBox(app.kit(), "FOLIO.DAT", "The portfolio cannot be changed", "until folio.dat is repaired.");
      return true;
    }
    kit.FocusField(item);
    kit.EndControls();
    kit.BindNavigationKey(1, 0);
    kit.BindNavigationKey(2, 0);
    return RunMenuItem(app, item);
  }
}

// Waits in the list for the holding the pending command works on.
bool ListModePass(FolioApp& app, const std::vector<std::string>& rows) {
  kit::WindowKit& kit = app.kit();
  kit.BeginControls(win::Portfolio, 1, 1);
  kit.PickList(kListId, kListColumn, kListRow, kListWidth, kListLines, 1, static_cast<int>(rows.size()), rows,
               kRowsAttr, kBarAttr, kRowsAttr, 0);
  kit.LimitMouseToControls();
  const int chosen = kit::WaitForPick(kit, kListId, static_cast<int>(app.holdings.size()));
  const PendingCommand command = app.pending;
  app.listMode = false;
  app.pending = PendingCommand::None;
  if (chosen == 0) return true;  // Esc
  const auto index = static_cast<std::size_t>(chosen - 1);
  switch (command) {
    case PendingCommand::Delete: DeleteHoldingAt(app, index); break;
    case PendingCommand::Dividend: EnterDividend(app, index); break;
    case PendingCommand::Edit: EditHolding(app, index); break;
    case PendingCommand::None: break;
  }
  return true;
}

}  // namespace

std::string RightAligned(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string FittedDate(std::string_view date, std::size_t width) {
  // Cut to its first characters, 12/31/1992 would read 12/31/19, another
  // date; without its century it is still the same one.
  if (date.size() > width && PurchaseDateFault(date).empty()) {
    const std::size_t year = date.find_last_of("/-") + 1;
    if (date.size() - year == 4)
      return RightAligned(std::string(date.substr(0, year)) + std::string(date.substr(year + 2)), width);
  }
  return RightAligned(date, width);
}

std::string HoldingRow(const Holding& h, const HoldingValuation& v) {
  std::string row = LeftAligned(h.stockName, 12);
  row += FittedDate(h.purchaseDate, 8);
  row += SeparatedNumber(SingleText(h.shares), 8);
  row += SeparatedNumber(ShowMoney(h.commission), 9);
  row += SeparatedNumber(ShowMoney(h.grossPrice), 9);
  row += SeparatedNumber(ShowMoney(h.dividends), 8);
  row += SeparatedNumber(ShowMoney(h.lastPrice, 3), 8);
  // A holding left out of the valuation has no percentage to show.
  row += v.counted ? SeparatedNumber(ShowMoney(v.percentage), 9) : std::string(9, ' ');
  return row;
}

std::vector<std::string> PortfolioRows(const std::vector<Holding>& holdings, PortfolioTotals& totals) {
  std::vector<std::string> rows;
  for (const Holding& h : holdings) {
    HoldingValuation v = ValueHolding(h);
    if (v.counted) {
      totals.totalValue += v.value;
      totals.totalCost += h.grossPrice;
    }
    rows.push_back(HoldingRow(h, v));
  }
  return rows;
}

std::string TotalsLine(const PortfolioTotals& totals, bool& loss) {
  loss = false;
  if (totals.totalValue.Units() <= 0) return {};
  FixedAmount percentage =
      FixedAmount::FromDouble((totals.totalValue.ToDouble() / totals.totalCost.ToDouble() - 1.0) * 100.0);
  FixedAmount gain = totals.totalValue - totals.totalCost;
  loss = gain.Units() < 0;
  // The cut towards minus infinity makes a loss of 12.345 show as 12.35.
  FixedAmount cut = FixedAmount::FromUnits(FloorUnits(gain, 2) * 100);
  if (cut.Units() < 0) cut = -cut;
  std::string amount = ShowMoney(cut);
  if (!amount.empty() && amount[0] == ' ') amount.erase(0, 1);
  // The totals window holds 21 characters: a long amount takes the form
  // that fits rather than running out of the window.
  const std::string prefix = loss ? "-$" : "$";
  const std::size_t room = 21 - prefix.size() - 10;
  if (amount.size() > room) amount = FittedNumber(amount, room);
  while (!amount.empty() && amount[0] == ' ') amount.erase(0, 1);
  return prefix + amount + SeparatedNumber(ShowMoney(percentage), 9) + "%";
}

void LoadPortfolio(FolioApp& app) {
  std::vector<Holding> read;
  std::string error;
  if (ReadPortfolio(read, error)) {
    app.holdings = std::move(read);
    app.portfolioReadable = true;
    app.readError.clear();
    app.shownReadError.clear();
    return;
  }
  app.holdings.clear();
  app.portfolioReadable = false;
  app.readError = error;
  if (app.shownReadError != error) {
    app.shownReadError = error;
    kit::ShowFaultBox(app.kit(), "FOLIO.DAT", error, "Only Quit is possible until it is repaired.");
  }
}

bool PortfolioPass(FolioApp& app) {
  kit::WindowKit& kit = app.kit();
  LoadPortfolio(app);
  PortfolioTotals totals;
  std::vector<std::string> rows = PortfolioRows(app.holdings, totals);
  // The list always has one line, blank for an empty portfolio.
  std::vector<std::string> shown = rows.empty() ? std::vector<std::string>{std::string()} : rows;

  kit.CloseAllWindows();
  kit.ClearScreen(kScreenAttr);
  kit.OpenWindow(1, 1, 80, 24, 4, kPortfolioAttr, "STOCK PORTFOLIO", app.portfolioSave, win::Portfolio);
  kit.PrintAt(win::Portfolio, 3, 0, kPortfolioAttr, kHeading);

  kit.OpenWindow(55, 19, 78, 23, 2, kPortfolioAttr, "TOTAL GAINS/LOSS", app.totalsSave, win::Totals);
  bool loss = false;
  std::string totalsLine = TotalsLine(totals, loss);
  if (!totalsLine.empty()) kit.PrintAt(win::Totals, 1, 1, loss ? kLossAttr : kGainAttr, totalsLine);

  // The rows are drawn as a list in both modes; only list mode lets it move.
  kit.BeginControls(win::Portfolio, 1, 1);
  kit.PickList(kListId, kListColumn, kListRow, kListWidth, kListLines, 1, static_cast<int>(shown.size()), shown,
               kRowsAttr, kBarAttr, kRowsAttr, 0);
  kit.EndControls();

  kit.PrintAt(win::Portfolio, 3, 17, kHintAttr, app.listMode ? kListHint : kMenuHint);
  if (app.listMode) {
    // The bar stays in view, its current item the command waiting for a pick.
    DrawMenuBar(app, PendingItem(app.pending));
    kit.EndControls();
  }
  kit.MouseShow();

  if (app.listMode) return ListModePass(app, shown);
  return MenuModePass(app);
}

FolioExit RunFolio(FolioApp& app) {
  app.kit().KitStart(5);
  app.kit().SetKitOption(2, 1);
  app.kit().SetKitOption(12, 254);
  app.kit().MouseReset();
  if (!app.folderRecoveryReport.empty()) {
    app.kit().ClearScreen(kScreenAttr);
    ShowFolderRecoveryReport(app.kit(), app.folderRecoveryReport);
  }
  while (PortfolioPass(app)) {
  }
  return FolioExit::StartedTracker;
}

}  // namespace stock
