#pragma once
// Everything the analyser keeps for the whole run, in one object that the
// routines take by reference. `NumbixState state;` is a fresh start-up state
// (no file, no strategy, no wheel size, weights built). The analysis routines
// take the AnalysisContext part; the screens take the whole.
#include <string>
#include <vector>

#include "lottery/analysis/analysis_types.h"
#include "lottery/common/handover.h"
#include "lottery/common/notice_code.h"

namespace lottery {

struct NumbixState : AnalysisContext {
  NoticeCode pendingNotice = NoticeCode::None;
  HandoverBlock handover;
  // What the folder lock's start-up recovery did with an interrupted save
  // ("" for nothing): told once, before the main screen.
  std::string recoveryReport;
  // Where the print jobs of the last command went, one line each, for the
  // main screen to show when it is built again.
  std::vector<std::string> printedLines;
  // Why the lottery folder may not be written ("" when it may): the commands
  // that change the lottery files are then refused.
  std::string readOnlyReason;
};

}  // namespace lottery
