// marketeer: starts the stock tracker with the colours of the stock folder's
// defaults. Run it in the data directory (the folder holding stock/).
#include "kits/terminal/program_host.h"
#include "kits/usage/usage.h"
#include "stock/launcher/launcher_app.h"

int main(int argc, char** argv) {
  const usage::Program program = usage::ScreenProgram(
      "marketeer", "Starts THE MARKETEER (tickex) with the colours of the stock folder's defaults,\n"
                   "stock/presets.cfg (a damaged file is said in a box and the defaults used).\n");
  std::string dataOption;
  if (const int status = usage::ParseScreenProgram(program, argc, argv, dataOption); status >= 0) return status;
  term::ProgramHost host;
  host.UseDataOption(dataOption);
  if (!host.Start("marketeer", "stock", false)) return 1;
  return stock::RunLauncher(host.Kit(), host.Dos(), host.RecoveryReport()) == stock::LauncherExit::Started ? 0 : 1;
}
