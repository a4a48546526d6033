// The trading sheet module: what the sheet will hold, Print or Cancel, the
// printing and the pictures, then where they went.
#include <algorithm>

#include "kits/codepage/cp437.h"
#include "kits/dos/date_text.h"
#include "kits/dos/dos_services.h"
#include "kits/window_kit/dialogs.h"
#include "stock/common/number_text.h"
#include "stock/common/trading_dates.h"
#include "stock/screens/choice_box.h"
#include "stock/tickprint/tickprint_app.h"
#include "stock/screens/stock_windows.h"

namespace stock {
namespace keys = kit::keys;
namespace win = stock_windows;

namespace {

constexpr std::uint8_t kModuleColour = 63;

std::string Plural(std::size_t n, const char* one, const char* many) {
  // Only 1 takes the singular; 0 gives "0 stocks".
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The trading date in force; a sheet printed without the tracker's date
// takes the system date, as the tracker itself does.
std::string SheetDate(OutsideProgram& app) {
  // A date of nothing but spaces counts as missing too.
  if (!TrimRight(app.tradingDate()).empty()) return app.tradingDate();
  const dos::DateTime now = app.services.dos.Now();
  return TradingDateText({now.year, now.month, now.day});
}

// True for Print.
bool AskToPrint(OutsideProgram& app, const TradingSheet& sheet) {
  kit::WindowKit& kit = app.kit();
  app.ClearAll();
  app.Open(win::Module, 5, 3, 76, 23, 179, kModuleColour, "Trading Sheet Module");
  const std::string date = dos::DateAsTyped(sheet.tradingDate);
  const std::vector<std::string> lines = {
      "You are in the trading sheet module. The sheet for the",
      "trading date " + date + " lists every stock's newest day with its",
      "change from the day before, both indexes and the day's",
      "signal, and the portfolio's holdings with their value.",
      "Each stock's chart is saved as a picture beside it.",
  };
  for (std::size_t i = 0; i < lines.size(); ++i) kit.PrintAt(win::Module, 5, 1 + static_cast<int>(i), 0, lines[i]);
  std::string holdings;
  switch (sheet.portfolio.state) {
    case SheetPortfolio::State::Absent: holdings = "no portfolio"; break;
    case SheetPortfolio::State::Unreadable: holdings = "the portfolio cannot be read"; break;
    case SheetPortfolio::State::Read:
      holdings = Plural(sheet.portfolio.holdings.size(), "purchase", "purchases") + " in the portfolio";
      break;
  }
  kit.PrintAt(win::Module, 5, 8, 0, Plural(sheet.stocks.size(), "stock", "stocks") + ", " + holdings + ".");
  kit.PrintAt(win::Module, 5, 17, 0, "Pressing Esc returns to the Main Menu.");
  // Left and Right are bound as navigation keys 1 and 2 only while the two buttons wait for an
  // answer.
  kit.BindNavigationKey(1, keys::Left);
  kit.BindNavigationKey(2, keys::Right);
  FreeMouse(app);
  const std::uint8_t button = app.Colour(7, 4);
  // Buttons count from 1 in the order of this list, so 1 is Print. Any other result is taken as
  // no, and nothing is printed.
  const int chosen = kit::LetteredChoice(
      kit, win::Module, {{24, 12, "Print", button, button}, {36, 12, "Cancel", button, button}}, 1, 2);
  // Both bindings are cleared whatever the answer was, so the outcome box shown later does not
  // inherit them.
  kit.BindNavigationKey(1, 0);
  kit.BindNavigationKey(2, 0);
  return chosen == 1;
}

void ShowProgress(OutsideProgram& app, const std::string& text) {
  // The padding wipes the message before it: "Saving the charts ..." is shorter than "Printing the
  // trading sheet ..." and would leave its tail behind. The refresh is done at once because the
  // work that follows keeps the program busy.
  app.kit().PrintAt(win::Module, 5, 14, 0, PadTo(text, 60));
  app.kit().Refresh();
}

// Builds the text of the closing box: first what became of the sheet, then the saved pictures,
// then the ones that failed. The stem must be the one SaveCharts was given, because the picture
// names are cut by its length.
std::vector<std::string> OutcomeLines(OutsideProgram& app, const TradingSheet& sheet, const SheetPrintout& printout,
                                      const ChartPictures& pictures, const std::string& stem) {
  dos::Printer& printer = app.services.printer;
  std::vector<std::string> lines;
  const std::string date = dos::DateAsTyped(sheet.tradingDate);
  if (printout.printed) {
    const std::string& where = printout.destination;
    if (where == "lp") lines.push_back("The trading sheet for " + date + " went to the print queue.");
    else if (!where.empty()) lines.push_back("The trading sheet for " + date + " went to " + ShownPath(printer, where) + ".");
    else lines.push_back("The trading sheet for " + date + " was printed.");
  } else {
    // The printer's own words: why, and where it kept the sheet.
    lines.push_back("The trading sheet for " + date + " was not printed:");
    // Splits the fault at its line breaks: "a\nb" gives "a", then "b". For the last part find
    // returns npos, which min turns into the text's size, and the step past it ends the loop.
    for (std::size_t at = 0; at <= printout.fault.size();) {
      const std::size_t end = std::min(printout.fault.find('\n', at), printout.fault.size());
      lines.push_back(printout.fault.substr(at, end - at));
      at = end + 1;
    }
  }
  if (!pictures.saved.empty()) {
    // The pictures by their names alone: they all lie in the sheet's folder.
    const std::size_t folder = stem.rfind('/') + 1;
    auto name = [&](std::size_t i) { return pictures.saved[i].substr(folder); };
    const std::size_t count = pictures.saved.size();
    lines.push_back("");
    lines.push_back(count == 1 ? "The stock's chart is beside it, in " + ShownPath(printer, stem.substr(0, folder)) + ":"
                               : "The charts of the " + std::to_string(count) + " stocks are beside it, in " +
                                     ShownPath(printer, stem.substr(0, folder)) + ":");
    // Up to four pictures are named one by one; from five on only the first and last are, which
    // keeps the box short. The order is the sheet's, with failed charts absent.
    if (count <= 4) {
      for (std::size_t i = 0; i < count; ++i) lines.push_back("  " + name(i));
    } else {
      lines.push_back("  " + name(0) + " to");
      lines.push_back("  " + name(count - 1));
    }
  }
  if (pictures.failed > 0)
    lines.push_back(Plural(static_cast<std::size_t>(pictures.failed), "chart", "charts") +
                    " could not be saved: " + codepage::Utf8ToCp437(pictures.firstError) + ".");
  return lines;
}

}  // namespace

bool GatherSheet(OutsideProgram& app, TradingSheet& sheet, std::string& error) {
  // Starting from an empty sheet keeps a second call from adding its stocks to the first one's.
  // After a false return the sheet is only partly filled and must not be printed.
  sheet = TradingSheet{};
  sheet.tradingDate = SheetDate(app);
  sheet.printed = app.services.dos.Now();
  // The slots in use run from 1 to count; slot 0 is not read.
  for (int i = 1; i <= app.stocks.count; ++i) {
    SheetStock s;
    const StockSlot& slot = app.stocks.slots[static_cast<std::size_t>(i)];
    // The order matters: the header just read supplies the firstRecord from which the window of
    // days is read. If the header fails, the window is not tried and error keeps the header's
    // message.
    if (!app.db.ReadHeader(slot.headerRecord, s.header, error) || !app.db.ReadWindow(s.header.firstRecord, s.days, error))
      return false;
    sheet.stocks.push_back(s);
  }
  // Only the answer 1 counts as a portfolio being there; with any other the state stays Absent,
  // its default.
  if (app.services.dos.FileProbe(PortfolioFileName) == 1) {
    // The portfolio's fault goes into its own text and not into error, and the function still
    // returns true: only the stock records can stop the sheet.
    std::string why;
    if (ReadPortfolio(sheet.portfolio.holdings, why)) {
      sheet.portfolio.state = SheetPortfolio::State::Read;
    } else {
      sheet.portfolio.state = SheetPortfolio::State::Unreadable;
      sheet.portfolio.error = why;
    }
  }
  return true;
}

// Everything is gathered before the question is asked, so the screen can tell the user what the
// sheet will hold. Cancel returns without printing or writing a picture.
void RunTickprint(OutsideProgram& app) {
  TradingSheet sheet;
  std::string error;
  if (!GatherSheet(app, sheet, error)) {
    ShowFault(app, " SHEET NOT PRINTED ", "The stocks' records cannot be read: " + error);
    return;
  }
  if (!AskToPrint(app, sheet)) return;
  ShowProgress(app, "Printing the trading sheet ...");
  // The time is taken again because the user may have left the question standing. The sheet's
  // heading and a stem made by PictureStem both use this one value, so they agree.
  sheet.printed = app.services.dos.Now();
  const std::string title = "trading sheet " + sheet.tradingDate;
  const SheetPrintout printout = PrintSheet(app.services.printer, title, TradingSheetText(sheet));
  ShowProgress(app, "Saving the charts ...");
  // The stem can only be worked out after printing, since it may follow the file name the printer
  // reports.
  const std::string stem = PictureStem(app.services.printer, printout, title, sheet.printed);
  const ChartPictures pictures = SaveCharts(sheet, stem, ChartColoursOf(app.handover));
  // One failed chart is enough for the beep and the plainer title, even when the sheet itself was
  // printed.
  const bool fine = printout.printed && pictures.failed == 0;
  if (!fine) app.kit().Beep();
  ChoiceBox(app, fine ? " TRADING SHEET PRINTED " : " TRADING SHEET ", OutcomeLines(app, sheet, printout, pictures, stem),
            {"OK"});
}

}  // namespace stock
