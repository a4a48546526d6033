// The split ratio box.
#include "kits/window_kit/dialogs.h"
#include "stock/halver/halver_app.h"
#include "stock/common/number_text.h"
#include "stock/screens/stock_windows.h"

namespace stock {
namespace win = stock_windows;

namespace {

struct Choice {
  const char* item;
  SplitRatio ratio;
};

constexpr Choice kChoices[] = {
    {"  2:1   two for one", {2, 1}},
    {"  3:2   three for two", {3, 2}},
    {"  3:1   three for one", {3, 1}},
    {"  1:2   reverse, one for two", {1, 2}},
    {"  a:b   another ratio", {0, 0}},
};
// Position of the a:b row counted from 1, as WaitForPick reports it. It must stay the last row of
// kChoices: its 0:0 is only a filler, and AskSplitRatio tests for this number before it takes a
// ratio from the table.
constexpr int kOther = 5;

// The two fields of another ratio; nothing for Esc.
std::optional<SplitRatio> TypedRatio(OutsideProgram& app) {
  kit::WindowKit& kit = app.kit();
  const std::uint8_t text = app.Colour(1, 7);
  // Each refused ratio starts another pass, with the box cleared and both fields blank again.
  for (;;) {
    kit.ClearRegion(win::Box, 0, 0, 36, 9);
    kit.PrintAt(win::Box, 2, 1, text, "a new shares for b old ones:");
    std::string a(3, ' '), b(3, ' ');
    kit.BeginControls(win::Box, 2, 1);
    kit.DefineField(1, 4, 3, "NEW SHARES (a):", text, 0, "0123456789", &a);
    kit.DefineField(2, 4, 5, "OLD SHARES (b):", text, 0, "0123456789", &b);
    kit.PrintAt(win::Box, 2, 8, text, "Esc goes back to the list.");
    kit.FocusField(1);
    // Finishing field 1 only moves on to field 2; both texts are read once field 2 is finished.
    for (;;) {
      const int field = kit::WaitForField(kit, 2);
      if (field == 0) return std::nullopt;  // Esc
      if (field == 2) break;
      kit.FocusField(2);
    }
    kit.EndControls();
    SplitRatio ratio{static_cast<int>(ValueOfText(a)), static_cast<int>(ValueOfText(b))};
    std::string reason;
    if (SplitRatioValid(ratio, reason)) return ratio;
    ShowFault(app, " RATIO REFUSED ", reason);
  }
}

}  // namespace

std::optional<SplitRatio> AskSplitRatio(OutsideProgram& app) {
  kit::WindowKit& kit = app.kit();
  const std::uint8_t text = app.Colour(1, 7);
  std::vector<std::string> items;
  for (const Choice& c : kChoices) items.emplace_back(c.item);
  int first = 1;
  // TypedRatio draws over this same window, so each return to the list closes the box and opens it
  // afresh.
  for (;;) {
    app.Open(win::Box, 22, 8, 60, 19, 57, app.Colour(15, 12), "SPLIT RATIO");
    kit.PrintAt(win::Box, 2, 1, text, "The ratio of the split:");
    FreeMouse(app);
    kit.BeginControls(win::Box, 1, 1);
    kit.PickList(1, 2, 3, 33, 5, first, 5, items, text, app.Colour(15, 1), text, 0);
    kit.PrintAt(win::Box, 2, 9, text, "Esc goes back to the stocks.");
    const int chosen = kit::WaitForPick(kit, 1, kOther);
    if (chosen == 0) {
      app.Close(win::Box);
      return std::nullopt;
    }
    if (chosen != kOther) {
      app.Close(win::Box);
      // Picks count from 1 and the table from 0: pick 2 reads kChoices[1], which is 3:2.
      return kChoices[chosen - 1].ratio;
    }
    std::optional<SplitRatio> typed = TypedRatio(app);
    app.Close(win::Box);
    if (typed) return typed;
    // Esc in the typed ratio is no answer yet: the list comes back with the a:b row as its first
    // choice, and only Esc there gives up.
    first = kOther;
  }
}

}  // namespace stock
