#pragma once
// The lottostats command: `lottostats [--csv] [--png FILE] [--power-balls N]
// DATADIR NAME.LOT`. Reads DATADIR/lotto/NAME.LOT and RANDOMNO.DAT beside it
// and never writes into that folder.
#include <ostream>
#include <string>
#include <vector>

namespace lottostats {

// The tables (or the CSV) go to `out`, messages to `err`. Returns the exit
// status: 0 done, 1 input that cannot be used, 2 a command line that cannot.
int RunLottostats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lottostats
