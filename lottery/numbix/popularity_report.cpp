// PRINT > NUMBER POPULARITY: every number in the order of the strategy in
// force with its score, on the screen or on the printer.
#include <string>
#include <vector>

#include "kits/window_kit/dialogs.h"
#include "lottery/screens/screen_routines.h"
#include "lottery/screens/two_button_prompt.h"
#include "lottery/numbix/commands.h"
#include "lottery/numbix/printouts.h"
#include "lottery/numbix/screen_helpers.h"
#include "lottery/numbix/numbix_windows.h"

namespace lottery {

namespace win = numbix_windows;

// Lists the ranking in force, one text line per position, in a pick list on the screen or as a
// print job. It first makes sure that a lottery file and a strategy are set, opening their screens
// when either is missing, and gives up if one is still missing afterwards. With a power ball it
// then asks which of the two rankings to use. The output question comes last, and both outputs use
// the same prepared lines.
void PopularityReport(NumbixApp& app) {
  kit::WindowKit& kit = app.kit();
  NumbixState& st = app.state;
  if (st.lottery.fileName == NoneMarker) {
    PlayHelpClip(app, "file");
    // Starts as cancelled, so a selection screen that comes back without setting it ends the
    // report.
    int cancelled = 1;
    SelectLotteryFile(app, cancelled);
    if (cancelled == 1 || st.lottery.fileName == NoneMarker) return;
  }
  if (st.analysis.strategyName == NoneMarker) {
    PlayHelpClip(app, "strategy");
    // Starts at 0 here, so the name test below is what stops the report when the screen comes back
    // with neither a cancel nor a strategy.
    int cancel = 0;
    StrategyScreen(app, cancel);
    if (cancel == 1 || st.analysis.strategyName == NoneMarker) return;
  }

  app.DrawBackground(0x38, 8, 3);
  // 2 stands for the regular numbers, the ranking used without asking when there is no power ball.
  int kind = 2;
  if (st.lottery.hasPowerBall == 1) {
    // The title in blue on the window's grey (blue on blue could not be read).
    app.OpenFramedWindow(19, 9, 61, 15, 52, 0x74, "Popularity Selection Screen", 0x71);
    ShowPointer(app);
    // Esc leaves the report with nothing shown or printed.
    kind = TwoButtonChoice(kit, win::MainWindow, 24, 3, 1, 1, " Power Ball ", " Regular No's ", 0x1E, 0x1C, 2, 0);
    kit.MouseHide();
    kit.CloseWindow(win::MainWindow, app.mainSave);
    if (kind == 0) return;
  }

  const std::vector<std::string> lines = PopularityLines(st, kind);

  app.OpenFramedWindow(25, 10, 58, 16, 50, 0x47, "", 0x47);
  kit.PrintAt(win::MainWindow, 6, 0, 0x47, "Select Output Mode");
  kit.PrintAt(win::MainWindow, 1, 4, 0x47, "USE ARROW OR MOUSE TO CHANGE");
  ShowPointer(app);
  const int output = TwoButtonChoice(kit, win::MainWindow, 5, 16, 1, 1, "Screen", "Printer", 0x47, 0x47, 1, 0);
  kit.MouseHide();
  if (output == 0) {
    kit.CloseWindow(win::MainWindow, app.mainSave);
    return;
  }

  kit.ReleaseWindow(win::MainWindow);
  if (output == 1) {
    app.OpenFramedWindow(9, 4, 71, 21, 54, 0x74, "LOTTERY NUMBER POPULARITY", 0x71);
    kit.PrintAt(win::MainWindow, 2, 6, 0x70, "USE Esc TO RETURN");
    kit.PrintAt(win::MainWindow, 2, 7, 0x70, "TO THE MAIN MENU.");
    kit.PrintCentred(win::MainWindow, 16, 0x71, "USE ARROW KEYS OR MOUSE TO MOVE UP AND DOWN");
    kit.BeginControls(win::MainWindow, 1, 1);
    // The list is 15 columns wide for lines of 12 characters and shows 12 rows at a time.
    kit.PickList(1, 21, 1, 15, 12, 0, static_cast<int>(lines.size()), lines, 0x17, 0x17, 0x71, 1);
    kit.LimitMouseToControls();
    ShowPointer(app);
    kit::WaitForPick(kit, 1, static_cast<int>(lines.size()));
    kit.MouseHide();
    kit.ReleaseWindow(win::MainWindow);
  } else {
    SendToPrinter(app, "Number popularity", PopularityPrintout(lines));
  }
}

}  // namespace lottery
