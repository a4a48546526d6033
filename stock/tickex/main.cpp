// tickex: wires the real terminal, dos layer and printer together and runs
// the stock tracker.
#include <cstdio>

#include "kits/dos/printer.h"
#include "kits/terminal/program_host.h"
#include "stock/common/stock_handover.h"
#include "kits/graphics/terminal/terminal_graphics_screen.h"
#include "stock/tickex/tickex_app.h"

int main() {
  stock::StockHandover handover;
  if (!stock::DeserializeHandover(dos::TakeHandoverBlock(), handover)) {
    std::fprintf(stderr, "tickex: the hand-over block was not understood; starting afresh\n");
    handover = stock::StockHandover{};
  }
  term::ProgramHost host;
  if (!host.Start("tickex", "stock", handover.inDataDirectory != 0)) return 1;
  dos::SpoolPrinter printer(host.DataRoot());
  stock::TickexApp app(stock::StockServices{host.Kit(), host.Dos(), printer});
  app.handover = handover;
  // A folder we may not write: the stocks are shown, every change refused.
  if (host.ReadOnlyFolder()) app.db.SetReadOnly(host.ReadOnlyReason());
  gfx::TerminalGraphicsScreen graphics(host.Face());
  app.graphics = &graphics;
  stock::TickexExit exit = stock::TrackerMenu(app);
  if (exit != stock::TickexExit::DataError) return 0;
  host.LeaveFolderUntouched();
  return 1;
}
