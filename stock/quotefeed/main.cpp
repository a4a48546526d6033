// quotefeed: the price import, started by the tracker's (U)pdate Stock >
// Import ASCII File; with arguments, the import without a terminal.
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "stock/quotefeed/quotefeed_app.h"
#include "stock/screens/outside_main.h"

int main(int argc, char** argv) {
  if (argc > 1) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return stock::RunQuotefeedCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                                      {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
  }
  return stock::RunOutsideMain("quotefeed", stock::RunQuotefeed);
}
