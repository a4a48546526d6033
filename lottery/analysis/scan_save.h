#pragma once
// Posting a drawing, the one way every command posts one: the drawing of
// slot 0 counted into the position hits and the history moved on, then the
// lottery file (and, after a scan, the scan history file) written as one
// change.
#include "lottery/analysis/analysis_types.h"

namespace lottery {

// Posts the drawing of slot 0 in memory (PostDrawingInMemory, with the
// context's bias and weights, leaving the Highest Hit ranking it counted
// with), then replaces the history file with the table as it now stands
// (when `writeHistory`) and the lottery file, as one change: after a kill at
// any point both files are old or both are new once a program holding the
// data folder's lock has started again.
//
// The one failure rule: a change that does not happen posts nothing. The
// return is then an error code for dos::FileErrorText, and the files, the
// loaded lottery and the ranking are as they were, so no later save writes
// a drawing whose posting failed (unless the change was left for the next
// start to finish, as it rarely is when the disk fails between two
// renames: the drawing then stays posted, as the files will hold it).
int PostDrawing(AnalysisContext& state, bool writeHistory = false);

}  // namespace lottery
