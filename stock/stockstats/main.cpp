// stockstats: wires the command line and the standard streams to the tool.
#include <iostream>

#include "stock/stockstats/stockstats.h"

int main(int argc, char** argv) {
  return stockstats::RunStockstats(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
