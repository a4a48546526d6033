// The (G)raph a Stock command: pick a stock, see its chart on the graphics
// screen, save it as a picture, pan it, go back for the next one.
#include "stock/tickex/stock_graph.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kits/dos/date_time.h"
#include "kits/dos/dos_services.h"
#include "kits/graphics/png_writer.h"
#include "kits/graphics/graphics_screen.h"
#include "kits/window_kit/dialogs.h"
#include "stock/chart/stock_chart.h"
#include "stock/screens/stock_dialogs.h"
#include "stock/tickex/tickex_app.h"
#include "stock/tickex/tickex_windows.h"

namespace stock {
namespace keys = kit::keys;
namespace win = tickex_windows;

namespace {

constexpr std::uint8_t kModuleColour = 63;

// What the chart's bottom line says the keys do.
constexpr const char* kChartKeys = " S: save as picture   F1/F2: start 10 days earlier/later   other keys: back ";

// "chart-NAME-YYYYMMDD-HHMMSS.png" in the stock folder of the data
// directory (the working directory); characters a file name should not carry become '_', and a
// second picture within the same second gets "-2", "-3", ... (CreateNewPng).
std::string PictureStem(const std::string& stockName, const dos::DateTime& now) {
  const std::string name = ChartNamePart(stockName);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year % 10000, now.month % 100, now.day % 100,
                now.hour % 100, now.minute % 100, now.second % 100);
  return "chart-" + name + "-" + stamp;
}

// Where a picture went, whole, for the bottom line: the folder is cut at
// its start when the line has no room for all of it.
std::string SavedMessage(const std::string& name) {
  char buffer[4096];
  const std::string folder = ::getcwd(buffer, sizeof buffer) ? buffer : ".";
  const std::string lead = " Saved as ";
  const std::size_t room = static_cast<std::size_t>(gfx::kTextColumns - 4) - lead.size() - 1;
  std::string path = folder + "/" + name;
  if (path.size() > room) path = "..." + path.substr(path.size() - (room - 3));
  return lead + path + " ";
}

// The chart with a message on its bottom frame line.
gfx::Framebuffer WithBottomLine(const gfx::Framebuffer& chart, const std::string& text, std::uint8_t colour) {
  gfx::Framebuffer shown = chart;
  const std::string line = text.substr(0, gfx::kTextColumns - 4);
  const int column = (gfx::kTextColumns - static_cast<int>(line.size())) / 2 + 1;
  shown.Text(column, gfx::kTextLines, colour, line);
  return shown;
}

void ShowChart(TickexApp& app, gfx::GraphicsScreen& screen, const StockSlot& slot,
               const std::vector<PurchasePrice>& purchases) {
  std::string error;
  StockHeader header;
  PriceWindow days;
  const bool read = app.db.Open(error) && app.db.ReadHeader(slot.headerRecord, header, error) &&
                    app.db.ReadWindow(header.firstRecord, days, error);
  app.db.Close();
  if (!read) {
    kit::ShowFaultBox(app.kit(), "PROBLEM", "The stock's prices cannot be read:", error);
    return;
  }
  app.kit().CloseAllWindows();

  const ChartColours colours = ChartColoursOf(app.handover);

  int firstShownDay = FirstShownDayMin;
  std::string message = kChartKeys;
  std::uint8_t messageColour = gfx::kWhite;
  for (;;) {
    gfx::Framebuffer chart;
    DrawStockChart(chart, header.name, days, purchases, colours, firstShownDay);
    screen.Show(WithBottomLine(chart, message, messageColour));
    const int key = screen.WaitKey();
    message = kChartKeys;
    messageColour = gfx::kWhite;
    if (key == keys::F1) {
      firstShownDay = std::max(FirstShownDayMin, firstShownDay - ChartPanDays);
    } else if (key == keys::F2) {
      firstShownDay = std::min(FirstShownDayMax, firstShownDay + ChartPanDays);
    } else if (key == 'S' || key == 's') {
      // A new file, never one through a link planted under the name.
      std::string path;
      if (gfx::CreateNewPng(chart, PictureStem(header.name, app.services.dos.Now()), path, error)) {
        message = SavedMessage(path);
        messageColour = gfx::kYellow;
      } else {
        message = " Not saved: " + error + " ";
        messageColour = gfx::kLightRed;
      }
    } else {
      break;
    }
  }
  screen.Leave();
}

}  // namespace

void StockGraph(TickexApp& app) {
  kit::WindowKit& kit = app.kit();
  app.db.Close();
  kit.CloseAllWindows();

  // The portfolio is read once; a missing one simply means no purchase line.
  std::vector<PurchasePrice> purchases;
  std::string error;
  bool portfolioFault = !ReadPurchasePrices(purchases, error);
  kit.BindNavigationKey(1, keys::Left);
  kit.BindNavigationKey(2, keys::Right);

  int lastChosen = 0;
  for (;;) {
    kit.SetScreenLines(25);
    app.ClearAll();
    if (portfolioFault) {
      kit::ShowFaultBox(app.kit(), "PROBLEM", "folio.dat cannot be read; charts show no purchase price:", error);
      portfolioFault = false;
    }
    app.Open(win::Module, 5, 3, 76, 23, 179, kModuleColour, "Stock Graphing Module");
    static const char* const kHelp[] = {
        "You are in the stock graphing module ",   "of this program!  Select the stock you",
        "wish to graph with either the mouse or",  "the arrow keys. Then press either the ",
        "the left mouse button or the enter key.", "Once selected you will be given the ",
        "the option to Accept, Retry or Cancel"};
    for (int i = 0; i < 7; ++i) kit.PrintAt(win::Module, 27, i + 1, kModuleColour, kHelp[i]);
    kit.PrintAt(win::Module, 27, 10, kModuleColour, "Press Esc to return to Main Menu");
    FreeMouse(app);
    StockPick pick = PickStock(kit, win::Module, app.stocks, lastChosen, kModuleColour, kModuleColour, 7);
    if (pick.cancelled) break;
    const int choice = ConfirmChoice(kit, win::Module, 35, 15, app.Colour(7, 4), app.Colour(7, 4));
    if (choice != ChoiceAccept) continue;
    if (app.graphics == nullptr) {
      kit::ShowFaultBox(app.kit(), "PROBLEM", "This screen cannot show graphics;", "use the stockchart tool to make a picture.");
      continue;
    }
    ShowChart(app, *app.graphics, app.stocks.slots[static_cast<size_t>(pick.item)], purchases);
  }
  kit.CloseAllWindows();
  app.db.Close();
}

}  // namespace stock
