// PRINT > DRAWING HISTORY: the stored drawings on the printer, newest first.
#include "lottery/screens/screen_routines.h"
#include "kits/dos/dos_services.h"
#include "lottery/numbix/commands.h"
#include "lottery/numbix/printouts.h"
#include "lottery/numbix/screen_helpers.h"
#include "lottery/numbix/numbix_windows.h"

namespace lottery {

namespace win = numbix_windows;

// Prints the stored drawings after making sure a lottery file is chosen and the user has set the
// paper. Esc at the paper prompt closes the windows and prints nothing, while another key goes on
// to build the text and send it.
void PrintHistory(NumbixApp& app) {
  kit::WindowKit& kit = app.kit();
  kit.MouseHide();
  if (app.state.lottery.fileName == NoneMarker) {
    PlayHelpClip(app, "file");
    int cancelled = 1;
    SelectLotteryFile(app, cancelled);
    if (cancelled == 1 || app.state.lottery.fileName == NoneMarker) return;
  }
  app.DrawBackground(0x78, 8, 7);
  app.OpenFramedWindow(5, 10, 73, 15, 181, 0x71, "", 0x74);
  kit.PrintCentred(win::MainWindow, 1, 0x74, "PLEASE SET PRINTER AT THE TOP OF THE PAGE AND PRESS ANY KEY.");
  kit.PrintCentred(win::MainWindow, 2, 0x74, "PRESS Esc TO CANCEL AND RETURN TO THE MAIN MENU.");
  if (kit.WaitKey() == kit::keys::Esc) {
    kit.CloseAllWindows();
    return;
  }
  kit.ReleaseWindow(win::MainWindow);
  // The clock is read after the key press, so the heading carries the time of printing and not
  // that of the prompt.
  SendToPrinter(app, "Drawing history", HistoryPrintout(app.state.lottery, app.services.dos.Now()));
}

}  // namespace lottery
