// Edit: every field of one holding in the STOCK EDIT window, prefilled with
// what it holds now.
#include <algorithm>

#include "kits/window_kit/dialogs.h"
#include "stock/common/date_checks.h"
#include "stock/common/number_text.h"
#include "stock/folio/folio_app.h"
#include "stock/folio/folio_windows.h"

namespace stock {
namespace {

namespace win = folio_windows;

constexpr std::uint8_t kEditAttr = 113;  // blue on grey
constexpr std::uint8_t kNameAttr = 116;  // red on grey

// A value right-aligned in a field of 8. A longer text first gives up its
// sign blank and then widens its field, so accepting the window never cuts
// digits off a value the user did not touch.
std::string Prefilled(std::string_view text) {
  if (text.size() > 8 && text[0] == ' ') text.remove_prefix(1);
  return RightAligned(text, std::max<std::size_t>(8, text.size()));
}

// The date field keeps ten places whatever the stored date's length.
std::string WithRoomForYear(std::string text) {
  if (text.size() < 10) text.resize(10, ' ');
  return text;
}

}  // namespace

void EditHolding(FolioApp& app, std::size_t index) {
  if (index >= app.holdings.size() || !app.portfolioReadable) return;
  kit::WindowKit& kit = app.kit();
  Holding& h = app.holdings[index];
  kit.OpenWindow(1, 4, 35, 24, 22, kEditAttr, "STOCK EDIT", app.stockDataSave, win::StockData);
  kit.PrintCentred(win::StockData, 2, kNameAttr, h.stockName);
  std::vector<FormField> fields = {
      // Ten places: a year may be typed with four digits (01/15/2027).
      {"DATE PURCHASED:", 6, 5, "1234567890/-", WithRoomForYear(Prefilled(h.purchaseDate))},
      {"SHARES PURCHASED:", 4, 8, "1234567890", Prefilled(SingleText(h.shares))},
      {"     GROSS PRICE:$", 4, 11, "1234567890.", Prefilled(h.grossPrice.Text())},
      {"BROKER'S COMMISION:$", 2, 14, "1234567890.", Prefilled(h.commission.Text())},
      {"DIVIDEND:$", 7, 17, "1234567890.", Prefilled(h.dividends.Text())},
  };
  bool completed = RunHoldingForm(app, win::StockData, kEditAttr, fields);
  bool accepted = completed && AcceptOrCancel(app);
  kit.CloseWindow(win::StockData, app.stockDataSave);
  if (!accepted) return;

  h.purchaseDate = PurchaseDateAsStored(fields[0].value);
  h.shares = static_cast<float>(ValueOfText(fields[1].value));
  h.grossPrice = FixedAmount::FromDouble(ValueOfText(fields[2].value));
  h.commission = FixedAmount::FromDouble(ValueOfText(fields[3].value));
  h.dividends = FixedAmount::FromDouble(ValueOfText(fields[4].value));
  std::string error;
  if (!SavePortfolio(app.holdings, error)) kit::ShowFaultBox(app.kit(), "EDIT", "The change was not saved:", error);
}

}  // namespace stock
