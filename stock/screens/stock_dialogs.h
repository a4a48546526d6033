#pragma once
// The small dialogs every stock module shares: the pick list of the
// stocks, the Accept / Cancel / Retry box and the new stock name.
#include <cstdint>
#include <string>

#include "kits/window_kit/window_kit.h"
#include "stock/common/stock_files.h"

namespace stock {

inline constexpr int ChoiceAccept = 1;
inline constexpr int ChoiceCancel = 2;
inline constexpr int ChoiceRetry = 3;

// Three push buttons on `row` of `window`: "Accept" at `column`, "Cancel" 8
// columns right, "Retry" 16 columns right; Left and Right move between them.
// Esc or "C" chooses Cancel, "A" Accept, "R" Retry (either case), Enter the
// highlighted button, a click the button under it. The area from the
// buttons' column and row to 22 columns right and 2 rows down is blanked
// before the choice is returned.
int ConfirmChoice(kit::WindowKit& kit, kit::WindowNumber window, int column, int row, std::uint8_t buttonColour,
                  std::uint8_t letterColour);

// What PickStock ended with: a slot chosen, or Esc.
struct StockPick {
  int item = 0;            // the chosen slot of the stock list; 0 when cancelled
  bool cancelled = false;  // Esc ended the list
};

// The stocks of `list` ("  " + name, slot order) as a pick list at column 2,
// row 1 of `window`, 15 wide and 15 high, starting on `initialItem` (0: the
// first). Enter or a click on an entry chooses it, and `initialItem` becomes
// the chosen slot so a retry opens there again. Esc closes all windows and
// reports cancelled.
StockPick PickStock(kit::WindowKit& kit, kit::WindowNumber window, const StockList& list, int& initialItem,
                    std::uint8_t normal, std::uint8_t highlight, std::uint8_t frame);

// The field "New Stock Name:" at `column`, `row` of `window`, typed into
// `name` (its length is the field's width). Enter on a name the portfolio
// could not keep is refused with a box saying why, and the field takes the
// name again; Enter on any other name gives true, Esc false. The field's
// group is ended either way.
bool AskStockName(kit::WindowKit& kit, kit::WindowNumber window, int column, int row, std::uint8_t attr,
                  std::string& name);

}  // namespace stock
