#pragma once
// Lottery files with real drawings that ship with the analyser, built into
// the binary so a new data directory can start with them.
#include <string>
#include <utility>
#include <vector>

namespace lottery {

// {file name, file bytes} of each sample lottery.
std::vector<std::pair<std::string, std::string>> SampleLotteries();

}  // namespace lottery
