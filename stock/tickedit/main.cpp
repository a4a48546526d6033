// tickedit: the stock history editor, started by the tracker's (E)dit History.
#include "kits/usage/usage.h"
#include "stock/screens/outside_main.h"
#include "stock/tickedit/tickedit_app.h"

int main(int argc, char** argv) {
  const usage::Program program = usage::ScreenProgram(
      "tickedit", "Corrects a stock's stored days (date, prices, volume); started by the tracker's (E)dit\nHistory; full screen.\n");
  std::string dataOption;
  // A status of 0 or more ends the run here and becomes the exit code; a negative one lets the
  // editor start, with dataOption handed on to RunOutsideMain.
  if (const int status = usage::ParseScreenProgram(program, argc, argv, dataOption); status >= 0) return status;
  return stock::RunOutsideMain("tickedit", stock::RunTickedit, dataOption);
}
