// The stock pick list and the Accept / Cancel / Retry box.
#include "stock/screens/stock_dialogs.h"

#include "kits/window_kit/dialogs.h"
#include "stock/common/stock_checks.h"

namespace stock {
namespace keys = kit::keys;

int ConfirmChoice(kit::WindowKit& kit, kit::WindowNumber window, int column, int row, std::uint8_t buttonColour,
                  std::uint8_t letterColour) {
  // The bindings must stand before LetteredChoice, which does the waiting; made after it, they
  // would come too late for this choice.
  kit.BindNavigationKey(1, keys::Left);
  kit.BindNavigationKey(2, keys::Right);
  // Buttons in the order of ChoiceAccept, ChoiceCancel, ChoiceRetry; Esc cancels.
  const int choice = kit::LetteredChoice(kit, window,
                                         {{column, row, "Accept", buttonColour, letterColour},
                                          {column + 8, row, "Cancel", buttonColour, letterColour},
                                          {column + 16, row, "Retry", buttonColour, letterColour}},
                                         1, ChoiceCancel);
  // Wiped only once the choice is made: for column 10, row 5 the area runs to column 32, row 7.
  kit.ClearRegion(window, column, row, column + 22, row + 2);
  return choice;
}

// A pick from 1 to list.count is returned and also written back to `initialItem`; after Esc
// `initialItem` keeps its old value and `item` stays 0.
StockPick PickStock(kit::WindowKit& kit, kit::WindowNumber window, const StockList& list, int& initialItem,
                    std::uint8_t normal, std::uint8_t highlight, std::uint8_t frame) {
  std::vector<std::string> items = list.PickItems();
  StockPick pick;
  kit.BeginControls(window, 1, 1);
  kit.PickList(1, 2, 1, 15, 15, initialItem, list.count, items, normal, highlight, frame, 0);
  const int chosen = kit::WaitForPick(kit, 1, list.count);
  if (chosen == 0) {
    // This closes every window, not just `window`, so after a cancel the caller must open its
    // screen again before drawing on it.
    kit.CloseAllWindows();
    pick.cancelled = true;
    return pick;
  }
  pick.item = chosen;
  initialItem = chosen;
  return pick;
}

bool AskStockName(kit::WindowKit& kit, kit::WindowNumber window, int column, int row, std::uint8_t attr,
                  std::string& name) {
  kit.BeginControls(window, 1, 1);
  kit.DefineField(1, column, row, "New Stock Name:", attr, 0, "", &name);
  // The field is defined once and waited on again after each refusal. The check reads `name`, the
  // string the field was given, and an empty fault ends the loop.
  for (;;) {
    if (kit::WaitForField(kit, 1) == 0) return false;
    const std::string fault = StockNameFault(name);
    if (fault.empty()) break;
    kit::ShowFaultBox(kit, "STOCK NAME", fault, "Type the name again without it.");
  }
  kit.EndControls();
  return true;
}

}  // namespace stock
