// tickex: wires the real terminal, dos layer and printer together and runs
// the stock tracker.
#include <cstdio>

#include "kits/dos/printer.h"
#include "kits/dos/program_start.h"
#include "kits/terminal/program_host.h"
#include "kits/usage/usage.h"
#include "stock/common/stock_handover.h"
#include "kits/graphics/terminal/terminal_graphics_screen.h"
#include "stock/tickex/tickex_app.h"

// Turns the command line and the hand-over block into a running tracker. The hand-over is read
// before the host starts, because it decides how the data directory is found. Host, printer and
// graphics screen are locals that outlive TrackerMenu, which works through the references and the
// pointer stored in app.
int main(int argc, char** argv) {
  const usage::Program program = usage::ScreenProgram(
      "tickex", "THE MARKETEER, the stock-price tracker, full screen on a terminal of 80 x 25 or more\n"
                "(marketeer starts it with the colours of stock/presets.cfg).\n");
  std::string dataOption;
  // A status of 0 or more ends the program with that exit code; a negative one means carry on.
  if (const int status = usage::ParseScreenProgram(program, argc, argv, dataOption); status >= 0) return status;
  stock::StockHandover handover;
  if (!stock::DeserializeHandover(dos::TakeHandoverBlock(), handover)) {
    std::fprintf(stderr, "tickex: the hand-over block was not understood; starting afresh\n");
    handover = stock::StockHandover{};
  }
  term::ProgramHost host;
  host.UseDataOption(dataOption);
  // StartStockProgram sets inDataDirectory to 1, since a program it starts is already in the data
  // directory and must not look for "stock" inside it.
  if (!host.Start("tickex", "stock", handover.inDataDirectory != 0)) return 1;
  dos::SpoolPrinter printer(host.DataRoot());
  stock::TickexApp app(stock::StockServices{host.Kit(), host.Dos(), printer});
  // Must precede TrackerMenu: BuildMainScreen puts in the system date only when the trading date
  // handed over is blank.
  app.handover = handover;
  app.folderRecoveryReport = host.RecoveryReport();
  // A folder we may not write: the stocks are shown, every change refused.
  if (host.ReadOnlyFolder()) app.db.SetReadOnly(host.ReadOnlyReason());
  gfx::TerminalGraphicsScreen graphics(host.Face());
  app.graphics = &graphics;
  stock::TickexExit exit = stock::TrackerMenu(app);
  // Quit and StartedProgram both exit with 0; only DataError goes on to exit with 1.
  if (exit != stock::TickexExit::DataError) return 0;
  host.LeaveFolderUntouched();
  return 1;
}
