#pragma once
// The clip libraries that ship with the lottery programs, built into the
// binary so a data folder can be laid out without the source tree.
#include <string>
#include <utility>
#include <vector>

namespace sound {

// {file name, file bytes} for lottery.slb and help.slb.
std::vector<std::pair<std::string, std::string>> BundledLibraries();

}  // namespace sound
