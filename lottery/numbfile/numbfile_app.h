#pragma once
// The lottery file builder as a whole: its services, the hand-over block it
// was started with, and the one save buffer of MainWindow. One run does one
// job (build or delete a lottery file) and then starts the analyser again.
#include <string>
#include <string_view>

#include "kits/window_kit/window_kit.h"
#include "lottery/common/handover.h"
#include "lottery/screens/lottery_services.h"

namespace lottery {

// The most lottery files the file lists show; the builder makes no more.
inline constexpr int MaxLotteryFiles = 50;

struct NumbfileApp {
  LotteryServices services;
  HandoverBlock handover;
  kit::SaveBuffer mainSave;  // the screen under MainWindow

  kit::WindowKit& kit() { return services.kit; }
  bool monochrome() const { return handover.monochrome != 0; }
  bool mousePresent() const { return handover.mousePresent == -1; }
  void OpenFramedWindow(int left, int top, int right, int bottom, int frameCode, int attr,
                        std::string_view title, int titleAttr);
  void DrawBackground(int attribute, int foreground, int background);
};

// How the builder ended.
enum class NumbfileExit {
  NothingToDo,    // started with a command word other than 1 or 2
  StartedNumbix,  // the analyser took over (only seen by tests)
  StartFailed,    // the analyser could not be started; the user was told
};

// Sets up the kit, runs the job the command word names (1 build, 2 delete)
// and starts "numbix" with the hand-over block as it came in.
NumbfileExit RunNumbfile(NumbfileApp& app);

// The dialog that asks for a new lottery's name and shape and writes its
// new, empty data file into the working directory.
void BuildLotteryFile(NumbfileApp& app);

// The list of lottery files, the last warning, and the deletion of the
// chosen .LOT file and its .HIS file.
void DeleteLotteryFile(NumbfileApp& app);

// True when `name` (a new lottery's name, without ".LOT") can become a file
// name in the working directory: not empty, no path separator, no control
// character and none of  . : * ? " < > |  (a dot would make a second
// extension that lists and history names could not tell apart).
bool UsableLotteryName(std::string_view name);


}  // namespace lottery
