// folio: wires the real terminal and dos layer together and runs the
// portfolio manager.
#include <cstdio>

#include "kits/dos/printer.h"
#include "kits/terminal/program_host.h"
#include "stock/common/stock_handover.h"
#include "stock/folio/folio_app.h"

int main() {
  stock::StockHandover block;
  if (!stock::DeserializeHandover(dos::TakeHandoverBlock(), block)) {
    std::fprintf(stderr, "folio: the block handed over by the program that started it is damaged; "
                         "going on with an empty stock list.\n");
    // Starts again from a fresh block, so nothing a failed read left behind reaches the stock
    // list.
    block = stock::StockHandover{};
  }
  term::ProgramHost host;
  // The block is read before this because it tells the host about the data directory.
  if (!host.Start("folio", "stock", block.inDataDirectory != 0)) return 1;
  dos::SpoolPrinter printer(host.DataRoot());
  // Host and printer are declared before the app and so outlive it.
  stock::FolioApp app({host.Kit(), host.Dos(), printer}, block);
  stock::RunFolio(app);
  return 0;
}
