#pragma once
// tickprint, the trading sheet: every stock's newest day, its indexes and
// the portfolio's holdings printed on one sheet, and each stock's chart
// saved as a picture beside it.
#include <string>
#include <vector>

#include "kits/dos/printer.h"
#include "stock/chart/stock_chart.h"
#include "stock/screens/outside_program.h"
#include "stock/tickprint/trading_sheet.h"

namespace stock {

// The program's routine: what the sheet holds, Print or Cancel, then where
// the sheet and the pictures went.
void RunTickprint(OutsideProgram& app);

// The sheet's content from the stock files and folio.dat of the working
// directory. False with a message when a stock's records cannot be read;
// a portfolio that cannot be read is left out and said so on the sheet.
bool GatherSheet(OutsideProgram& app, TradingSheet& sheet, std::string& error);

// What became of the print job.
struct SheetPrintout {
  bool printed = false;
  std::string destination;  // where the printer says the sheet went: a file, "lp", or the file it was
                            // kept in when the queue did not take it
  std::string fault;        // the printer's word why it was not printed (lines separated by '\n')
};

// Sends the sheet to the printer (which keeps a job its queue refuses as a
// printout file, and says so).
SheetPrintout PrintSheet(dos::Printer& printer, const std::string& title, const std::string& sheetText);

// Where the pictures go: the sheet's own file name without ".txt" when the
// sheet became (or was kept as) a file, else a name of the same form in the
// printer's folder.
std::string PictureStem(const dos::Printer& printer, const SheetPrintout& printout, const std::string& title,
                        const dos::DateTime& now);

struct ChartPictures {
  std::vector<std::string> saved;  // paths, one per stock, in the sheet's order
  int failed = 0;
  std::string firstError;
};

// Each stock's chart, as the tracker's graph draws it, saved as
// STEM-NAME.png (two stocks of one file name get "-2", "-3", ...).
ChartPictures SaveCharts(const TradingSheet& sheet, const std::string& stem, const ChartColours& colours);

// A path as the user knows it: from the data directory on when it lies in
// the printer's folder ("printouts/..."), otherwise as it stands; in the
// screen's code page.
std::string ShownPath(const dos::Printer& printer, const std::string& path);

}  // namespace stock
