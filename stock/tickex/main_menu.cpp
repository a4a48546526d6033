// The main screen of the tracker: title with the trading date, the grid of
// last closes, the fourteen commands, and the loop that runs them.
#include <algorithm>
#include <array>
#include <cstdio>

#include "kits/dos/date_text.h"
#include "kits/window_kit/dialogs.h"
#include "stock/common/number_text.h"
#include "stock/tickex/stock_graph.h"
#include "stock/tickex/tickex_app.h"
#include "stock/tickex/tickex_windows.h"

namespace stock {
namespace keys = kit::keys;
namespace win = tickex_windows;

namespace {

struct MenuItem {
  const char* label;
  const char* highlighted;
  int letter;
  int column, row;
};

constexpr int kItems = 14;
constexpr int kQuitItem = 9;
constexpr int kBeginItem = 14;

constexpr std::array<MenuItem, kItems> kMenu{{
    {"(A)dd a Stock", "(A)DD A STOCK", 'A', 1, 1},
    {"(C)hange the Date", "(C)HANGE THE DATE", 'C', 1, 2},
    {"(D)elete a Stock", "(D)ELETE A STOCK", 'D', 1, 3},
    {"(E)dit History", "(E)DIT HISTORY", 'E', 1, 4},
    {"(G)raph a Stock", "(G)RAPH A STOCK", 'G', 21, 1},
    {"(I)ndicator Change", "(I)NDICATOR CHANGE", 'I', 21, 2},
    {"(M)odify Defaults", "(M)ODIFY DEFAULTS", 'M', 21, 3},
    {"(P)rint Trading Sheet", "(P)RINT TRADING SHEET", 'P', 21, 4},
    {"(Q)uit", "(Q)UIT", 'Q', 45, 1},
    {"(R)ecalc. Index", "(R)ECALC. INDEX", 'R', 45, 2},
    {"(S)plit Stock", "(S)PLIT STOCK", 'S', 45, 3},
    {"(U)pdate Stock", "(U)PDATE STOCK", 'U', 45, 4},
    {"(N)ew Name", "(N)EW NAME", 'N', 65, 1},
    {"(B)egin", "(B)EGIN", 'B', 66, 3},
}};

// Where an item's label is written: two columns right of the entry (the
// push button's caption sits inside its box, one line down).
int LabelColumn(int item) { return item == kBeginItem ? 67 : kMenu[item - 1].column + 2; }
int LabelRow(int item) { return item == kBeginItem ? 4 : kMenu[item - 1].row; }

// The item an arrow key moves to, or the same item when it does not move.
int ArrowTarget(int item, int key) {
  switch (key) {
    case keys::Right: return item + 4 <= kItems ? item + 4 : item;
    case keys::Left: return item >= 5 ? item - 4 : item;
    case keys::Down: return item == kItems ? 1 : item + 1;
    case keys::Up: return item == 1 ? kItems : item - 1;
    default: return item;
  }
}

bool IsArrow(int key) {
  return key == keys::Right || key == keys::Left || key == keys::Up || key == keys::Down;
}

std::string SystemDateText(const dos::DateTime& now) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", now.month % 100, now.day % 100, now.year % 100);
  return text;
}

// Where a grid cell's close starts (window columns; the cell is 19 wide from
// `base`, its name at base + 2). The close stands with its decimal point at
// base + 14 (a whole number from base + 11), unless that would cover part of
// the name: then it starts right after the name, its sign place (the blank
// of a positive number) next to the name's last letter. It ends by the
// column before the next cell's name; only a ten-letter name with a close of
// ten digits and more loses the end of its name.
int GridCloseColumn(int base, std::string_view name, const std::string& close) {
  const size_t point = close.find('.');
  const int aligned = point == std::string::npos ? base + 11 : base + 14 - static_cast<int>(point);
  const int afterName = base + 2 + static_cast<int>(TrimRight(name).size());
  const int first = afterName + (!close.empty() && close[0] != ' ' ? 1 : 0);
  const int last = base + 20;  // the next cell's name starts at base + 21
  int column = std::max(aligned, first);
  if (column + static_cast<int>(close.size()) - 1 > last)
    column = std::max(first, last - static_cast<int>(close.size()) + 1);
  if (column + static_cast<int>(close.size()) - 1 > last) column = last - static_cast<int>(close.size()) + 1;
  return column;
}

void DrawGrid(TickexApp& app) {
  kit::WindowKit& kit = app.kit();
  const std::uint8_t text = app.Colour(1, 3);
  for (int row = 0; row < 11; ++row) {
    kit.PrintAt(win::Grid, 0, row, text, std::string(78, ' '));
    for (int cell = 1; cell <= 4; ++cell) {
      int slot = row * 4 + cell;
      if (slot > app.stocks.count) continue;
      const StockSlot& s = app.stocks.slots[static_cast<size_t>(slot)];
      if (TrimRight(s.name).empty()) continue;
      int base = 19 * (cell - 1);
      kit.PrintAt(win::Grid, base + 2, row, text, s.name);
      const std::string close = s.lastClose.Text();
      kit.PrintAt(win::Grid, GridCloseColumn(base, s.name, close), row, text, close);
    }
  }
}

void DefineMenu(TickexApp& app, int current) {
  kit::WindowKit& kit = app.kit();
  const std::uint8_t text = app.Colour(1, 3);
  const std::uint8_t lit = app.Colour(4, 3);
  // The box of the push button (window columns 66 to 74, rows 3 to 5).
  kit.DrawFrame(68, 21, 76, 23, 50, text, "");
  kit.BeginControls(win::Menu, kItems, current);
  for (int item = 1; item <= kItems; ++item) {
    const MenuItem& m = kMenu[item - 1];
    if (item == kBeginItem)
      kit.DefineButton(item, LabelColumn(item), LabelRow(item), 0, text, 0, m.label, lit);
    else
      kit.DefineButton(item, m.column, m.row, 0, text, 0, std::string("  ") + m.label, lit);
  }
}

// The current item's label in capitals, in the look the kit gave its button
// (red where the display shows it apart from the others, else bold or reversed).
void WriteHighlight(TickexApp& app, int item) {
  kit::WindowKit& kit = app.kit();
  kit.PrintAt(win::Menu, LabelColumn(item), LabelRow(item),
              kit.CurrentButtonLook(win::Menu, app.Colour(1, 3), app.Colour(4, 3)), kMenu[item - 1].highlighted);
}

enum class Pass { Again, Quit, Started, DataError };

// Runs item `item`; Again when the main screen is to be built again.
Pass RunCommand(TickexApp& app, int item) {
  kit::WindowKit& kit = app.kit();
  kit.EndControls();
  auto start = [&](const char* name) { return StartStockProgram(app, name) ? Pass::Started : Pass::Again; };
  // On a folder that cannot be written the commands that change the stock
  // files say so before asking anything.
  constexpr int kChangingItems[] = {1, 3, 6, 10, 12, 13};
  if (app.db.ReadOnly() && std::find(std::begin(kChangingItems), std::end(kChangingItems), item) !=
                               std::end(kChangingItems)) {
    kit::ShowFaultBox(kit, "READ-ONLY", "The stock files cannot be changed:", app.db.ReadOnlyReason() + ".");
    return Pass::Again;
  }
  switch (item) {
    case 1: app.ClearAll(); AddStock(app); break;
    case 2: {
      app.ClearAll();
      std::string unused;
      SetTradingDate(app, app.tradingDate(), unused, 0);
      break;
    }
    case 3: app.ClearAll(); DeleteStock(app); break;
    case 4: app.ClearAll(); return start("tickedit");
    case 5: app.ClearAll(); StockGraph(app); break;
    case 6: app.ClearAll(); ChangeIndicators(app); break;
    case 7: app.ClearAll(); return start("PRESETS");
    case 8: app.ClearAll(); return start("tickprint");
    case 10: RecalculateIndexes(app); kit.CloseAllWindows(); break;
    case 11: return start("HALVER");
    case 12:
      if (DailyUpdate(app)) return Pass::Started;
      break;
    case 13: app.ClearAll(); RenameStock(app); break;
    case 14: return start("folio");
    default: break;
  }
  return Pass::Again;
}

// One build of the main screen and the events up to one command.
Pass MenuPass(TickexApp& app) {
  if (!BuildMainScreen(app)) return Pass::DataError;
  kit::WindowKit& kit = app.kit();
  kit.BindNavigationKey(1, 0);
  kit.BindNavigationKey(2, 0);
  FreeMouse(app);
  int current = 1;
  DefineMenu(app, current);
  int written = 0;
  for (;;) {
    current = kit.CurrentControl();
    if (written != current) {
      WriteHighlight(app, current);
      written = current;
    }
    kit::PollResult r = kit.PollEvent();
    current = kit.CurrentControl();
    int key = r.key;
    if (r.flag == 0 && IsArrow(key)) {
      int target = ArrowTarget(current, key);
      if (target != current) kit.FocusField(target);
      continue;
    }
    if (key >= 'a' && key <= 'z') key -= 32;
    int chosen = 0;
    if (r.flag != 0) {
      chosen = r.item >= 1 && r.item <= kItems ? r.item : kQuitItem;
    } else if (key == keys::Esc) {
      chosen = kQuitItem;
    } else if (key == keys::Enter) {
      chosen = current;
    } else {
      for (int item = 1; item <= kItems && chosen == 0; ++item)
        if (kMenu[item - 1].letter == key) chosen = item;
    }
    if (chosen == 0) continue;  // a key that selects nothing: the next event
    if (chosen == kQuitItem) {
      kit.EndControls();
      kit.MouseHide();
      kit.CloseAllWindows();
      app.db.Close();
      kit.ClearScreen(0x07);
      kit.Refresh();
      return Pass::Quit;
    }
    return RunCommand(app, chosen);
  }
}

}  // namespace

