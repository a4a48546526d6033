#pragma once
// The clip libraries the lottery programs ship (lottery.slb, help.slb), built
// into the binary so a data folder can be laid out without the source tree.
// The sound kit plays any clip library; which ones ship is the lottery's.
#include <string>
#include <utility>
#include <vector>

namespace lottery {

// {file name, file bytes} for lottery.slb and help.slb.
std::vector<std::pair<std::string, std::string>> ClipLibraries();

}  // namespace lottery
