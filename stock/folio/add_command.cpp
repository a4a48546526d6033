// Add: a purchase of one of the stocks the tracker lists, typed into the
// STOCK DATA window and inserted into folio.dat in name order.
#include <algorithm>

#include "kits/window_kit/dialogs.h"
#include "stock/common/date_checks.h"
#include "stock/common/number_text.h"
#include "stock/folio/folio_app.h"
#include "stock/folio/folio_windows.h"

namespace stock {
namespace {

namespace win = folio_windows;

constexpr std::uint8_t kDataAttr = 113;  // blue on grey
constexpr std::uint8_t kNameAttr = 116;  // red on grey
constexpr std::uint8_t kBarAttr = 23;    // white on blue

// The LISTED STOCKS pick list: the slot (from 1) of the chosen stock, or 0
// for Esc.
int PickListedStock(FolioApp& app) {
  kit::WindowKit& kit = app.kit();
  const StockHandover& h = app.handover;
  kit.OpenWindow(1, 4, 19, 19, 22, kDataAttr, "LISTED STOCKS", app.listedStocksSave, win::ListedStocks);
  int count = std::clamp<int>(h.count, 0, MaxStocks);
  std::vector<std::string> items;
  for (int slot = 1; slot <= count; ++slot) items.push_back("  " + h.names[static_cast<std::size_t>(slot)]);
  kit.BeginControls(win::ListedStocks, 1, 1);
  kit.PickList(1, 0, 0, 15, 14, 1, count, items, kDataAttr, kBarAttr, kDataAttr, 0);
  kit.LimitMouseToControls();
  return kit::WaitForPick(kit, 1, count);
}

}  // namespace

void AddHolding(FolioApp& app) {
  kit::WindowKit& kit = app.kit();
  int slot = PickListedStock(app);
  if (slot == 0) {
    kit.CloseWindow(win::ListedStocks, app.listedStocksSave);
    return;
  }
  const std::string name = app.handover.names[static_cast<std::size_t>(slot)];
  const FixedAmount lastClose = app.handover.lastCloses[static_cast<std::size_t>(slot)];

  kit.OpenWindow(1, 4, 35, 21, 22, kDataAttr, "STOCK DATA", app.stockDataSave, win::StockData);
  kit.PrintCentred(win::StockData, 2, kNameAttr, name);
  std::vector<FormField> fields = {
      // Ten places: a year may be typed with four digits (01/15/2027).
      {"DATE PURCHASED:", 6, 5, "1234567890/-", std::string(10, ' ')},
      {"SHARES PURCHASED:", 4, 8, "1234567890", std::string(8, ' ')},
      {"     GROSS PRICE:$", 4, 11, "1234567890.", std::string(8, ' ')},
      {"BROKER'S COMMISION:$", 2, 14, "1234567890.", std::string(8, ' ')},
  };
  bool completed = RunHoldingForm(app, win::StockData, kDataAttr, fields);
  bool accepted = completed && AcceptOrCancel(app);
  kit.CloseWindow(win::StockData, app.stockDataSave);
  kit.CloseWindow(win::ListedStocks, app.listedStocksSave);
  if (!accepted) return;

  NewHolding added;
  added.stockName = name;
  added.purchaseDate = PurchaseDateAsStored(fields[0].value);
  added.shares = ValueOfText(fields[1].value);
  added.grossPrice = ValueOfText(fields[2].value);
  added.commission = ValueOfText(fields[3].value);
  added.lastPrice = lastClose;
  std::string error;
  if (InsertHolding(app.holdings, added, error) < 0) kit::ShowFaultBox(app.kit(), "ADD", "The holding was not added:", error);
}

}  // namespace stock
