#pragma once
// The converter for scripts: `remaker DATADIR NAME.LOT FILE` imports the
// new drawings of a results file into an existing lottery without a
// terminal.
#include <string>
#include <vector>

#include "lottery/common/draw_date.h"

namespace lottery {

struct CommandOutcome {
  int status = 0;                   // 0 done, 1 nothing written (the last error says why)
  std::string summary;              // the one line for standard output
  std::vector<std::string> errors;  // lines for standard error: refused rows, then the reason of a failure
};

// DATADIR is the folder holding "lotto" (or the lotto folder itself), NAME
// a lottery file in it (".LOT" added when missing), FILE the results file as
// the script names it. Nothing is written unless the import runs.
CommandOutcome RunImportCommand(const std::string& dataDir, const std::string& lotteryName,
                                const std::string& resultsPath, const DrawDate& today);

}  // namespace lottery
