// FILES > LOAD: the list of lottery data files on the data drive, the choice
// by keyboard or mouse, and the load of the chosen file.
#include <string>
#include <vector>

#include "kits/dos/dos_services.h"
#include "kits/window_kit/dialogs.h"
#include "lottery/common/lottery_data.h"
#include "lottery/screens/notice_box.h"
#include "lottery/screens/screen_routines.h"
#include "lottery/analysis/auto_select.h"
#include "lottery/numbix/commands.h"
#include "lottery/numbix/numbix_windows.h"

namespace lottery {
namespace {

namespace win = numbix_windows;

constexpr int kMaxListedFiles = 50;
// The window record of the notification box, apart from MainWindow.

const char* const kInstructions[15] = {
    "",
    "Select the data file that you wish to",
    "use from the vertical selection box on",
    "the left.",
    "",
    "If you have a mouse, move it until the",
    "mouse pointer is over the correct",
    "file name, and press the left button.",
    "",
    "If you are using a keyboard, use the",
    "arrow keys to move the highlight bar.",
    "When it is over the correct file,",
    "press the Enter key.",
    "",
    "Press Esc to return to the main menu.",
};

// The names (without the ".lot") of the first 50 entries matching "*.lot"
// on the drive; directories named like lottery files are listed too.
std::vector<std::string> ListLotteryFiles(dos::DosServices& dos, const std::string& drive) {
  std::vector<std::string> names;
  for (const dos::FoundFile& found : dos.FindFiles(drive + "*.lot", dos::kAttrDirectory)) {
    if (static_cast<int>(names.size()) >= kMaxListedFiles) break;
    names.push_back(ListedLotteryName(found.name));
  }
  return names;
}

}  // namespace

void SelectLotteryFile(NumbixApp& app, int& cancelled) {
  kit::WindowKit& kit = app.kit();
  NumbixState& st = app.state;

  kit.MouseHide();
  st.pendingNotice = NoticeCode::None;
  st.analysis.strategyName = std::string(NoneMarker);
  st.analysis.wheelSizeText = std::string(NoneMarker);
  app.DrawBackground(0x78, 8, 7);

  const std::vector<std::string> files = ListLotteryFiles(app.services.dos, st.dataDrive);

  app.OpenFramedWindow(30, 3, 75, 23, 53, 0x74, "INSTRUCTIONS", 0x71);
  for (int row = 1; row <= 15; ++row)
    if (kInstructions[row - 1][0] != '\0') kit.PrintAt(win::MainWindow, 2, row, 0x71, kInstructions[row - 1]);
  kit.ReleaseWindow(win::MainWindow);

  app.OpenFramedWindow(3, 3, 26, 23, 53, 0x74, "LOTTERIES", 0x47);
  if (app.mousePresent()) kit.MouseShow();
  kit.BeginControls(win::MainWindow, 1, 1);
  // The list shows each name in its 12 columns; the entry's number picks the
  // file, so a shortened name still opens the file it stands for.
  std::vector<std::string> shown;
  for (const std::string& name : files) shown.push_back(FittedLotteryName(name, 12));
  kit.PickList(1, 2, 1, 12, 15, 0, static_cast<int>(shown.size()), shown, 0x17, 0x71, 0x17, 1);
  kit.LimitMouseToControls();
  const int chosen = kit::WaitForPick(kit, 1, static_cast<int>(shown.size()));
  kit.ReleaseWindow(win::MainWindow);

  const bool escaped = chosen == 0;
  if (escaped) {
    // The data stay in memory but count as not loaded.
    cancelled = 1;
    st.lottery.fileName = std::string(NoneMarker);
  } else {
    st.lottery.fileName = LotteryFileName(files[static_cast<size_t>(chosen - 1)]);
    cancelled = 0;
    kit.MouseHide();
    app.OpenFramedWindow(39, 20, 65, 22, 50, 0x2F, "", 0x2F);
    kit.PrintAt(win::MainWindow, 4, 0, 0x2F, "LOADING DATA FILE");
    kit.ReleaseWindow(win::MainWindow);

    // A directory named like a lottery file is listed but cannot be opened
    // as one. The file is read into a copy: a file that fails to load must
    // not leave its half-read header mixed with the drawings in memory.
    LotteryData loaded = st.lottery;
    if (app.services.dos.FileProbe(st.dataDrive + TrimmedName(st.lottery.fileName)) == 2)
      st.pendingNotice = NoticeCode::LoadError;
    else
      st.pendingNotice = LoadLotteryFile(st.dataDrive, st.lottery.fileName, loaded);
    if (st.pendingNotice == NoticeCode::None) {
      st.lottery = loaded;
      st.analysis.strategyName = std::string(NoneMarker);
      st.analysis.wheelSizeText = std::string(NoneMarker);
      const AutoSelectResult picked = AutoSelectStrategy(st);
      if (!picked.message.empty())
        kit::ShowFaultBox(app.kit(), " SYNAPTOR HISTORY ", picked.message);
    } else {
      // A file that failed to load is not loaded: every command that needs a
      // file asks for one again, and nothing is ever saved over the broken file.
      st.lottery.fileName = std::string(NoneMarker);
      ShowNotice(app.services, app.soundOn(), app.mousePresent(), st.pendingNotice, win::FileNotice);
    }
  }

  kit.MouseHide();
  if (escaped) cancelled = 1;
}

}  // namespace lottery
