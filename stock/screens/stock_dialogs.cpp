// The stock pick list and the Accept / Cancel / Retry box.
#include "stock/screens/stock_dialogs.h"

namespace stock {
namespace keys = kit::keys;

namespace {

int UpperCase(int key) { return key >= 'a' && key <= 'z' ? key - 32 : key; }

}  // namespace

int ConfirmChoice(kit::WindowKit& kit, int window, int column, int row, std::uint8_t buttonColour,
                  std::uint8_t letterColour) {
  kit.BindNavigationKey(1, keys::Left);
  kit.BindNavigationKey(2, keys::Right);
  kit.BeginControls(window, 3, 1);
  kit.DefineButton(ChoiceAccept, column, row, 0, buttonColour, 0, "Accept", letterColour);
  kit.DefineButton(ChoiceCancel, column + 8, row, 0, buttonColour, 0, "Cancel", letterColour);
  kit.DefineButton(ChoiceRetry, column + 16, row, 0, buttonColour, 0, "Retry", letterColour);
  int choice = 0;
  while (choice == 0) {
    kit::PollResult r = kit.PollEvent();
    if (r.flag != 0) {
      if (r.item >= ChoiceAccept && r.item <= ChoiceRetry) choice = r.item;
      continue;
    }
    switch (UpperCase(r.key)) {
      case keys::Esc:
      case 'C': choice = ChoiceCancel; break;
      case 'A': choice = ChoiceAccept; break;
      case 'R': choice = ChoiceRetry; break;
      default: break;
    }
  }
  kit.EndControls();
  kit.ClearRegion(window, column, row, column + 22, row + 2);
  return choice;
}

StockPick PickStock(kit::WindowKit& kit, int window, const StockList& list, int& initialItem,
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
