// The builder's start-up, its dispatch on the command word and the start of
// the analyser afterwards.
#include "lottery/numbfile/numbfile_app.h"

namespace lottery {

NumbfileExit RunNumbfile(NumbfileApp& app) {
  StartLotteryKit(app);
  // The block goes back to the analyser as it came, whatever the screens do.
  const HandoverBlock block = app.handover;
  if (block.commandWord == static_cast<std::int16_t>(BuilderCommand::AddLottery))
    BuildLotteryFile(app);
  else if (block.commandWord == static_cast<std::int16_t>(BuilderCommand::DeleteLottery))
    DeleteLotteryFile(app);
  else
    return NumbfileExit::NothingToDo;
  return StartAnalyser(app, block) ? NumbfileExit::StartedNumbix : NumbfileExit::StartFailed;
}

}  // namespace lottery
