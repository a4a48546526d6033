// marketeer: starts the stock tracker with the colours of the stock folder's
// defaults. Run it in the data directory (the folder holding stock/).
#include "kits/terminal/program_host.h"
#include "stock/launcher/launcher_app.h"

int main() {
  term::ProgramHost host;
  if (!host.Start("marketeer", "stock", false)) return 1;
  return stock::RunLauncher(host.Kit(), host.Dos()) == stock::LauncherExit::Started ? 0 : 1;
}
