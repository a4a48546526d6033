// STRATEGY > SELECTION STRATEGY: which ranking is in force.
#include <string>
#include <vector>

#include "lottery/screens/screen_routines.h"
#include "lottery/numbix/commands.h"
#include "lottery/numbix/pick_your_own.h"
#include "lottery/analysis/ranking.h"
#include "lottery/numbix/screen_helpers.h"
#include "lottery/numbix/numbix_windows.h"

namespace lottery {
namespace {

namespace win = numbix_windows;

// The explanation under the list. The accent (0x60) opens the quotes, 0xAB
// is the one-half sign of code page 437 and 0xFF a blank that indents.
const std::string kHalf = "\xAB";
const std::string kIndent = "\xFF\xFF\xFF\xFF";

// Each pair is a window row and its text. The texts start at row 7, below the list, and row 9 has
// no pair, so it stays blank.
const std::vector<std::pair<int, std::string>> kExplanation = {
    {7, " Since individual betting strategy varies widely we have included"},
    {8, " five different strategies to choose from. We recommend using D."},
    {10, "A - Numbers that have not been selected recently. Low hitters. "},
    {11, "B - Numbers that are selected the most often. High hitters     "},
    {12, "C - The `HOT' numbers. The most selected numbers in the last  "},
    {13, "    10 to 20 weeks.  The number has to hit in the last 10 weeks"},
    {14, "    to make any count. The program will then add in the next 10."},
    {15, "D - High Scatter - " + kHalf + " the numbers are picked from the high in "},
    {16, kIndent + "selection B -  " + kHalf + " come from a special historical placement"},
    {17, kIndent + "computation exclusive with Tessaro(tm) Ballvane.  "},
    {18, "E - Pick your own set of numbers. After all, who knows better!"},
};

// The order is tied to the switch in StrategyScreen, which counts the items from 1: the third item
// must stay the hot ranking. An item that moves needs its case moved with it.
const std::vector<std::string> kItems = {
    " A. Numbers with a LOW `hit' ratio.", " B. Numbers with a HIGH `hit' ratio.",
    " C. Numbers that are currently HOT.", " D. High Scatter", " E. Select your own numbers."};

}  // namespace

// Reports 1 in cancel while no lottery file is loaded and when the list is left without a choice
// (0). Once an item is picked, cancel is 0.
void StrategyScreen(NumbixApp& app, int& cancel) {
  kit::WindowKit& kit = app.kit();
  cancel = 1;
  if (app.state.lottery.fileName == NoneMarker) {
    int cancelled = 1;
    SelectLotteryFile(app, cancelled);
    // Both tests are needed: Esc sets cancelled to 1, but a file that fails to load leaves it at 0
    // and only resets the name to NoneMarker.
    if (cancelled == 1 || app.state.lottery.fileName == NoneMarker) return;
  }

  kit.MouseHide();
  app.DrawBackground(0x38, 8, 3);
  app.OpenFramedWindow(5, 3, 75, 23, 0x35, 0x74, "SELECT DESIRED SORT STRATEGY", 0x71);
  for (const auto& [row, text] : kExplanation) kit.PrintAt(win::MainWindow, 2, row, 0x71, text);

  cancel = 0;
  const int choice = ChooseLetteredItem(app, 14, 0, 39, kItems);
  if (choice == 0) {
    cancel = 1;
    return;
  }
  switch (choice) {
    case 1: RankNumbers(app.state, RankMode::LowestHit); break;
    case 2: RankNumbers(app.state, RankMode::HighestHit); break;
    case 3: RankNumbers(app.state, RankMode::HotNumbers); break;
    case 4:
      // The ranking gets the wheel size question as a callback that answers true when a size was
      // chosen. WheelSizeScreen writes 1 to its argument on a cancel and leaves it alone
      // otherwise, so wheelCancel has to start at 0.
      RankHighScatter(app.state, [&app] {
        int wheelCancel = 0;
        WheelSizeScreen(app, wheelCancel);
        return wheelCancel == 0;
      });
      break;
    default:
      // Own picks always ask for the wheel size first.
      app.state.analysis.wheelSizeText = std::string(NoneMarker);
      PickYourOwn(app);
      break;
  }
}

}  // namespace lottery
