// Adding a stock: its name, entry mode, first day's prices and index
// lengths; nothing is written before the last answer is in.
#include "kits/window_kit/dialogs.h"
#include "stock/common/number_text.h"
#include "stock/common/presets.h"
#include "stock/common/stock_changes.h"
#include "stock/screens/stock_dialogs.h"
#include "stock/screens/price_form.h"
#include "stock/tickex/tickex_app.h"
#include "stock/tickex/tickex_windows.h"

namespace stock {
namespace win = tickex_windows;

namespace {

// Asks for the name, entry mode, first prices and index lengths, gathers them in one NewStock and
// hands that to AddStockRecords as the last step. AddStock reads the presets once and repeats
// AddOnce while it returns Again, which only Retry at the confirmation does. The answers are
// locals of AddOnce, so leaving part-way needs no undoing and Retry starts over from the name.
enum class Step { Done, Again };

Step AddOnce(TickexApp& app, const StockPresets& presets) {
  kit::WindowKit& kit = app.kit();
  const std::uint8_t text = app.Colour(1, 7);
  app.ClearAll();
  app.Open(win::Module, 9, 2, 72, 24, 9, app.Colour(12, 1), "STOCK LISTING ADD MODULE");
  kit.PrintAt(win::Module, 11, 2, text, "This module allows you to add new stocks");
  kit.PrintAt(win::Module, 11, 3, text, "into the database.    Note: You will see");
  kit.PrintAt(win::Module, 11, 4, text, "100 lines of data that are  identical to");
  kit.PrintAt(win::Module, 11, 5, text, "your first entry. This is normal and will");
  kit.PrintAt(win::Module, 11, 6, text, "change as newer entries are made.");

  if (app.stocks.count >= MaxStocks) {
    kit.PrintAt(win::Module, 13, 9, app.Colour(4, 7), "No more space for additional stocks");
    kit.PrintAt(win::Module, 13, 10, text, "         Press any key.......");
    kit.DropTypedAhead();
    kit.WaitKey();
    return Step::Done;
  }

  // Esc goes back one step: from the price fields to the entry kind, from
  // the entry kind to the name, from the name out of the module.
  std::string name(NameWidth, ' ');
  int entryMode = presets.entryMode;
  PriceTexts texts;
  static const std::vector<std::string> kModes{"  Full Price Entry", "  Volume & Close", "  Close Only"};
  bool askName = true;
  for (;;) {
    if (askName && !AskStockName(kit, win::Module, 2, 9, text, name)) return Step::Done;
    askName = false;
    FreeMouse(app);
    kit.BeginControls(win::Module, 1, 1);
    kit.PickList(1, 5, 13, 20, 3, entryMode, 3, kModes, app.Colour(14, 1), app.Colour(14, 1), app.Colour(14, 1), 0);
    const int picked = kit::WaitForPick(kit, 1, 3);
    kit.ClearRegion(win::Module, 5, 13, 26, 18);
    if (picked == 0) {
      askName = true;
      continue;
    }
    entryMode = picked;
    texts.Clear();
    PriceFormRules rules;
    rules.leavable = true;
    if (RunPriceForm(app, win::Module, entryMode, AddFormLayout(), texts, rules) == FormEnd::Complete) break;
    kit.ClearRegion(win::Module, 25, 9, 55, 20);
  }

  OfferedLengths offered;
  offered.longText = PresetLengthField(presets.longLength);
  offered.shortText = PresetLengthField(presets.shortLength);
  offered.chordText = PresetLengthField(presets.chordLength);
  IndexSettings lengths;
  for (;;) {
    int choice = ConfirmChoice(kit, win::Module, 4, 16, app.Colour(7, 1), app.Colour(7, 1));
    if (choice == ChoiceCancel) return Step::Done;
    if (choice == ChoiceRetry) return Step::Again;
    kit.ClearRegion(win::Module, 25, 9, 55, 20);
    lengths = IndexSettingDialog(app, 39, 11, offered);
    if (lengths.status == 1) break;
    if (!lengths.escaped) return Step::Done;
    // Esc in the lengths goes back to the confirmation of the prices.
    ShowPriceFields(app, win::Module, entryMode, AddFormLayout(), texts);
  }

  NewStock stock;
  stock.name = name;
  stock.entryMode = entryMode;
  stock.day = texts.Values();
  stock.longLength = lengths.longLength;
  stock.shortLength = lengths.shortLength;
  stock.chordLength = lengths.chordLength;
  std::string error;
  switch (stock::AddStockRecords(app.db, app.stocks, stock, app.tradingDate(), error)) {
    case AddOutcome::Added: break;
    case AddOutcome::NoRoom: kit::ShowFaultBox(app.kit(), "PROBLEM", "No more space for additional stocks"); break;
    case AddOutcome::NoFreeWindow:
      kit::ShowFaultBox(app.kit(), "PROBLEM", "stock.dat has no free window for another stock;", "nothing was added.");
      break;
    case AddOutcome::Failed: kit::ShowFaultBox(app.kit(), "PROBLEM", "The stock could not be added:", error); break;
  }
  return Step::Done;
}

}  // namespace

void AddStock(TickexApp& app) {
  // The defaults offer the entry mode and the lengths; a damaged file is
  // said once and none of it is used.
  StockPresets presets;
  std::string error;
  // Read ahead of the loop, so a Retry does not bring this box up a second time.
  if (ReadPresets(presets, error) == PresetsRead::Damaged)
    kit::ShowFaultBox(app.kit(), "DEFAULTS NOT USED", "The defaults cannot be read: " + error + ".",
                      "The new stock is offered no defaults; (M)odify Defaults writes them anew.");
  while (AddOnce(app, presets) == Step::Again) {
  }
  app.ClearAll();
}

}  // namespace stock
