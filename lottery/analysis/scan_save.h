#pragma once
// The scan's "Save Entry": the scan history file and the lottery file with
// the new drawing posted, written as one change.
#include "lottery/analysis/analysis_types.h"

namespace lottery {

// Posts the drawing of slot 0 in memory (as PostDrawing does), then replaces
// the history file with the table as it now stands (when `writeHistory`)
// and the lottery file, as one change: after a kill at any point both files
// are old or both are new once a program holding the data folder's lock has
// started again. Returns 0 or an error code for dos::FileErrorText; the
// files are then as they were (the drawing stays posted in memory).
int SaveScanEntry(AnalysisContext& state, bool writeHistory);

}  // namespace lottery
