// What the converter does with the lottery file chosen in its list, and
// the box it reports in.
#include "kits/window_kit/dialogs.h"
#include "kits/window_kit/text_wrap.h"
#include "lottery/common/lottery_conversion.h"
#include "lottery/remaker/remaker_app.h"
#include "lottery/screens/screen_routines.h"
#include "lottery/remaker/remaker_windows.h"

namespace lottery {

namespace win = remaker_windows;

// Shows the text in a box that grows with it and waits for OK. The text is wrapped at 60
// characters, and beyond 14 lines it is cut, with " ..." marking the cut.
void ShowReport(RemakerApp& app, const std::string& title, const std::string& text) {
  kit::WindowKit& kit = app.kit();
  std::vector<std::string> lines = kit::WrapWords(text, 60);
  if (lines.size() > 14) {
    lines.resize(14);
    lines.back() += " ...";
  }
  // Half the line count is taken off the top so the box grows both ways: 1 line gives rows 9 to
  // 13, 14 lines give rows 2 to 19.
  const int top = 9 - static_cast<int>(lines.size()) / 2;
  const int bottom = top + static_cast<int>(lines.size()) + 3;
  kit::SaveBuffer save;
  kit.OpenWindow(9, top, 72, bottom, 53, 0x74, title, save, win::Report);
  kit.SetTitleAttribute(win::Report, 0x47);
  kit.ShowWindow(win::Report);
  for (std::size_t i = 0; i < lines.size(); ++i) kit.PrintAt(win::Report, 1, static_cast<int>(i), 0x71, lines[i]);
  ShowPointer(app);
  // The button sits one row below a blank row, so its position follows the number of lines.
  kit::LetteredChoice(kit, win::Report, {{28, static_cast<int>(lines.size()) + 1, " OK ", 0x17, 0x17, 1, 'O'}}, 1, 1);
  kit.MouseHide();
  kit.CloseWindow(win::Report, save);
}

// An empty readOnlyReason means files may be changed. Otherwise the user is told why not, so a
// caller that gets false can simply return.
bool MayChangeFiles(RemakerApp& app) {
  if (app.readOnlyReason.empty()) return true;
  kit::ShowFaultBox(app.kit(), "READ-ONLY", "No lottery file can be converted, imported into or built:",
                    app.readOnlyReason + ".");
  return false;
}

// Describes the chosen file, offers the one action its kind allows, and runs it after the window
// is closed.
void FileAction(RemakerApp& app, const LotteryEntry& entry) {
  kit::WindowKit& kit = app.kit();
  const std::string& name = entry.fileName;
  app.OpenFramedWindow(8, 7, 73, 16, 53, 0x74, FittedLotteryName(name, 50), 0x47);
  const std::vector<std::string> about =
      kit::WrapWords(std::string(KindWord(entry.check.kind)) + ": " + entry.check.reason, 62);
  // Two lines at most: row 3 stays blank and the text for the file's kind starts at row 4.
  for (std::size_t i = 0; i < about.size() && i < 2; ++i)
    kit.PrintAt(win::MainWindow, 1, static_cast<int>(i) + 1, 0x71, about[i]);

  std::vector<kit::ChoiceButton> buttons;
  switch (entry.check.kind) {
    case LotteryFileKind::Older:
    {
      // The copy's name is said whole: a long one takes a third line.
      const std::vector<std::string> lines = kit::WrapWords(
          "Converting rebuilds the position hit counts by posting its drawings oldest first, and keeps the "
          "original as " + OldCopyName(name) + ".", 62);
      // Three lines fill rows 4 to 6; a fourth would run into the buttons on row 7.
      for (std::size_t i = 0; i < lines.size() && i < 3; ++i)
        kit.PrintAt(win::MainWindow, 1, 4 + static_cast<int>(i), 0x71, lines[i]);
    }
      buttons = {{18, 7, " Convert ", 0x17, 0x17, 1, 'C'}, {38, 7, " Back ", 0x17, 0x17, 1, 'B'}};
      break;
    case LotteryFileKind::Current:
      kit.PrintAt(win::MainWindow, 1, 4, 0x71, "Drawings newer than its newest one can be imported into it");
      kit.PrintAt(win::MainWindow, 1, 5, 0x71, "from a results file (.csv) here or in ../import.");
      buttons = {{14, 7, " Import Drawings ", 0x17, 0x17, 1, 'I'}, {38, 7, " Back ", 0x17, 0x17, 1, 'B'}};
      break;
    case LotteryFileKind::Unreadable:
      kit.PrintAt(win::MainWindow, 1, 4, 0x71, "It is neither converted nor written; it stays as it is.");
      buttons = {{29, 7, " OK ", 0x17, 0x17, 1, 'O'}};
      break;
  }
  ShowPointer(app);
  // The way out is the last button, whose number equals the count: 2 beside an action, 1 when OK
  // stands alone.
  const int back = static_cast<int>(buttons.size());
  const int choice = kit::LetteredChoice(kit, win::MainWindow, buttons, 1, back);
  kit.MouseHide();
  kit.CloseWindow(win::MainWindow, app.mainSave);
  // For an unreadable file OK is also choice 1, so the kind has to be tested as well.
  // MayChangeFiles comes last because it can open a box, which should appear only after an action
  // was picked.
  if (choice != 1 || entry.check.kind == LotteryFileKind::Unreadable || !MayChangeFiles(app)) return;

  if (entry.check.kind == LotteryFileKind::Older) {
    const ConversionResult result = ConvertLotteryFile("", name);
    // The title follows result.changed, while the message is shown either way, so a conversion
    // that did not happen is explained too.
    ShowReport(app, result.changed ? "FILE CONVERTED" : "NOT CONVERTED", result.message);
  } else {
    // Only a Current file gets here, since Unreadable returned above.
    ImportDrawings(app, name);
  }
}

}  // namespace lottery
