// Deleting a stock and giving a stock a new name.
#include "kits/window_kit/dialogs.h"
#include "stock/common/number_text.h"
#include "stock/common/stock_changes.h"
#include "stock/screens/stock_dialogs.h"
#include "stock/tickex/tickex_app.h"
#include "stock/tickex/tickex_windows.h"

namespace stock {
namespace win = tickex_windows;

namespace {

// The help window, the pick list and the confirmation; the chosen slot, or 0
// when the user left.
int ChooseStock(TickexApp& app, const char* title, int attr, const std::vector<const char*>& help,
                const std::vector<int>& helpRows) {
  kit::WindowKit& kit = app.kit();
  int lastChosen = 0;
  for (;;) {
    app.ClearAll();
    app.Open(win::Module, 5, 3, 76, 23, 179, attr, title);
    // The two lists run side by side, line i going on row helpRows[i], so they need the same
    // length. The rename rows jump from 7 to 9 to leave a gap before the note on Esc.
    for (size_t i = 0; i < help.size(); ++i)
      kit.PrintAt(win::Module, 27, helpRows[i], static_cast<std::uint8_t>(attr), help[i]);
    FreeMouse(app);
    const std::uint8_t listColour = static_cast<std::uint8_t>(attr);
    StockPick pick = PickStock(kit, win::Module, app.stocks, lastChosen, listColour, listColour, 7);
    // 0 means no choice to both callers, so a real stock has to sit in slot 1 or higher.
    if (pick.cancelled) return 0;
    int choice = ConfirmChoice(kit, win::Module, 35, 14, app.Colour(7, 4), app.Colour(7, 4));
    if (choice == ChoiceCancel) {
      kit.CloseAllWindows();
      return 0;
    }
    // Accept returns with the module window still open, and RenameStock goes on drawing in it.
    // Retry falls through and shows the list again.
    if (choice == ChoiceAccept) return pick.item;
  }
}

}  // namespace

void DeleteStock(TickexApp& app) {
  static const std::vector<const char*> kHelp{
      "WARNING: You are in the stock delete",    "module of this program!  Select the",
      "stock you wish to delete with either",    "the mouse or the arrow keys.  Once",
      "selected, you will be given the option",  "to Accept, Retry, or Cancel.  Once you",
      "accept the selection, the data for that", "stock will be erased.  There is no way",
      "to recover data that has been erased."};
  int slot = ChooseStock(app, "Stock Delete Module", app.Colour(14, 4), kHelp, {2, 3, 4, 5, 6, 7, 8, 9, 10});
  if (slot == 0) return;
  std::string error;
  // The confirmation in ChooseStock was the last question; nothing asks again before the records
  // go.
  if (!stock::DeleteStockRecords(app.db, app.stocks, slot, error)) kit::ShowFaultBox(app.kit(), "PROBLEM", "The stock could not be deleted:", error);
  // Reached after success and failure alike, because the accepted choice left its window open.
  app.kit().CloseAllWindows();
}

void RenameStock(TickexApp& app) {
  static const std::vector<const char*> kHelp{
      "You are in the stock name change", "module of this program.  Select the", "stock name you wish to change with",
      "either the mouse or the arrow keys.", "Once selected  you will be given the",
      "option to Accept, Retry, or Cancel. ", "Pressing Esc AT ANYTIME will return", "you to the Main Menu."};
  int slot = ChooseStock(app, "Stock Name Change Module", 63, kHelp, {2, 3, 4, 5, 6, 7, 9, 10});
  if (slot == 0) return;
  kit::WindowKit& kit = app.kit();
  const StockSlot& s = app.stocks.slots[static_cast<size_t>(slot)];
  StockHeader header;
  std::string error;
  // The header is read just to show the old name; the renaming itself works from the slot number.
  if (!app.db.ReadHeader(s.headerRecord, header, error)) {
    kit::ShowFaultBox(app.kit(), "PROBLEM", "The stock's header cannot be read:", error);
    return;
  }
  kit.PrintAt(win::Module, 27, 12, 63, "Old Stock Name - " + header.name);
  // The field starts blank and not with the old name, which stays in view on row 12.
  std::string name(NameWidth, ' ');
  // A false answer leaves before RenameStockRecords is called, so the old name stands.
  if (!AskStockName(kit, win::Module, 27, 14, app.Colour(1, 7), name)) {
    kit.CloseAllWindows();
    return;
  }
  if (!stock::RenameStockRecords(app.db, app.stocks, slot, name, error))
    kit::ShowFaultBox(app.kit(), "PROBLEM", "The stock could not be renamed:", error);
  kit.CloseAllWindows();
}

}  // namespace stock
