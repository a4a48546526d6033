// The split module: the stock, the ratio, what the split does, the split,
// then the portfolio's holdings of the stock.
#include <optional>

#include "kits/dos/dos_services.h"
#include "stock/common/number_text.h"
#include "stock/common/stock_changes.h"
#include "stock/halver/halver_app.h"
#include "stock/screens/choice_box.h"
#include "stock/screens/stock_windows.h"

namespace stock {
namespace win = stock_windows;

namespace {

const std::vector<std::string> kHelp = {
    "You are in the stock split module.", "Select the stock that was split",   "with either the mouse or the",
    "arrow keys.  Once selected, you",    "will be given the option to",       "Accept, Retry, or Cancel, then",
    "asked for the ratio of the split.",  "Split before posting the first day", "at the new prices.",
    "",                                   "Pressing Esc returns to the Main Menu."};

// "01/15/92: 40 shares" for each purchase of the stock (with "to 80" after a
// split), the first few of them.
std::string PurchasesText(const std::vector<Holding>& holdings, const std::string& stockName,
                          const std::optional<SplitRatio>& ratio) {
  constexpr int kNamed = 4;
  std::string text;
  int count = 0;
  for (const Holding& h : holdings) {
    if (!SameStockName(h.stockName, stockName)) continue;
    if (++count > kNamed) continue;
    text += (count > 1 ? ", " : "") + TrimRight(h.purchaseDate) + ":" + SingleText(h.shares);
    if (ratio) {
      std::vector<Holding> one{h};
      SplitHoldings(one, stockName, *ratio);
      text += " to" + SingleText(one[0].shares);
    }
    text += " shares";
  }
  if (count > kNamed) text += " and " + std::to_string(count - kNamed) + " more";
  return text;
}

// The portfolio's holdings of the stock, and whether the user wants them
// split too.
struct HoldingsAnswer {
  std::vector<Holding> holdings;  // the portfolio as read
  int count = 0;                  // purchases of the stock
  bool split = false;
  bool cancelled = false;  // Cancel or Esc: nothing is split
};

// The holdings offered for the same split, asked before anything is
// written. No portfolio, none of the stock, or an unreadable file (said):
// nothing to split.
HoldingsAnswer AskHoldings(OutsideProgram& app, const std::string& stockName, const SplitRatio& ratio) {
  HoldingsAnswer answer;
  std::string error;
  if (app.services.dos.FileProbe(PortfolioFileName) != 1) return answer;  // no portfolio, nothing to offer
  if (!ReadPortfolio(answer.holdings, error)) {
    ShowFault(app, " PORTFOLIO NOT CHANGED ",
              "The portfolio cannot be read, so its holdings will not be split: " + error);
    return answer;
  }
  answer.count = HoldingsOf(answer.holdings, stockName);
  if (answer.count == 0) return answer;
  const bool one = answer.count == 1;
  // Esc is Cancel, not No: leaving the question must not split the stock
  // alone.
  const int chosen = ChoiceBox(app, " PORTFOLIO ",
                           {"The portfolio holds " + std::to_string(answer.count) + (one ? " purchase" : " purchases") +
                            " of " + stockName + " (bought " + PurchasesText(answer.holdings, stockName, std::nullopt) +
                            "). Split " + (one ? "it " : "them ") + RatioText(ratio) +
                            " too? The shares grow and the last price shrinks by the ratio; gross price, "
                            "commission and dividends stay as they are."},
                           {"Yes", "No", "Cancel"});
  answer.split = chosen == 1;
  answer.cancelled = chosen == 3;
  return answer;
}

// One stock from the ratio to the portfolio. The portfolio is written inside
// the stock files' change, so a portfolio that cannot be written leaves the
// stock unsplit too, and an undo puts both back.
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
  const HoldingsAnswer held = AskHoldings(app, slot.name, *ratio);
  if (held.cancelled) return;
  std::vector<Holding> split = held.holdings;
  if (held.split) SplitHoldings(split, slot.name, *ratio);
  if (!WriteSplit(app.db, slot.headerRecord, header, window, *ratio, held.split ? &split : nullptr, error)) {
    ShowFault(app, " SPLIT NOT MADE ", "Nothing was split: " + error);
    return;
  }
  std::vector<std::string> made = {slot.name + " was split " + RatioText(*ratio) + ".",
                                   "Its last close" + SingleText(before.close) + " is now" + SingleText(after.close) +
                                       "."};
  if (held.split)
    made.push_back((held.count == 1 ? std::string("Its purchase in the portfolio was split too: ")
                                    : "Its " + std::to_string(held.count) + " purchases in the portfolio were split too: ") +
                   PurchasesText(held.holdings, slot.name, *ratio) + ".");
  else if (held.count > 0)
    made.push_back("Its purchases in the portfolio were left as they were.");
  ChoiceBox(app, " SPLIT MADE ", made, {"OK"});
}

}  // namespace

void RunHalver(OutsideProgram& app) {
  int lastChosen = 0;
  while (std::optional<StockSlot> slot = ChooseStock(app, "Stock Split Module", kHelp, lastChosen)) SplitOne(app, *slot);
}

}  // namespace stock
