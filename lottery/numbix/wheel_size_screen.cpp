// STRATEGY > WHEEL SIZE: how many of the best ranked numbers are wheeled.
#include <string>
#include <vector>

#include "kits/window_kit/dialogs.h"
#include "lottery/analysis/auto_select.h"
#include "lottery/analysis/tickets.h"
#include "lottery/screens/screen_routines.h"
#include "lottery/numbix/commands.h"
#include "lottery/numbix/screen_helpers.h"
#include "lottery/numbix/numbix_windows.h"

namespace lottery {

namespace win = numbix_windows;

void WheelSizeScreen(NumbixApp& app, int& cancel) {
  kit::WindowKit& kit = app.kit();
  const LotteryData& lottery = app.state.lottery;
  // A lottery of fewer numbers than the smallest wheel (a file built
  // elsewhere) has no wheel to offer: say so instead of refusing each one.
  if (lottery.fileName != NoneMarker && !WheelFits(SmallestWheel, lottery.highestNumber)) {
    kit::ShowFaultBox(kit, " NO WHEEL ",
                      TrimmedName(lottery.fileName) + " has only " + std::to_string(lottery.highestNumber) +
                          " numbers: the smallest wheel holds " + std::to_string(SmallestWheel) + ".",
                      "No tickets can be wheeled for it.");
    cancel = 1;
    return;
  }
  int choice = 0;
  for (;;) {
    kit.MouseHide();
    app.DrawBackground(0x38, 8, 3);
    app.OpenFramedWindow(10, 6, 70, 20, 0x35, 0x74, "", 0x71);
    kit.PrintAt(win::MainWindow, 12, 1, 0x71, "SELECT THE DESIRED SIZE OF THE WHEEL");
    kit.PrintAt(win::MainWindow, 4, 10, 0x71, "THIS SELECTION WILL DETERMINE THE AMOUNT OF NUMBERS");
    kit.PrintAt(win::MainWindow, 13, 11, 0x71, "THAT ARE WHEELED BY THE COMPUTER.");

    const std::vector<std::string> items = {" A. 12 Numbers", " B. 14 Numbers", " C. 16 Numbers",
                                            " D. 18 Numbers"};
    choice = ChooseLetteredItem(app, 20, 3, 15, items);
    if (choice == 0) {
      cancel = 1;
      return;
    }
    // With a lottery loaded, a wheel larger than its numbers is refused here,
    // where it is chosen: its tickets would hold numbers the lottery lacks.
    const int size = 2 * choice + 10;
    if (lottery.fileName == NoneMarker || WheelFits(size, lottery.highestNumber)) break;
    kit::ShowFaultBox(kit, " WHEEL TOO LARGE ",
                   TrimmedName(lottery.fileName) + " has only " + std::to_string(lottery.highestNumber) +
                       " numbers: a wheel of " + std::to_string(size) + " cannot be made.",
                   "Choose a smaller wheel.");
  }
  AnalysisState& analysis = app.state.analysis;
  analysis.wheelSize = static_cast<std::int16_t>(2 * choice + 10);
  analysis.wheelSizeText = WheelSizeScreenText(analysis.wheelSize);
  // A new size changes what the size-dependent rankings hold; the user's own
  // picks stay as they were typed.
  if (analysis.strategyName != NoneMarker) RecomputeRanking(app);
}

}  // namespace lottery
