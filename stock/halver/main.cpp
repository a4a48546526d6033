// HALVER: the stock splits, started by the tracker's (S)plit Stock.
#include "kits/usage/usage.h"
#include "stock/halver/halver_app.h"
#include "stock/screens/outside_main.h"

// Hands the split routine to the shared screen-program runner, once the command line has been
// parsed.
int main(int argc, char** argv) {
  const usage::Program program = usage::ScreenProgram(
      "HALVER", "Splits a stock (2:1, 3:2, 3:1, 1:2 or any a:b) and, when asked, the portfolio's holdings of\nit; started by the tracker's (S)plit Stock; full screen.\n");
  std::string dataOption;
  // A status of 0 or more is the exit code and ends here; a negative one goes on.
  if (const int status = usage::ParseScreenProgram(program, argc, argv, dataOption); status >= 0) return status;
  return stock::RunOutsideMain("HALVER", stock::RunHalver, dataOption);
}
