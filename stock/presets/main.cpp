// PRESETS: the stock programs' defaults, started by the tracker's (M)odify Defaults.
#include "kits/usage/usage.h"
#include "stock/presets/presets_app.h"
#include "stock/screens/outside_main.h"

// Passes the defaults editor to the shared screen-program runner, which gets the data option
// filled in by the command line parser.
int main(int argc, char** argv) {
  const usage::Program program = usage::ScreenProgram(
      "PRESETS", "Edits the stock programs' colours, index lengths and first price entry, and saves them\nin stock/presets.cfg; started by the tracker's (M)odify Defaults; full screen.\n");
  std::string dataOption;
  // Parsing can finish the run: 0 or more is returned as exit code before any screen opens.
  if (const int status = usage::ParseScreenProgram(program, argc, argv, dataOption); status >= 0) return status;
  return stock::RunOutsideMain("PRESETS", stock::RunPresets, dataOption);
}
