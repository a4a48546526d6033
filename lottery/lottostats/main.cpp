// lottostats: wires the command line and the standard streams to the tool.
#include <iostream>

#include "lottery/lottostats/lottostats.h"

int main(int argc, char** argv) {
  return lottostats::RunLottostats(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
