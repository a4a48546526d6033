#pragma once
// The lottery file builder as a whole: its services, the hand-over block it
// was started with, and the one save buffer of MainWindow. One run does one
// job (build or delete a lottery file) and then starts the analyser again.
#include <string>
#include <string_view>

#include "lottery/screens/build_lottery_file.h"
#include "lottery/screens/lottery_screen.h"

namespace lottery {

// The builder keeps nothing beyond what every lottery program started with
// the block keeps.
using NumbfileApp = LotteryScreen;

// How the builder ended.
enum class NumbfileExit {
  NothingToDo,    // started with a command word that names no BuilderCommand
  StartedNumbix,  // the analyser took over (only seen by tests)
  StartFailed,    // the analyser could not be started; the user was told
};

// Sets up the kit, runs the job the command word names (AddLottery builds a
// file, DeleteLottery deletes one) and starts "numbix" with the hand-over
// block as it came in.
NumbfileExit RunNumbfile(NumbfileApp& app);

// The list of lottery files, the last warning, and the deletion of the
// chosen .LOT file and its .HIS file.
void DeleteLotteryFile(NumbfileApp& app);

}  // namespace lottery
