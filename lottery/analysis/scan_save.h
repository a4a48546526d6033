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
// files, the loaded lottery and the ranking are then as they were (unless
// the change was left for the next start to finish, as it rarely is when
// the disk fails between two renames).
int SaveScanEntry(AnalysisContext& state, bool writeHistory);

}  // namespace lottery
