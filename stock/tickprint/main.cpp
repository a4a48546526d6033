// tickprint: the trading sheet, started by the tracker's (P)rint Trading Sheet.
#include "kits/usage/usage.h"
#include "stock/screens/outside_main.h"
#include "stock/tickprint/tickprint_app.h"

int main(int argc, char** argv) {
  const usage::Program program = usage::ScreenProgram(
      "tickprint", "Prints the trading sheet of the trading date and saves each stock's chart beside it,\nstarted by the tracker's (P)rint Trading Sheet; full screen.\n");
  std::string dataOption;
  // A negative status means the command line was read and the program goes on. Zero or more ends
  // it here with that exit status, before RunOutsideMain is reached.
  if (const int status = usage::ParseScreenProgram(program, argc, argv, dataOption); status >= 0) return status;
  return stock::RunOutsideMain("tickprint", stock::RunTickprint, dataOption);
}
