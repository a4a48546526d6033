// The index recalculation screen, the index setting box and the indicator
// change command.
#include "kits/window_kit/dialogs.h"
#include "stock/common/indicators.h"
#include "stock/common/number_text.h"
#include "stock/screens/stock_dialogs.h"
#include "stock/tickex/tickex_app.h"
#include "stock/tickex/tickex_windows.h"

namespace stock {
namespace keys = kit::keys;
namespace win = tickex_windows;

namespace {

// Back is kept apart from DoNotAdjust because the latter still recalculates the stock, while Back
// ends the command before anything is computed.
enum class Adjusting { Adjust, DoNotAdjust, Back };

// The Adjust / Do Not Adjust box; Esc goes back with nothing recalculated.
Adjusting AskAdjust(TickexApp& app) {
  kit::WindowKit& kit = app.kit();
  app.Open(win::Box, 22, 11, 61, 15, 21, app.Colour(10, 9), "Adjust Indicators to 1st Close");
  kit.SetWindowAttribute(win::Box, app.Colour(1, 8));
  const std::uint8_t button = app.Colour(12, 8), current = app.Colour(14, 8);
  const int chosen =
      kit::LetteredChoice(kit, win::Box, {{6, 0, "Adjust", button, current}, {18, 0, "Do Not Adjust", button, current}},
                          1, 0);
  app.Close(win::Box);
  // The choice is 0 for Esc and otherwise the button's place from 1, so 1 is Adjust and what
  // remains is Do Not Adjust.
  if (chosen == 0) return Adjusting::Back;
  return chosen == 1 ? Adjusting::Adjust : Adjusting::DoNotAdjust;
}

}  // namespace

// Goes from the pick and its confirmation to the adjust question and then to the calculation, with
// the entry number shown as it runs. It asks for its stock itself, also when ChangeIndicators
// calls it, so no stock is passed in.
void RecalculateIndexes(TickexApp& app) {
  kit::WindowKit& kit = app.kit();
  kit.CloseAllWindows();
  kit.ClearScreen(0x17);
  kit.BindNavigationKey(2, keys::Right);
  kit.BindNavigationKey(1, keys::Left);
  int slot = 0;
  for (;;) {
    app.Open(win::Module, 5, 3, 76, 23, 179, 30, "Index Recalculation Module");
    static constexpr const char* kHelp[] = {
        "You are in the Stock Index Recalculation", "module of this program.  This recalculates",
        "the entire history for a particular stock.", "You may select using either a mouse or the",
        "arrow keys.  Once selected, you will have ", "the option to Accept, Retry, or Cancel. "};
    for (int i = 0; i < 6; ++i) kit.PrintAt(win::Module, 24, 2 + i, 0, kHelp[i]);
    kit.PrintAt(win::Module, 24, 9, 0, "PRESSING Esc RETURNS PROGRAM TO MENU.");
    FreeMouse(app);
    int initial = 0;
    StockPick pick = PickStock(kit, win::Module, app.stocks, initial, 30, 30, 7);
    if (pick.cancelled) return;
    int choice = ConfirmChoice(kit, win::Module, 35, 14, 23, 23);
    if (choice == ChoiceCancel) return;
    // The loop opens the module window anew at its top, so the old one is closed before going
    // round. The list then starts from 0 again, because initial is set on each pass.
    if (choice == ChoiceRetry) {
      kit.CloseAllWindows();
      kit.ClearScreen(0x17);
      continue;
    }
    slot = pick.item;
    break;
  }
  const Adjusting answer = AskAdjust(app);
  if (answer == Adjusting::Back) {
    kit.CloseAllWindows();
    kit.ClearScreen(0x17);
    return;
  }
  const bool adjust = answer == Adjusting::Adjust;
  app.Open(win::Counter, 40, 15, 60, 19, 2, app.Colour(14, 4));
  const std::uint8_t counter = app.Colour(14, 4);
  kit.PrintAt(win::Counter, 3, 0, counter, "RECALCULATING");
  kit.PrintAt(win::Counter, 6, 1, counter, "ENTRY #");
  std::string error;
  // The callback writes each entry number it is given into the counter window. It holds kit and
  // counter by reference, so it must not be kept beyond this function.
  bool done = RecalculateStock(app.db, app.stocks.slots[static_cast<size_t>(slot)].headerRecord, adjust, error,
                               [&](int entry) { kit.PrintAt(win::Counter, 8, 2, counter, EntryNumberText(entry)); });
  kit.Refresh();
  if (!done) kit::ShowFaultBox(app.kit(), "PROBLEM", "The indexes could not be recalculated:", error);
}

// The caller tells three ends apart: status is 1 when the lengths were accepted, escaped is true
// after Esc, and Cancel sets neither. AddOnce needs the difference, since Esc takes it back to the
// prices and Cancel ends the add; ChangeIndicators treats both as no change.
IndexSettings IndexSettingDialog(TickexApp& app, int left, int top, const OfferedLengths& offered) {
  kit::WindowKit& kit = app.kit();
  const std::uint8_t text = app.Colour(1, 7);
  // The box's size is fixed and the caller chooses its corner: AddOnce's 39, 11 puts the opposite
  // corner at 69, 23.
  app.Open(win::Box, left, top, left + 30, top + 12, 57, app.Colour(15, 12), "INDEX SETTING");
  IndexSettings result;
  for (;;) {  // Retry and a refused pair of lengths come back here as offered
    std::string longText = offered.longText, shortText = offered.shortText, chordText = offered.chordText;
    // The fields work on these three strings through pointers, so the strings must live as long as
    // the controls. Defining the fields again after a refusal puts the restored texts into them.
    auto define = [&] {
      kit.BeginControls(win::Box, 3, 1);
      kit.DefineField(1, 2, 1, "LONG INDEX LENGTH:", text, 0, "0123456789", &longText);
      kit.DefineField(2, 2, 3, "SHORT INDEX LENGTH:", text, 0, "0123456789", &shortText);
      kit.DefineField(3, 2, 5, "CHORD LENGTH:", text, 0, "0123456789", &chordText);
    };
    define();
    bool complete = false;
    while (!complete) {
      const int field = kit::WaitForField(kit, 3);
      if (field == 0) {
        app.Close(win::Box);
        result.escaped = true;
        return result;
      }
      // The pair is checked when the short length is left and again when the
      // chord length is, since the arrows can pass a field by.
      if (field >= 2 && !LengthsAcceptable(longText, shortText)) {
        kit.Beep();
        longText = offered.longText;
        shortText = offered.shortText;
        chordText = offered.chordText;
        define();
        continue;
      }
      // Field 1 leads to 2 and 2 to 3; leaving field 3 with an acceptable pair ends the entry.
      if (field < 3) kit.FocusField(field + 1);
      else complete = true;
    }
    kit.EndControls();
    int choice = ConfirmChoice(kit, win::Box, 3, 7, app.Colour(7, 1), app.Colour(7, 1));
    if (choice == ChoiceRetry) continue;
    if (choice == ChoiceCancel) {
      kit.ClearScreen(0x17);
      app.Close(win::Box);
      return result;
    }
    // The lengths are filled in on this path alone, so a caller must look at status before using
    // them.
    result.status = 1;
    result.longLength = LengthFieldValue(longText);
    result.shortLength = LengthFieldValue(shortText);
    result.chordLength = LengthFieldValue(chordText);
    app.Close(win::Box);
    return result;
  }
}

// Stores new lengths for one stock and then runs RecalculateIndexes. The order matters: the
// indexes are to be computed with the lengths just stored, and each earlier way out leaves the
// stored ones as they were.
void ChangeIndicators(TickexApp& app) {
  kit::WindowKit& kit = app.kit();
  int slot = 0;
  for (;;) {
    app.ClearAll();
    app.Open(win::Module, 5, 3, 76, 23, 179, 63, "Stock Indicator Change Module");
    static constexpr const char* kHelp[] = {"You are in the stock indicator change", "module of this program.  Select the",
                                            "stock you wish to change with either", "the mouse or the arrow keys.",
                                            "Once selected  you will be given the", "option to Accept, Retry, or Cancel. "};
    for (int i = 0; i < 6; ++i) kit.PrintAt(win::Module, 27, 2 + i, 63, kHelp[i]);
    kit.PrintAt(win::Module, 27, 9, 63, "Pressing Esc returns to Main Menu.");
    FreeMouse(app);
    int initial = 0;
    StockPick pick = PickStock(kit, win::Module, app.stocks, initial, 63, 63, 7);
    if (pick.cancelled) return;
    int choice = ConfirmChoice(kit, win::Module, 35, 14, app.Colour(7, 4), app.Colour(7, 4));
    if (choice == ChoiceCancel) {
      kit.CloseAllWindows();
      return;
    }
    // Retry matches neither test and falls through to the top of the loop, where the screen is
    // cleared and drawn again.
    if (choice == ChoiceAccept) {
      slot = pick.item;
      break;
    }
  }
  kit.CloseAllWindows();
  const int headerRecord = app.stocks.slots[static_cast<size_t>(slot)].headerRecord;
  StockHeader header;
  std::string error;
  // The header is needed for the line of current settings, so a failed read ends the command
  // before new lengths are asked for.
  if (!app.db.ReadHeader(headerRecord, header, error)) {
    kit::ShowFaultBox(app.kit(), "PROBLEM", "The stock's header cannot be read:", error);
    return;
  }
  kit.ClearScreen(0x17);
  app.Open(win::Counter, 4, 2, 76, 4, 130, app.Colour(14, 1), "CURRENT SETTINGS");
  kit.PrintAt(win::Counter, 2, 0, app.Colour(14, 1), CurrentSettingsText(header));
  // No lengths are passed to be offered, unlike in AddOnce; the current ones are shown in the
  // window above instead.
  IndexSettings lengths = IndexSettingDialog(app, 24, 8);
  if (lengths.status != 1) {
    kit.CloseAllWindows();
    return;
  }
  // When storing fails the command ends here, without going on to a recalculation.
  if (!StoreIndicatorLengths(app.db, headerRecord, lengths.longLength, lengths.shortLength, lengths.chordLength,
                             error)) {
    kit::ShowFaultBox(app.kit(), "PROBLEM", "The new lengths could not be stored:", error);
    kit.CloseAllWindows();
    return;
  }
  RecalculateIndexes(app);
  kit.CloseAllWindows();
}

}  // namespace stock
