// The stock pick list and the Accept / Cancel / Retry box.
#include "stock/screens/stock_dialogs.h"

#include "kits/window_kit/dialogs.h"

namespace stock {
namespace keys = kit::keys;

int ConfirmChoice(kit::WindowKit& kit, kit::WindowNumber window, int column, int row, std::uint8_t buttonColour,
                  std::uint8_t letterColour) {
  kit.BindNavigationKey(1, keys::Left);
  kit.BindNavigationKey(2, keys::Right);
  // Buttons in the order of ChoiceAccept, ChoiceCancel, ChoiceRetry; Esc cancels.
  const int choice = kit::LetteredChoice(kit, window,
                                         {{column, row, "Accept", buttonColour, letterColour},
                                          {column + 8, row, "Cancel", buttonColour, letterColour},
                                          {column + 16, row, "Retry", buttonColour, letterColour}},
                                         1, ChoiceCancel);
  kit.ClearRegion(window, column, row, column + 22, row + 2);
  return choice;
}

StockPick PickStock(kit::WindowKit& kit, kit::WindowNumber window, const StockList& list, int& initialItem,
                    std::uint8_t normal, std::uint8_t highlight, std::uint8_t frame) {
  std::vector<std::string> items = list.PickItems();
  StockPick pick;
  kit.BeginControls(window, 1, 1);
  kit.PickList(1, 2, 1, 15, 15, initialItem, list.count, items, normal, highlight, frame, 0);
  for (;;) {
    kit::PollResult r = kit.PollEvent();
    if (r.flag == 0) {
      if (r.key == keys::Esc) {
        kit.EndControls();
        kit.CloseAllWindows();
        pick.cancelled = true;
        return pick;
      }
      continue;  // the list moves its own highlight
    }
    if (r.key < 1 || r.key > list.count) continue;
    kit.EndControls();
    pick.eventKind = r.flag;
    pick.item = r.key;
    initialItem = r.key;
    return pick;
  }
}

}  // namespace stock
