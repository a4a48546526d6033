#include "lottery/analysis/scan_save.h"

#include "kits/dos/file_change.h"
#include "lottery/analysis/ranking.h"
#include "lottery/analysis/scan_history.h"
#include "lottery/common/post_drawing.h"

namespace lottery {

int PostDrawing(AnalysisContext& state, bool writeHistory) {
  // What a change that does not happen puts back: the drawing is then not
  // posted in memory either, where a later save of the lottery file alone
  // would write it without its history counts.
  const LotteryData lotteryBefore = state.lottery;
  const AnalysisState analysisBefore = state.analysis;
  PostDrawingInMemory(state.lottery, state.analysis, state.settings.biasOn, state.biasWeights);
  state.analysis.strategyName = HighestHitName;
  // The journal of the change lives in the data folder, where the folder
  // lock's start-up finds it; the drive prefix names that folder.
  dos::FileChange change(".");
  if (writeHistory)
    change.Replace(HistoryFileName(state.dataDrive, state.lottery.fileName),
                   ScanHistoryText(state.scanTable, state.lottery.ticketSize));
  change.Replace(state.dataDrive + TrimmedName(state.lottery.fileName), FormatLotteryFile(state.lottery));
  const int error = change.Commit();
  if (error != 0 && !change.LeftForRecovery()) {
    state.lottery = lotteryBefore;
    state.analysis = analysisBefore;
  }
  return error;
}

}  // namespace lottery
