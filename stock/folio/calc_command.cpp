// Calc: every holding whose stock the tracker lists takes that stock's last
// close as its last price.
#include "kits/window_kit/dialogs.h"
#include "stock/folio/folio_app.h"

namespace stock {

void CalcLastPrices(FolioApp& app) {
  if (app.holdings.empty() || !app.portfolioReadable) return;
  const StockHandover& h = app.handover;
  int count = h.count < 0 ? 0 : h.count > MaxStocks ? MaxStocks : h.count;
  for (Holding& holding : app.holdings) {
    // With several stocks of one name the last one counts.
    for (int slot = 1; slot <= count; ++slot) {
      if (SameStockName(holding.stockName, h.names[static_cast<std::size_t>(slot)]))
        holding.lastPrice = h.lastCloses[static_cast<std::size_t>(slot)];
    }
  }
  std::string error;
  if (!SavePortfolio(app.holdings, error)) kit::ShowFaultBox(app.kit(), "CALC", "The last prices were not saved:", error);
}

}  // namespace stock
