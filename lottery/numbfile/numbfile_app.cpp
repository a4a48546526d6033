// The builder's start-up, its dispatch on the command word and the start of
// the analyser afterwards.
#include "lottery/numbfile/numbfile_app.h"

namespace lottery {

NumbfileExit RunNumbfile(NumbfileApp& app) {
  StartLotteryKit(app);
  // The block goes back to the analyser as it came, whatever the screens do.
  const HandoverBlock block = app.handover;
  switch (BuilderCommandOf(block)) {
    case BuilderCommand::AddLottery:
      BuildLotteryFile(app);
      break;
    case BuilderCommand::DeleteLottery:
      DeleteLotteryFile(app);
      break;
    case BuilderCommand::None:
      return NumbfileExit::NothingToDo;
  }
  return StartAnalyser(app, block) ? NumbfileExit::StartedNumbix : NumbfileExit::StartFailed;
}

}  // namespace lottery
