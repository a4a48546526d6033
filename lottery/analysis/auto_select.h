#pragma once
// The automatic choice of strategy, bias and wheel size from the scan
// history file, run after every load and every scan.
#include <cstdint>
#include <string>

#include "lottery/analysis/analysis_types.h"

namespace lottery {

struct AutoSelectResult {
  int chosenRow = 0;        // 0 when no combination scored above 0
  std::int64_t bestScore = 0;
  // Set when a history file exists but is damaged: it is not used (the
  // choice falls back to Lowest Hit) and this text says so.
  std::string message;
};

// The wheel size as the status window shows it, whichever screen chose it:
// " 12 numbers", padded to 13.
std::string WheelSizeScreenText(int wheelSize);

// The score of one combination: for each h from 3 the stored count v gives
// round(sqrt(v)) for h = 3 and v * (h - 2)^h from 4 on, rounded halves to even.
std::int64_t CombinationScore(const std::int16_t* counts, int ticketSize);

// Sets biasOn (in memory only), wheelSize and wheelSizeText (" 14 numbers",
// as the wheel size screen says it) from the best combination and runs its ranking: rows 0..2 Lowest
// Hit, 3..4 Highest Hit, 5 Hot Numbers, 6..7 High Scatter.
AutoSelectResult AutoSelectStrategy(AnalysisContext& state);

}  // namespace lottery