bool BuildMainScreen(TickexApp& app) {
  kit::WindowKit& kit = app.kit();
  std::string error;
  // The tracker's own start on an empty folder lays an empty database out
  // and says so; a folder that holds anything else is never laid out here.
  std::vector<std::string> made;
  if (!app.db.ReadOnly() && FolderIsEmpty(app.db.PathOf(".")) &&
      !CreateEmptyStockDatabase(app.db.PathOf("."), error, &made)) {
    kit.CloseAllWindows();
    kit.ClearScreen(0x17);
    kit::ShowFaultBox(app.kit(), "PROBLEM", "The stock files cannot be laid out:", error);
    kit.ClearScreen(0x07);
    kit.Refresh();
    return false;
  }
  if (!app.db.LoadStockList(app.stocks, error)) {
    kit.CloseAllWindows();
    kit.ClearScreen(0x17);
    kit::ShowFaultBox(app.kit(), "PROBLEM", "The stock files cannot be read:", error);
    kit.ClearScreen(0x07);
    kit.Refresh();
    return false;
  }
  kit.SetScreenLines(25);
  kit.CloseAllWindows();
  kit.ClearScreen(0x17);
  if (TrimRight(app.tradingDate()).empty()) app.tradingDate() = SystemDateText(app.services.dos.Now());

  app.Open(win::Title, 15, 1, 65, 3, 5, app.Colour(8, 7), "THE MARKETEER");
  kit.PrintAt(win::Title, 5, 0, app.Colour(12, 1), "TRADING DATE BEING USED -");
  kit.PrintAt(win::Title, 31, 0, app.Colour(12, 1), dos::DateAsTyped(app.tradingDate()));

  app.Open(win::Grid, 1, 4, 80, 17, 6, app.Colour(8, 7));
  DrawGrid(app);

  app.Open(win::Menu, 1, 17, 80, 24, 6, app.Colour(8, 3), std::string(21, ' '));
  kit.PrintScreen(29, 17, 0x4E, "  SELECT DESIRED ACTION  ");
  kit.PrintAt(win::Menu, 64, 2, app.Colour(0, 3), "PORTFOLIO MGR.");
  kit.PrintAt(win::Menu, 16, 5, app.Colour(0, 3), "Use mouse, arrow keys, or select starting letter.");
  ShowRecoveryReport(app, app.db.TakeRecoveryReport());
  if (!made.empty()) {
    std::string names;
    for (const std::string& name : made) names += (names.empty() ? "" : ", ") + name;
    kit::ShowFaultBox(app.kit(), "NEW STOCK FILES", "This folder held no stock files: an empty set was laid out:",
                      names + ".");
  }
  return true;
}

TickexExit TrackerMenu(TickexApp& app) {
  StartStockKit(app.kit());
  for (;;) {
    switch (MenuPass(app)) {
      case Pass::Again: break;
      case Pass::Quit: return TickexExit::Quit;
      case Pass::Started: return TickexExit::StartedProgram;
      case Pass::DataError: return TickexExit::DataError;
    }
  }
}

}  // namespace stock
