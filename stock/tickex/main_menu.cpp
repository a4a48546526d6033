// The main screen of the tracker: title with the trading date, the grid of
// last closes, the fourteen commands, and the loop that runs them.
#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <cstdio>

#include "kits/dos/date_text.h"
#include "kits/dos/date_time.h"
#include "kits/dos/dos_services.h"
#include "kits/window_kit/dialogs.h"
#include "stock/common/number_text.h"
#include "stock/tickex/stock_graph.h"
#include "stock/tickex/tickex_app.h"
#include "stock/tickex/tickex_windows.h"
#include "stock/tickex/tracker_commands.h"

namespace stock {
namespace keys = kit::keys;
namespace win = tickex_windows;

namespace {

// Where each command's button stands, and what runs it.
CommandEnd Start(TickexApp& app, const char* name) {
  return StartStockProgram(app, name) ? CommandEnd::Started : CommandEnd::Again;
}

CommandEnd RunAddStock(TickexApp& app) { app.ClearAll(); AddStock(app); return CommandEnd::Again; }
CommandEnd RunChangeDate(TickexApp& app) {
  app.ClearAll();
  std::string unused;
  SetTradingDate(app, app.tradingDate(), unused, 0);
  return CommandEnd::Again;
}
CommandEnd RunDeleteStock(TickexApp& app) { app.ClearAll(); DeleteStock(app); return CommandEnd::Again; }
CommandEnd RunEditHistory(TickexApp& app) { app.ClearAll(); return Start(app, "tickedit"); }
CommandEnd RunGraphStock(TickexApp& app) { app.ClearAll(); StockGraph(app); return CommandEnd::Again; }
CommandEnd RunChangeIndicators(TickexApp& app) { app.ClearAll(); ChangeIndicators(app); return CommandEnd::Again; }
CommandEnd RunModifyDefaults(TickexApp& app) { app.ClearAll(); return Start(app, "PRESETS"); }
CommandEnd RunPrintSheet(TickexApp& app) { app.ClearAll(); return Start(app, "tickprint"); }
CommandEnd RunQuit(TickexApp& app) {
  kit::WindowKit& kit = app.kit();
  kit.MouseHide();
  kit.CloseAllWindows();
  app.db.Close();
  kit.ClearScreen(0x07);
  kit.Refresh();
  return CommandEnd::Quit;
}
CommandEnd RunRecalculate(TickexApp& app) {
  RecalculateIndexes(app);
  app.kit().CloseAllWindows();
  return CommandEnd::Again;
}
CommandEnd RunSplitStock(TickexApp& app) { return Start(app, "HALVER"); }
CommandEnd RunDailyUpdate(TickexApp& app) { return DailyUpdate(app) ? CommandEnd::Started : CommandEnd::Again; }
CommandEnd RunRenameStock(TickexApp& app) { app.ClearAll(); RenameStock(app); return CommandEnd::Again; }
CommandEnd RunBegin(TickexApp& app) { return Start(app, "folio"); }

// Four columns of four (the last of two), read down each column: the arrow
// rules below count on that order.
constexpr TrackerCommand kCommands[] = {
    {"AddStock", "(A)dd a Stock", 'A', true, false, 3, 1, RunAddStock},
    {"ChangeDate", "(C)hange the Date", 'C', false, false, 3, 2, RunChangeDate},
    {"DeleteStock", "(D)elete a Stock", 'D', true, false, 3, 3, RunDeleteStock},
    {"EditHistory", "(E)dit History", 'E', false, false, 3, 4, RunEditHistory},
    {"GraphStock", "(G)raph a Stock", 'G', false, false, 23, 1, RunGraphStock},
    {"ChangeIndicators", "(I)ndicator Change", 'I', true, false, 23, 2, RunChangeIndicators},
    {"ModifyDefaults", "(M)odify Defaults", 'M', false, false, 23, 3, RunModifyDefaults},
    {"PrintTradingSheet", "(P)rint Trading Sheet", 'P', false, false, 23, 4, RunPrintSheet},
    {"Quit", "(Q)uit", 'Q', false, false, 47, 1, RunQuit},
    {"RecalculateIndexes", "(R)ecalc. Index", 'R', true, false, 47, 2, RunRecalculate},
    {"SplitStock", "(S)plit Stock", 'S', false, false, 47, 3, RunSplitStock},
    {"DailyUpdate", "(U)pdate Stock", 'U', true, false, 47, 4, RunDailyUpdate},
    {"RenameStock", "(N)ew Name", 'N', true, false, 67, 1, RunRenameStock},
    {"Begin", "(B)egin", 'B', false, true, 67, 4, RunBegin},
};

constexpr int kItems = static_cast<int>(std::size(kCommands));

const TrackerCommand& Command(int item) { return kCommands[item - 1]; }

std::string Capitals(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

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
  kit.BeginControls(win::Menu, kItems, current);
  for (int item = 1; item <= kItems; ++item) {
    const TrackerCommand& c = Command(item);
    if (c.pushButton) {
      // Its box stands one cell round the caption, nine wide (the menu
      // window's interior starts at screen column 2, line 18).
      kit.DrawFrame(c.column + 1, c.row + 17, c.column + 9, c.row + 19, 50, text, "");
      kit.DefineButton(item, c.column, c.row, 0, text, 0, c.caption, lit);
    } else {
      // A line entry's button starts two columns left of its caption.
      kit.DefineButton(item, c.column - 2, c.row, 0, text, 0, "  " + std::string(c.caption), lit);
    }
  }
}

// The current item's caption in capitals, in the look the kit gave its button
// (red where the display shows it apart from the others, else bold or reversed).
void WriteHighlight(TickexApp& app, int item) {
  kit::WindowKit& kit = app.kit();
  const TrackerCommand& c = Command(item);
  kit.PrintAt(win::Menu, c.column, c.row, kit.CurrentButtonLook(win::Menu, app.Colour(1, 3), app.Colour(4, 3)),
              Capitals(c.caption));
}

enum class Pass { Again, Quit, Started, DataError };

// Runs item `item`; Again when the main screen is to be built again. On a
// folder that cannot be written the commands that change the stock files
// say so before asking anything.
Pass RunCommand(TickexApp& app, int item) {
  kit::WindowKit& kit = app.kit();
  kit.EndControls();
  const TrackerCommand& c = Command(item);
  if (c.writes && app.db.ReadOnly()) {
    kit::ShowFaultBox(kit, "READ-ONLY", "The stock files cannot be changed:", app.db.ReadOnlyReason() + ".");
    return Pass::Again;
  }
  switch (c.run(app)) {
    case CommandEnd::Again: return Pass::Again;
    case CommandEnd::Quit: return Pass::Quit;
    case CommandEnd::Started: return Pass::Started;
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
  const int quit = TrackerCommandNumber("Quit");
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
      chosen = r.item >= 1 && r.item <= kItems ? r.item : quit;
    } else if (key == keys::Esc) {
      chosen = quit;
    } else if (key == keys::Enter) {
      chosen = current;
    } else {
      for (int item = 1; item <= kItems && chosen == 0; ++item)
        if (Command(item).letter == key) chosen = item;
    }
    if (chosen == 0) continue;  // a key that selects nothing: the next event
    return RunCommand(app, chosen);
  }
}

}  // namespace

std::span<const TrackerCommand> TrackerCommands() { return kCommands; }

int TrackerCommandNumber(std::string_view name) {
  for (int item = 1; item <= kItems; ++item)
    if (Command(item).name == name) return item;
  return 0;
}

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
    // What the lock finished at start may be why the files cannot be read.
    ShowFolderRecoveryReport(kit, app.folderRecoveryReport);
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
  // What the lock finished came before what the stock files' journal undid.
  ShowFolderRecoveryReport(kit, app.folderRecoveryReport);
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
