// quotefeed: the price import, started by the tracker's (U)pdate Stock >
// Import ASCII File; with arguments, the import without a terminal.
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "kits/usage/usage.h"
#include "stock/quotefeed/quotefeed_app.h"
#include "stock/screens/outside_main.h"

// Without arguments, or when the first one begins with --data, the full-screen import runs; any
// other first argument, --help included, goes to the command form, which returns before a terminal
// is opened.
int main(int argc, char** argv) {
  std::string dataOption;
  if (argc > 1 && std::strncmp(argv[1], "--data", 6) == 0) {
    const usage::Program program = usage::ScreenProgram(
        "quotefeed", "The price import of THE MARKETEER, full screen (quotefeed --help gives the command form).\n");
    // Zero or more ends the program with that exit status; a negative status lets the run go on.
    if (const int status = usage::ParseScreenProgram(program, argc, argv, dataOption); status >= 0) return status;
  } else if (argc > 1) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 124 and 2 become 2024 and 3.
    return stock::RunQuotefeedCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                                      {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
  }
  return stock::RunOutsideMain("quotefeed", stock::RunQuotefeed, dataOption);
}
