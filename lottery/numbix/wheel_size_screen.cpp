// STRATEGY > WHEEL SIZE: how many of the best ranked numbers are wheeled.
#include <string>
#include <vector>

#include "lottery/screens/screen_routines.h"
#include "lottery/numbix/commands.h"
#include "lottery/numbix/screen_helpers.h"

namespace lottery {

void WheelSizeScreen(NumbixApp& app, int& cancel) {
  kit::WindowKit& kit = app.kit();
  kit.MouseHide();
  app.DrawBackground(0x38, 8, 3);
  kit.MouseLimitX(248, 360);
  kit.MouseLimitY(84, 104);
  app.OpenFramedWindow(10, 6, 70, 20, 0x35, 0x74, "", 0x71);
  kit.PrintAt(MainWindow, 12, 1, 0x71, "SELECT THE DESIRED SIZE OF THE WHEEL");
  kit.PrintAt(MainWindow, 4, 10, 0x71, "THIS SELECTION WILL DETERMINE THE AMOUNT OF NUMBERS");
  kit.PrintAt(MainWindow, 13, 11, 0x71, "THAT ARE WHEELED BY THE COMPUTER.");

  const std::vector<std::string> items = {" A. 12 Numbers", " B. 14 Numbers", " C. 16 Numbers",
                                          " D. 18 Numbers"};
  const int choice = ChooseLetteredItem(app, 20, 3, 15, items);
  if (choice == 0) {
    cancel = 1;
    return;
  }
  AnalysisState& analysis = app.state.analysis;
  analysis.wheelSize = static_cast<std::int16_t>(2 * choice + 10);
  analysis.wheelSizeText = WheelSizeText(analysis.wheelSize);
  // A new size changes what the size-dependent rankings hold; the user's own
  // picks stay as they were typed.
  if (analysis.strategyName != NoneMarker) RecomputeRanking(app);
}

}  // namespace lottery
