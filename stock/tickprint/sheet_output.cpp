// Where the trading sheet and its pictures go: the printer, and the chart
// pictures beside the sheet.
#include <sys/stat.h>


#include "kits/codepage/cp437.h"
#include "kits/graphics/png_writer.h"
#include "stock/tickprint/tickprint_app.h"

namespace stock {

namespace {

// An empty folder name stands for the working directory.
std::string FolderOr(const std::string& folder) { return folder.empty() ? std::string(".") : folder; }

bool EndsWith(const std::string& text, const std::string& end) {
  // The size test must come first: with a text shorter than the ending the subtraction would wrap
  // around and compare would throw.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

SheetPrintout PrintSheet(dos::Printer& printer, const std::string& title, const std::string& sheetText) {
  SheetPrintout out;
  out.fault = printer.Print(title, sheetText);
  // An empty fault is what marks success. The destination is asked for either way, since a refused
  // job may still have been kept as a file.
  out.printed = out.fault.empty();
  out.destination = printer.LastDestination();
  return out;
}

std::string PictureStem(const dos::Printer& printer, const SheetPrintout& printout, const std::string& title,
                        const dos::DateTime& now) {
  const std::string& file = printout.destination;
  // "printouts/a.txt" gives "printouts/a". The queue's "lp" has neither ending nor slash, so its
  // stem is made from the title and time below.
  if (EndsWith(file, ".txt") && file.find('/') != std::string::npos) return file.substr(0, file.size() - 4);
  return dos::PrintoutStem(FolderOr(printer.PrintoutFolder()), title, now);
}

ChartPictures SaveCharts(const TradingSheet& sheet, const std::string& stem, const ChartColours& colours) {
  ChartPictures pictures;
  const std::size_t slash = stem.rfind('/');
  // The result is ignored because the folder usually exists; a real failure shows up as pictures
  // that cannot be saved. Only the last folder level is made.
  if (slash != std::string::npos && slash > 0) ::mkdir(stem.substr(0, slash).c_str(), 0777);
  std::vector<PurchasePrice> purchases;
  if (sheet.portfolio.state == SheetPortfolio::State::Read) purchases = PurchasePrices(sheet.portfolio.holdings);
  for (const SheetStock& s : sheet.stocks) {
    const std::string base = stem + "-" + ChartNamePart(s.header.name);
    gfx::Framebuffer frame;
    DrawStockChart(frame, s.header.name, s.days, purchases, colours);
    std::string error;
    // A new file each: a name taken (by a file, or a link planted there)
    // moves on to the next, so nothing is written through a link.
    std::string path;
    if (gfx::CreateNewPng(frame, base, path, error)) {
      pictures.saved.push_back(path);
    } else {
      // Only the first error is kept, and the loop goes on, so one bad picture does not cost the
      // others.
      if (pictures.failed++ == 0) pictures.firstError = error;
    }
  }
  return pictures;
}

std::string ShownPath(const dos::Printer& printer, const std::string& path) {
  const std::string folder = printer.PrintoutFolder();
  if (folder.empty()) return codepage::Utf8ToCp437(path);
  const std::size_t slash = folder.rfind('/');
  // The root is the part before the folder's last name: a folder "/data/printouts" gives "/data/",
  // and "/data/printouts/a.txt" is shown as "printouts/a.txt".
  const std::string root = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
  if (!root.empty() && path.compare(0, root.size(), root) == 0) return codepage::Utf8ToCp437(path.substr(root.size()));
  return codepage::Utf8ToCp437(path);
}

}  // namespace stock
