// TICKET > PRINT TICKETS: the 200 wheeled tickets of the ranking in force,
// sorted, for the user to mark; the marked ones go to the printer.
#include <string>
#include <vector>

#include "kits/dos/dos_services.h"
#include "kits/window_kit/dialogs.h"
#include "lottery/screens/screen_routines.h"
#include "lottery/numbix/commands.h"
#include "lottery/numbix/screen_helpers.h"
#include "lottery/analysis/tickets.h"
#include "lottery/numbix/printouts.h"
#include "lottery/numbix/numbix_windows.h"

namespace lottery {
namespace {

namespace win = numbix_windows;

bool HasDrawings(const LotteryData& lottery) {
  for (int slot = 1; slot <= HistorySlots; ++slot)
    for (int j = 1; j <= MaxDrawSize; ++j)
      if (lottery.drawings[static_cast<size_t>(slot)][static_cast<size_t>(j)] != 0) return true;
  return false;
}

}  // namespace

void PrintTickets(NumbixApp& app) {
  kit::WindowKit& kit = app.kit();
  NumbixState& st = app.state;
  kit.MouseHide();
  if (st.lottery.fileName == NoneMarker) {
    PlayHelpClip(app, "file");
    int cancelled = 1;
    SelectLotteryFile(app, cancelled);
    if (cancelled == 1 || st.lottery.fileName == NoneMarker) return;
  }
  // No wheel size yet, or one larger than this lottery's numbers: ask.
  if (st.analysis.wheelSizeText == NoneMarker || !WheelFits(st.analysis.wheelSize, st.lottery.highestNumber)) {
    PlayHelpClip(app, "wheel");
    int cancel = 0;
    WheelSizeScreen(app, cancel);
    if (cancel == 1) return;
  }
  if (st.analysis.strategyName == NoneMarker) {
    PlayHelpClip(app, "strategy");
    int cancel = 1;
    StrategyScreen(app, cancel);
    if (cancel == 1) return;
  }
  // The strategy screen can come back without a ranking (its own picks or a
  // wheel size left with Esc); tickets from no ranking would be nonsense.
  if (st.analysis.strategyName == NoneMarker || st.analysis.wheelSize == 0) return;

  app.DrawBackground(0x38, 8, 3);
  app.OpenFramedWindow(16, 8, 65, 16, 0x35, 0x74, "", 0x4E);
  kit.PrintCentred(win::MainWindow, 2, 0x4E, "PLEASE WAIT - PROGRAM IS GETTING");
  kit.PrintCentred(win::MainWindow, 4, 0x4E, "THE TICKET SELECTION YOU REQUESTED");

  const std::string fault = MakeTickets(st);
  if (!fault.empty()) {
    kit.CloseWindow(win::MainWindow, app.mainSave);
    kit::ShowFaultBox(app.kit(), " NO TICKETS ", fault, "Restore RANDOMNO.DAT to make tickets again.");
    return;
  }

  const bool powerBall = st.lottery.hasPowerBall != 0;
  const std::string numbersText = NumbersSelectedText(st);
  const std::string powerBallsText = powerBall ? PowerBallsSelectedText(st) : std::string();

  app.OpenFramedWindow(4, 2, 78, 24, 7, 0x1F, "", 0x17);
  kit.PrintAt(win::MainWindow, 5, 18, 0x17,
              "USE ARROW KEYS OR MOUSE TO MOVE THE TICKET SELECTION UP OR DOWN");
  kit.PrintCentred(win::MainWindow, 19, 0x17,
                   "PRESS ENTER, OR THE LEFT MOUSE BUTTON, TO SELECT FOR PRINTING.");
  kit.PrintCentred(win::MainWindow, 20, 0x17, "PRESS F1 TO PRINT THE MARKED TICKETS, ESC TO RETURN WITHOUT PRINTING.");
  kit.PrintCentred(win::MainWindow, 3, 0x1E, numbersText);
  if (powerBall) {
    kit.PrintCentred(win::MainWindow, 4, 0x1C, powerBallsText);
    kit.PrintAt(win::MainWindow, 49, 5, 0xFC, "Pwr Ball");
  }

  kit::SaveBuffer headingSave;
  // Double lines without a shadow (frame 5 rather than 9): a shadow would
  // fall on the "No's Selected:" line right below the heading.
  kit.OpenWindow(8, 3, 74, 5, 5, 0x1B, "", headingSave, win::TicketHeading);
  kit.PrintAt(win::TicketHeading, 16, 0, 0x1E, "LOTTERY TICKET DRAWING PRINTOUT");

  kit::SaveBuffer sortingSave;
  kit.OpenWindow(16, 8, 65, 16, 0x35, 0x74, "", sortingSave, win::TicketSorting);
  kit.PrintAt(win::TicketSorting, 8, 2, 0x4E, "PLEASE WAIT - PROGRAM IS DOING");
  kit.PrintAt(win::TicketSorting, 9, 4, 0x4E, "A SIGNIFICANT BIT OF SORTING");
  const TicketList list = MakeTicketList(st);
  const std::vector<std::string>& entries = list.entries;
  kit.CloseWindow(win::TicketSorting, sortingSave);

  // Rows 16 and 17, under the list: what the user could not tell from it.
  if (!HasDrawings(st.lottery))
    kit.PrintCentred(win::MainWindow, 16, 0x1E,
                     "NO DRAWINGS YET: THE WHEEL IS THE NUMBERS 1 TO " + std::to_string(st.analysis.wheelSize) +
                         " IN ORDER.");
  if (const int repeats = TicketCount - list.Distinct(); repeats > 0)
    kit.PrintCentred(win::MainWindow, 17, 0x17,
                     std::to_string(repeats) + (repeats == 1 ? " TICKET IS A REPEAT" : " TICKETS ARE REPEATS") +
                         ", SHOWN AS \"SAME AS\" AND NEVER PRINTED TWICE.");

  const int ticketSize = st.lottery.ticketSize;
  kit.BeginControls(win::MainWindow, 1, 1);
  kit.MarkList(1, 27 - 2 * ticketSize, 6, 2 * ticketSize + 28, 10, 0, TicketCount, entries, 0x1E,
               0x71, 0x1E, 0xFB);
  kit.LimitMouseToControls();
  ShowPointer(app);

  // Enter or a click flips an entry's mark (the list does that itself); F1
  // prints the marked ones, Esc goes back with nothing printed.
  bool print = false;
  for (;;) {
    kit::PollResult r = kit.PollEvent();
    if (r.flag == 0 && r.key == kit::keys::F1) print = true;
    if (r.flag == 0 && (r.key == kit::keys::F1 || r.key == kit::keys::Esc)) break;
  }

  kit.MouseHide();
  kit.ShowWindow(win::MainWindow);
  std::vector<int> marked;
  for (int entry = 1; entry <= static_cast<int>(entries.size()); ++entry)
    if (kit.Marked(entry)) marked.push_back(entry);
  kit.EndControls();
  // The heading stays on the screen; the main screen is built over it.
  kit.ReleaseWindow(win::TicketHeading);
  if (print && !marked.empty())
    SendToPrinter(app, "Lottery tickets", TicketsPrintout(list, marked, app.services.dos.Now()));
}

}  // namespace lottery
