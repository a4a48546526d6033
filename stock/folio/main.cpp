// folio: wires the real terminal and dos layer together and runs the
// portfolio manager.
#include <cstdio>

#include "kits/dos/printer.h"
#include "kits/dos/program_start.h"
#include "kits/terminal/program_host.h"
#include "kits/usage/usage.h"
#include "stock/common/stock_handover.h"
#include "stock/folio/folio_app.h"

int main(int argc, char** argv) {
  const usage::Program program = usage::ScreenProgram(
      "folio", "The portfolio manager of THE MARKETEER, started by the tracker's (B)egin; full screen.\n");
  std::string dataOption;
  // A status of 0 or more ends the program with that exit code; a negative one means carry on.
  if (const int status = usage::ParseScreenProgram(program, argc, argv, dataOption); status >= 0) return status;
  stock::StockHandover block;
  if (!stock::DeserializeHandover(dos::TakeHandoverBlock(), block)) {
    std::fprintf(stderr, "folio: the block handed over by the program that started it is damaged; "
                         "going on with an empty stock list.\n");
    // A fresh block, so nothing a failed reading may have left behind reaches the app.
    block = stock::StockHandover{};
  }
  term::ProgramHost host;
  host.UseDataOption(dataOption);
  // The block has to be read before this, since it says whether the start takes place in the data
  // directory.
  if (!host.Start("folio", "stock", block.inDataDirectory != 0)) return 1;
  dos::SpoolPrinter printer(host.DataRoot());
  stock::FolioApp app({host.Kit(), host.Dos(), printer}, block);
  // Set before RunFolio, which shows the report once, ahead of the first portfolio screen.
  app.folderRecoveryReport = host.RecoveryReport();
  stock::RunFolio(app);
  return 0;
}
