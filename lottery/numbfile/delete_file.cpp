// The lottery file deletion mode: the list, the last warning, and the
// deletion of the chosen lottery file and its scan history file.
#include <string>
#include <vector>

#include "kits/dos/dos_services.h"
#include "kits/dos/file_io.h"
#include "kits/window_kit/dialogs.h"
#include "lottery/common/lottery_data.h"
#include "lottery/screens/notice_box.h"
#include "lottery/screens/screen_routines.h"
#include "lottery/screens/two_button_prompt.h"
#include "lottery/numbfile/numbfile_app.h"
#include "lottery/numbfile/numbfile_windows.h"

namespace lottery {
namespace {

namespace win = numbfile_windows;

void ShowLines(kit::WindowKit& kit, const std::vector<std::pair<int, const char*>>& lines) {
  for (const auto& [row, text] : lines) kit.PrintAt(win::MainWindow, 2, row, 0x71, text);
}

// The name the file has on disk: names match without regard to case, so
// "pick6.lot" is the file the user knows as PICK6.LOT.
std::string NameOnDisk(dos::DosServices& dos, const std::string& name) {
  for (const dos::FoundFile& found : dos.FindFiles(name, dos::kAttrDirectory))
    if (found.name.size() == name.size()) return found.name;
  return name;
}

// Removes a lottery file and its history file, if it has one; a directory is
// never removed. The history goes first: a kill between the two then leaves
// a lottery without its history, never a history that a new lottery of the
// same name would take for its own.
bool RemoveLottery(dos::DosServices& dos, const std::string& lotteryFile, const std::string& historyFile) {
  if (dos.FileProbe(lotteryFile) != 1) return false;
  if (dos.FileProbe(historyFile) == 1 && dos::RemoveFile(NameOnDisk(dos, historyFile)) != 0) return false;
  return dos::RemoveFile(NameOnDisk(dos, lotteryFile)) == 0;
}

}  // namespace

void DeleteLotteryFile(NumbfileApp& app) {
  kit::WindowKit& kit = app.kit();
  kit.MouseHide();
  kit.ClearScreen(0x07);
  app.DrawBackground(0x78, 8, 7);

  // The names as found, and as listed in the 14 columns beside the marker
  // blanks; the chosen entry's number picks the name, never the listed text.
  std::vector<std::string> names;
  std::vector<std::string> entries;
  for (const dos::FoundFile& found : app.services.dos.FindFiles("*.lot", dos::kAttrDirectory)) {
    if (static_cast<int>(entries.size()) >= MaxLotteryFiles) break;
    names.push_back(ListedLotteryName(found.name));
    entries.push_back("  " + FittedLotteryName(names.back(), 14));
  }

  app.OpenFramedWindow(30, 3, 75, 23, 53, 0x74, "INSTRUCTIONS", 0x71);
  ShowLines(kit, {{2, "Select the data file that you wish to"},
                  {3, "use from the vertical selection box on"},
                  {4, "the left."},
                  {6, "If you have a mouse, move it until the"},
                  {7, "mouse pointer is over the correct"},
                  {8, "file name, and press the left button."},
                  {10, "If you are using a keyboard, use the"},
                  {11, "arrow keys to move the highlight bar."},
                  {12, "When it is over the correct file,"},
                  {13, "press the Enter key."},
                  {15, "Press Esc to return to the main menu."}});
  kit.CloseAllWindows();

  if (app.mousePresent()) kit.MouseShow();
  app.OpenFramedWindow(3, 3, 26, 23, 53, 0x74, "FILES", 0x47);
  kit.BeginControls(win::MainWindow, 1, 1);
  kit.PickList(1, 2, 1, 16, 15, 0, static_cast<int>(entries.size()), entries, 0x17, 0x71, 0x17, 1);
  kit.LimitMouseToControls();

  const int chosen = kit::WaitForPick(kit, 1, static_cast<int>(entries.size()));
  if (chosen != 0) {
    kit.CloseAllWindows();
    const std::string base = names[static_cast<size_t>(chosen - 1)];
    const std::string lotteryFile = base + ".LOT";
    const std::string historyFile = base + ".HIS";

    app.OpenFramedWindow(30, 3, 75, 23, 53, 0x74, "INSTRUCTIONS", 0x71);
    ShowLines(kit, {{1, "This is your last chance to change your "},
                    {2, "mind......................"},
                    {4, "If you wish to cancel the file deletion "},
                    {5, "process then press the Enter key or move "},
                    {6, "the mouse cursor to CANCEL and press the"},
                    {7, "left button."},
                    {9, "If you are using a keyboard, use the"},
                    {10, "arrows keys select the desired action"},
                    {11, "and press the Enter key."},
                    {13, "Press Esc to return to the main menu."}});
    kit.MouseMoveTo(400, 168);
    kit.ReleaseWindow(win::MainWindow);

    app.OpenFramedWindow(38, 19, 66, 24, 53, 0x74, "FILE DELETE WARNING", 0x47);
    // Esc cancels, as " Cancel " does.
    if (TwoButtonChoice(kit, win::MainWindow, 2, 15, 1, 2, " Ok ", " Cancel ", 0x47, 0x47, 2, 2) == 1) {
      kit.CloseAllWindows();
      NoticeCode notice = NoticeCode::FileMissing;
      dos::DosServices& dos = app.services.dos;
      if (!RemoveLottery(dos, lotteryFile, historyFile)) ShowNotice(app.services, false, app.mousePresent(), notice, win::DeleteNotice);
    }
  }

  kit.MouseHide();
  kit.CloseAllWindows();
}

}  // namespace lottery
