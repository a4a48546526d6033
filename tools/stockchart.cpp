// stockchart [--labels] DATADIR NAME OUT.png: draws the chart of one stock,
// as the tracker's graph screen shows it, and saves it as a PNG picture.
// DATADIR is the folder holding the stock files, or the data directory with a
// "stock" folder in it; folio.dat next to the stock files gives the purchase
// price. With --labels it also prints the chart's texts, one a line, as
// UTF-8 (what a screen without sharp pixels prints as text).
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "kits/codepage/cp437.h"
#include "kits/dos/folder_lock.h"
#include "kits/dos/terminal_text.h"
#include "kits/graphics/png_writer.h"
#include "kits/text/trim.h"
#include "kits/usage/usage.h"
#include "stock/chart/stock_chart.h"
#include "stock/common/stock_files.h"

namespace {

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
  const usage::Program program{
      "stockchart", {"stockchart [--labels] DATADIR NAME OUT.png"},
      "Draws the chart of the stock NAME of DATADIR/stock into the PNG file OUT.png, as the\n"
      "tracker's (G)raph a Stock shows it, without a terminal.\n"
      "  --labels  first lists the chart's texts, one a line\n"};
  if (const int status = usage::AnswerHelpOrVersion(program, argc, argv); status >= 0) return status;
  const bool labels = argc > 1 && std::string_view(argv[1]) == "--labels";
  if (labels) {
    --argc;
    ++argv;
  }
  if (argc != 4) return usage::WrongCommandLine(program, "takes a data folder, a stock name and a PNG file");
  std::string folder = argv[1];
  if (!IsFile(folder + "/stock.idx") && IsFile(folder + "/stock/stock.idx")) folder += "/stock";
  const std::string wanted = std::string(text::Trimmed(argv[2]));

  // A reader: a shared lock, so no writer changes the files meanwhile, and
  // an interrupted change is left for the writer to undo.
  dos::FolderLock lock;
  std::string message;
  const dos::LockOutcome locked = lock.Acquire(folder, "stockchart", dos::LockMode::Shared, message);
  if (locked == dos::LockOutcome::InUse || locked == dos::LockOutcome::Failed) {
    std::fprintf(stderr, "stockchart: %s\n", dos::TerminalSafe(message).c_str());
    return 1;
  }
  stock::StockDatabase db(folder);
  db.SetReadOnly("stockchart only reads them (starting tickex undoes it)");
  stock::StockList list;
  std::string error;
  if (!db.LoadStockList(list, error)) {
    std::fprintf(stderr, "stockchart: %s\n", dos::TerminalSafe(error).c_str());
    return 1;
  }
  int slot = 0;
  for (int i = 1; i <= list.count && slot == 0; ++i)
    if (list.slots[static_cast<size_t>(i)].name == wanted) slot = i;
  if (slot == 0) {
    std::fprintf(stderr, "stockchart: no stock named \"%s\" in %s\n", dos::TerminalSafe(wanted).c_str(), dos::TerminalSafe(folder).c_str());
    return 1;
  }
  const stock::StockSlot& s = list.slots[static_cast<size_t>(slot)];
  stock::StockHeader header;
  stock::PriceWindow days;
  if (!db.ReadHeader(s.headerRecord, header, error) || !db.ReadWindow(header.firstRecord, days, error)) {
    std::fprintf(stderr, "stockchart: %s\n", dos::TerminalSafe(error).c_str());
    return 1;
  }
  db.Close();

  std::vector<stock::PurchasePrice> purchases;
  if (!stock::ReadPurchasePrices(purchases, error, folder + "/" + stock::PortfolioFileName))
    std::fprintf(stderr, "stockchart: portfolio left out: %s\n", dos::TerminalSafe(error).c_str());

  gfx::Framebuffer frame;
  stock::DrawStockChart(frame, header.name, days, purchases, stock::ChartColours{});
  // A new file: an existing one, or a link, at OUT.png is refused.
  bool taken = false;
  if (!gfx::CreatePng(frame, argv[3], error, taken)) {
    std::fprintf(stderr, "stockchart: %s\n", dos::TerminalSafe(error).c_str());
    return 1;
  }
  if (labels) {
    for (const gfx::TextLabel& label : frame.Labels()) {
      const std::string text = std::string(text::Trimmed(label.text));
      if (!text.empty()) std::printf("%s\n", dos::TerminalSafe(codepage::Cp437TextToUtf8(text)).c_str());
    }
  }
  return 0;
}
