// FILES > EDIT: the DATA EDITING MODE list of the 104 stored drawings, with
// Edit / Insert / Delete of the chosen line; every change is saved at once.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kits/dos/date_text.h"
#include "kits/window_kit/dialogs.h"
#include "lottery/screens/screen_routines.h"
#include "lottery/numbix/commands.h"
#include "lottery/numbix/enter_drawing.h"
#include "lottery/numbix/screen_helpers.h"
#include "lottery/numbix/numbix_windows.h"

namespace lottery {
namespace {

namespace win = numbix_windows;

namespace keys = kit::keys;

// Pads on the left only: text already as wide as the column comes back uncut, so an overlong value
// pushes the rest of its line to the right.
std::string RightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Slot k's line: the date in 12 characters, each number in 4.
std::vector<std::string> HistoryLines(const LotteryData& data) {
  std::vector<std::string> lines;
  // The clamp keeps p within a drawing's row even when the loaded draw size is out of range. A
  // size of 0 or less lists dates alone.
  const int drawSize = std::clamp<int>(data.drawSize, 0, MaxDrawSize);
  // Slots count from 1 and empty ones are listed too, so the number picked in the list is the slot
  // number itself, with no conversion.
  for (int k = 1; k <= HistorySlots; ++k) {
    std::string line = RightAligned(dos::DateAsTyped(data.drawDates[static_cast<size_t>(k)]), 12);
    for (int p = 1; p <= drawSize; ++p) line += RightAligned(std::to_string(data.drawings[k][p]), 4);
    lines.push_back(line);
  }
  return lines;
}

// Writes the whole lottery as it stands in memory. On failure the user is told and the change
// stays in memory, so the next successful save carries it too.
void Save(NumbixApp& app) {
  if (int error = SaveLotteryFile(app.state.dataDrive, app.state.lottery); error != 0)
    kit::ShowFaultBox(app.kit(), " FILE NOT SAVED ", "The lottery file could not be written:", std::strerror(error));
}

// Closes the gap by moving each later drawing one slot towards k. With k = 102, slot 103 goes to
// 102, 104 goes to 103, and 104 is emptied.
void DeleteLine(LotteryData& data, int k) {
  const int drawSize = std::clamp<int>(data.drawSize, 0, MaxDrawSize);
  // Runs upwards so that each slot is read before it is overwritten.
  for (int s = k; s < HistorySlots; ++s) {
    data.drawDates[static_cast<size_t>(s)] = data.drawDates[static_cast<size_t>(s + 1)];
    for (int p = 1; p <= drawSize; ++p) data.drawings[s][p] = data.drawings[s + 1][p];
  }
  // The last slot has no successor to copy, so it gets a blank date and zeros; the entry form
  // takes a first number of 0 as a slot without a drawing.
  data.drawDates[HistorySlots] = std::string(8, ' ');
  for (int p = 1; p <= drawSize; ++p) data.drawings[HistorySlots][p] = 0;
}

// A placeholder drawing at line k; the oldest drawing drops off the end.
void InsertLine(LotteryData& data, int k) {
  const int drawSize = std::clamp<int>(data.drawSize, 0, MaxDrawSize);
  // Runs downwards, since going up would copy line k into every later slot. With k = 103, slot 103
  // moves to 104; with k = 104 nothing moves and the last drawing is simply replaced.
  for (int s = HistorySlots; s > k; --s) {
    data.drawDates[static_cast<size_t>(s)] = data.drawDates[static_cast<size_t>(s - 1)];
    for (int p = 1; p <= drawSize; ++p) data.drawings[s][p] = data.drawings[s - 1][p];
  }
  data.drawDates[static_cast<size_t>(k)] = std::string(PlaceholderDate);
  // Ones rather than zeros, because a first number of 0 would make the line count as empty.
  for (int p = 1; p <= drawSize; ++p) data.drawings[k][p] = 1;
}

// The list; the chosen line number from 1, or 0 for Esc.
int ChooseLine(NumbixApp& app, int firstLine) {
  kit::WindowKit& kit = app.kit();
  // Built anew on every call, so the list shows what the last edit, insert or delete left in
  // memory.
  const std::vector<std::string> lines = HistoryLines(app.state.lottery);
  app.OpenFramedWindow(3, 2, 77, 23, 51, 0x3F, "DATA EDITING MODE", 0x71);
  kit.PrintAt(win::MainWindow, 2, 17, 0x71, "PgDn - Next Page                    PgUp - Previous Page ");
  kit.PrintAt(win::MainWindow, 2, 18, 0x71, "Up/Down Arrows change selection     Enter - Select highlighted date");
  kit.PrintAt(win::MainWindow, 2, 19, 0x71, "                     Esc - Leave Editing Mode");
  kit.BeginControls(win::MainWindow, 1, 1);
  kit.PickList(1, 3, 0, 65, 15, firstLine, HistorySlots, lines, 0x71, 0x4F, 0x71, 1);
  kit.LimitMouseToControls();
  ShowPointer(app);
  const int chosen = kit::WaitForPick(kit, 1, HistorySlots);
  // The list's selection flag: 1 for a drawing chosen, 0 for Esc.
  app.state.handover.commandWord = chosen != 0 ? 1 : 0;
  if (chosen == 0) kit.MouseHide();
  // The action box uses the same window number, so the list gives it up before returning.
  kit.ReleaseWindow(win::MainWindow);
  return chosen;
}

// The values are the positions of the entries in ChooseAction's list, with 0 as its Esc result;
// reordering one without the other would run the wrong action.
enum class Action { None = 0, Edit = 1, Insert = 2, Delete = 3 };

Action ChooseAction(NumbixApp& app) {
  kit::WindowKit& kit = app.kit();
  app.OpenFramedWindow(17, 17, 61, 23, 5, 0x74, "PRESS ARROW TO ADVANCE - ESC TO EXIT", 0x70);
  kit.BindNavigationKey(1, keys::Right);
  kit.BindNavigationKey(2, keys::Left);
  ShowPointer(app);
  // No letters here: one stray key must not delete a drawing. Esc leaves.
  const auto action = static_cast<Action>(kit::LetteredChoice(kit, win::MainWindow,
                                                              {{2, 1, "Edit Line", 0x74, 0x71, 1, ' '},
                                                               {15, 1, "Insert Line", 0x74, 0x71, 1, ' '},
                                                               {29, 1, "Delete Line", 0x74, 0x71, 1, ' '}},
                                                              1, 0));
  kit.ReleaseWindow(win::MainWindow);
  return action;
}

}  // namespace

// The inner loop alternates between list and action box; the outer one repaints the background.
// Esc in the list is the only way out, while Esc in the action box just returns to the list.
void EditHistory(NumbixApp& app, int& firstLine) {
  kit::WindowKit& kit = app.kit();
  LotteryData& data = app.state.lottery;
  const auto clearAttr = static_cast<std::uint8_t>(app.monochrome() ? 0x07 : 0x17);
  for (;;) {
    app.DrawBackground(0x74, 4, 7);
    bool restart = false;
    while (!restart) {
      const int k = ChooseLine(app, firstLine);
      if (k == 0) {
        kit.ClearScreen(clearAttr);
        return;
      }
      // Kept before the action is chosen, so the list reopens at this line even after Esc, and the
      // caller gets it back for the next visit.
      firstLine = k;
      const Action action = ChooseAction(app);
      if (action == Action::None) continue;
      kit.MouseHide();
      kit.ClearScreen(clearAttr);
      switch (action) {
        case Action::Delete:
          DeleteLine(data, k);
          Save(app);
          break;
        case Action::Insert:
          InsertLine(data, k);
          Save(app);
          break;
        case Action::Edit: {
          int cancelled = 1;
          // The form writes accepted parts straight into slot k of the lottery in memory, not into
          // a copy.
          EnterDrawing(app, DrawingEntry::StoredDrawing, k, cancelled);
          // Parts accepted before a cancel are in memory already: keep the
          // file in step with them.
          Save(app);
          // The entry form paints its own background, so the outer loop has to draw this screen's
          // again.
          restart = true;
          break;
        }
        case Action::None: break;
      }
    }
  }
}

}  // namespace lottery
