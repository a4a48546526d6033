// The split module: the stock, the ratio, what the split does, the split,
// then the portfolio's holdings of the stock.
#include "stock/common/number_text.h"
#include "stock/common/stock_changes.h"
#include "stock/halver/halver_app.h"
#include "stock/screens/choice_box.h"

namespace stock {
namespace win = screen_windows;

namespace {

const std::vector<std::string> kHelp = {
    "You are in the stock split module.", "Select the stock that was split",   "with either the mouse or the",
    "arrow keys.  Once selected, you",    "will be given the option to",       "Accept, Retry, or Cancel, then",
    "asked for the ratio of the split.",  "",                                  "Pressing Esc returns to the Main Menu."};

// The portfolio's holdings of the stock, offered for the same split.
void OfferHoldings(OutsideProgram& app, const std::string& stockName, const SplitRatio& ratio) {
  std::vector<Holding> holdings;
  std::string error;
  if (app.services.dos.FileProbe(PortfolioFileName) != 1) return;  // no portfolio, nothing to offer
  if (!ReadPortfolio(holdings, error)) {
    ShowFault(app, " PORTFOLIO NOT CHANGED ", "The portfolio cannot be read, so its holdings were not split: " + error);
    return;
  }
  int count = HoldingsOf(holdings, stockName);
  if (count == 0) return;
  const std::string factor = RatioText(ratio);
  int answer = ChoiceBox(app, " PORTFOLIO ",
                         {"The portfolio holds " + std::to_string(count) + (count == 1 ? " purchase" : " purchases") +
                          " of " + stockName + ". Split " + (count == 1 ? "it " : "them ") + factor +
                          " too? The shares grow and the last price shrinks by the ratio; gross price, commission "
                          "and dividends stay as they are."},
                         {"Yes", "No"});
  if (answer != 1) return;
  SplitHoldings(holdings, stockName, ratio);
  if (!SavePortfolio(holdings, error, PortfolioFileName))
    ShowFault(app, " PORTFOLIO NOT CHANGED ", "The stock was split, but the portfolio could not be written: " + error);
}

// One stock from the ratio to the portfolio.
void SplitOne(OutsideProgram& app, const StockSlot& slot) {
  std::optional<SplitRatio> ratio = AskSplitRatio(app);
  if (!ratio) return;
  std::string error;
  StockHeader header;
  PriceWindow window;
  if (!app.ReadStock(slot, header, window, " SPLIT NOT MADE ")) return;
  const PriceRecord before = window[WindowDays - 1];
  if (!SplitWindow(window, header, *ratio, error)) {
    ShowFault(app, " SPLIT NOT MADE ", error);
    return;
  }
  const PriceRecord& after = window[WindowDays - 1];
  const std::string factor = ratio->oldShares == 1 ? std::to_string(ratio->newShares)
                                                     : std::to_string(ratio->newShares) + "/" +
                                                           std::to_string(ratio->oldShares);
  int answer = ChoiceBox(app, " SPLIT " + slot.name + " " + RatioText(*ratio) + " ",
                         {"Every price and both indexes of the 100 days are",
                          "divided by " + factor + ", every volume multiplied by " + factor + ".",
                          "",
                          "The last close" + SingleText(before.close) + " becomes" + SingleText(after.close) + ",",
                          "the last volume" + SingleText(before.volume) + " becomes" + SingleText(after.volume) + "."},
                         {"Split", "Cancel"});
  if (answer != 1) return;
  if (!ReplaceStockWindow(app.db, slot.headerRecord, header, window, error,
                          "the " + RatioText(*ratio) + " split of " + slot.name)) {
    ShowFault(app, " SPLIT NOT MADE ", error);
    return;
  }
  OfferHoldings(app, slot.name, *ratio);
  ChoiceBox(app, " SPLIT MADE ", {slot.name + " was split " + RatioText(*ratio) + "."}, {"OK"});
}

}  // namespace

void RunHalver(OutsideProgram& app) {
  int lastChosen = 0;
  while (std::optional<StockSlot> slot = ChooseStock(app, "Stock Split Module", kHelp, lastChosen)) SplitOne(app, *slot);
}

}  // namespace stock
