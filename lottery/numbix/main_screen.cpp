// The analyser's start-up after the data directory, its main screen, the
// menu bar and the dispatch of every menu item.
#include <algorithm>
#include <string>
#include <vector>

#include "kits/window_kit/dialogs.h"
#include "kits/window_kit/text_wrap.h"
#include "lottery/screens/screen_routines.h"
#include "lottery/common/settings_file.h"
#include "lottery/common/startup.h"
#include "lottery/numbix/commands.h"
#include "lottery/numbix/numbix_app.h"
#include "lottery/analysis/ranking.h"
#include "lottery/numbix/numbix_windows.h"

namespace lottery {
namespace {

namespace win = numbix_windows;

namespace keys = kit::keys;

const std::vector<std::string> kMenuTitles = {"FILES   ", "TICKET     ", "PRINT     ",
                                              "STRATEGY    ", "UTILITIES    ", "QUIT"};

// The pull-down items, UTILITIES' first three naming the change they make.
std::vector<std::vector<std::string>> MenuItems(const Settings& s) {
  return {
      {" LOAD", " ADD", " DELETE", " EDIT"},
      {" ENTER DRAWING", " PRINT TICKETS"},
      {" DRAWING HISTORY", " NUMBER POPULARITY", " SYNAPTOR HISTORY"},
      {" WHEEL SIZE", " SELECTION STRATEGY"},
      {s.biasOn == 0 ? " BIAS ON" : " BIAS OFF", s.monochrome == 0 ? " MONOCHROME" : " COLOR",
       s.soundOn == 0 ? " SOUND ON" : " SOUND OFF", " FILE CONVERSION"},
      {" EXIT TO DOS"},
  };
}

void BuildMainScreen(NumbixApp& app) {
  kit::WindowKit& kit = app.kit();
  NumbixState& st = app.state;
  bool mono = app.monochrome();
  kit.SetMonochromeMapping(mono);
  kit.SetBrightBackgrounds(true);
  kit.ClearScreen(mono ? 0x07 : 0x17);
  app.DrawBackground(0x38, 8, 3);

  app.OpenFramedWindow(42, 15, 74, 21, 51, 0x31, "SYSTEM STATUS", 0x71);
  // The name's field holds 13 characters before the frame.
  std::string shownName = FittedLotteryName(st.lottery.fileName, 13);
  shownName.resize(13, ' ');
  kit.PrintAt(win::MainWindow, 1, 1, 0x71, "LOTTERY DATAFILE:" + shownName);
  kit.PrintAt(win::MainWindow, 1, 2, 0x71, "STRATEGY:" + st.analysis.strategyName);
  kit.PrintAt(win::MainWindow, 1, 3, 0x71, "WHEEL SIZE:" + st.analysis.wheelSizeText);
  kit.ReleaseWindow(win::MainWindow);

  app.OpenFramedWindow(12, 15, 28, 17, 50, 0x4F, "", 0x4F);
  kit.PrintAt(win::MainWindow, 1, 0, 0x4F, st.settings.biasOn == 1 ? " BIAS ACTIVE" : "BIAS INACTIVE");
  kit.ReleaseWindow(win::MainWindow);

  app.OpenFramedWindow(2, 20, 38, 22, 50, 0x2F, "", 0x2F);
  kit.PrintCentred(win::MainWindow, 0, 0x2F, "Synaptor Neural Net Active");
  kit.ReleaseWindow(win::MainWindow);

  app.OpenFramedWindow(5, 5, 76, 11, 51, 0x5E, "Ballvane", 0x5E);
  kit.PrintAt(win::MainWindow, 9, 5, 0x70, "Alt + First Menu Letter activates menu from keyboard");
  // Where the last command's print jobs went, until the next command: the
  // window has four free rows, which keep the latest jobs.
  std::vector<std::string> printed;
  for (const std::string& line : st.printedLines)
    for (std::string& part : kit::WrapWords(line, 68)) printed.push_back(std::move(part));
  const std::size_t shown = std::min<std::size_t>(printed.size(), 4);
  for (std::size_t i = 0; i < shown; ++i)
    kit.PrintCentred(win::MainWindow, static_cast<int>(i) + 1, 0x5F, printed[printed.size() - shown + i]);
  st.printedLines.clear();

  kit.MenuBarCreate(win::MainWindow, 6, {0x17, 0x1F, 0x1F, 0x17}, kMenuTitles);
  std::vector<std::vector<std::string>> items = MenuItems(st.settings);
  for (int menu = 1; menu <= 6; ++menu) {
    const auto& list = items[static_cast<size_t>(menu - 1)];
    kit.MenuDefine(menu, static_cast<int>(list.size()), 50, {0x70, 0x70, 0x70, 0x74}, list);
  }
  kit.MenuActivate();
  if (app.mousePresent()) {
    kit.MouseShow();
    kit.MouseMoveTo(320, 24);
    kit.MouseLimitY(24, 64);
    kit.MouseLimitX(32, 600);
  }
}

// Starts a sibling program; when it cannot be started, says so and goes on.
bool StartSibling(NumbixApp& app, const std::string& name) {
  app.state.handover.monochrome = app.state.settings.monochrome;
  // The working directory is the data directory by now: the started program
  // (and the analyser it starts again) stays where it is.
  app.state.handover.inDataDirectory = 1;
  std::string error = app.services.dos.StartProgram(name, SerializeHandover(app.state.handover));
  if (error.empty()) return true;
  kit::ShowFaultBox(app.kit(), " PROGRAM NOT AVAILABLE ", error);
  return false;
}

}  // namespace

void NumbixApp::OpenFramedWindow(int left, int top, int right, int bottom, int frameCode,
                                 int attr, std::string_view title, int titleAttr) {
  lottery::OpenFramedWindow(kit(), mainSave, left, top, right, bottom, frameCode,
                            static_cast<std::uint8_t>(attr), title,
                            static_cast<std::uint8_t>(titleAttr));
}

void NumbixApp::DrawBackground(int attribute, int foreground, int background) {
  lottery::DrawBackground(kit(), monochrome(), attribute, foreground, background);
}

void RecomputeRanking(NumbixApp& app) {
  const std::string& name = app.state.analysis.strategyName;
  if (name == LowestHitName) RankNumbers(app.state, RankMode::LowestHit);
  else if (name == HighestHitName) RankNumbers(app.state, RankMode::HighestHit);
  else if (name == HotNumbersName) RankNumbers(app.state, RankMode::HotNumbers);
  else if (name == HighScatterName)
    RankHighScatter(app.state, [&app] {
      int cancel = 0;
      WheelSizeScreen(app, cancel);
      return cancel == 0;
    });
}

void ToggleSetting(NumbixApp& app, int item) {
  Settings& s = app.state.settings;
  int record = 0;
  std::int16_t value = 0;
  if (item == 1) {
    s.biasOn = s.biasOn == 1 ? 0 : 1;
    if (app.state.analysis.strategyName != NoneMarker) RecomputeRanking(app);
    record = BiasOnRecord;
    value = s.biasOn;
  } else if (item == 2) {
    s.monochrome = s.monochrome == 1 ? 0 : 1;
    app.kit().SetMonochromeMapping(s.monochrome != 0);
    record = MonochromeRecord;
    value = s.monochrome;
  } else if (item == 3) {
    s.soundOn = s.soundOn == 1 ? 0 : 1;
    record = SoundOnRecord;
    value = s.soundOn;
  } else {
    return;
  }
  // A damaged or missing settings file is not written to: it stays as it is.
  if (const std::string fault = SaveSetting(app.state.settingsPath, record, value); !fault.empty())
    kit::ShowFaultBox(app.kit(), " SETTINGS NOT SAVED ", fault, "It holds for this run only.");
}

bool MainScreenPass(NumbixApp& app, NumbixExit& exit) {
  kit::WindowKit& kit = app.kit();
  NumbixState& st = app.state;
  BuildMainScreen(app);

  int menu = 0, item = 0;
  st.handover.commandWord = 0;
  for (;;) {
    kit::MenuPollResult r = kit.MenuPoll();
    menu = r.menu;
    item = r.item;
    st.handover.commandWord = static_cast<std::int16_t>(r.flag);
    if (r.key == keys::Esc) {
      st.handover.commandWord = 0;
      kit.CloseAllWindows();
      exit = NumbixExit::Escape;
      return false;
    }
    if (r.key == keys::Enter && r.flag == 0) {
      item = menu;
      st.handover.commandWord = 0;
    }
    if (st.handover.commandWord == 2) st.handover.commandWord = 0;
    if (st.handover.commandWord == 1) break;
  }
  kit.MouseHide();
  kit.ReleaseWindow(win::MainWindow);
  kit.MenuRemove();
  kit.MenuFree();

  int cancelled = 1;
  switch (menu * 10 + item) {
    case 11: SelectLotteryFile(app, cancelled); break;
    case 12:
    case 13:
      st.handover.commandWord = static_cast<std::int16_t>(item == 2 ? 1 : 2);
      if (StartSibling(app, "numbfile")) {
        exit = NumbixExit::StartedProgram;
        return false;
      }
      st.handover.commandWord = 0;
      break;
    case 14: {
      if (st.lottery.fileName == NoneMarker) {
        SelectLotteryFile(app, cancelled);
        if (cancelled == 1 || st.lottery.fileName == NoneMarker) break;
      }
      kit.ClearScreen(app.monochrome() ? 0x07 : 0x17);
      int firstLine = 0;
      EditHistory(app, firstLine);
      break;
    }
    case 21: WinningTicketScan(app); break;
    case 22:
      kit.ClearScreen(app.monochrome() ? 0x07 : 0x17);
      PrintTickets(app);
      break;
    case 31: PrintHistory(app); break;
    case 32: PopularityReport(app); break;
    case 33:
      if (st.lottery.fileName == NoneMarker) {
        SelectLotteryFile(app, cancelled);
        if (st.lottery.fileName == NoneMarker) break;
      }
      PrintScanHistory(app);
      break;
    case 41: WheelSizeScreen(app, cancelled); break;
    case 42: StrategyScreen(app, cancelled); break;
    case 51:
    case 52:
    case 53: ToggleSetting(app, item); break;
    case 54:
      if (StartSibling(app, st.dataDrive + "remaker")) {
        exit = NumbixExit::StartedProgram;
        return false;
      }
      break;
    case 61:
      kit.ClearScreen(0x07);
      exit = NumbixExit::ExitToDos;
      return false;
    default: break;
  }
  return true;
}

NumbixExit RunNumbix(NumbixApp& app) {
  kit::WindowKit& kit = app.kit();
  NumbixState& st = app.state;
  kit.SetKitOption(2, 1);
  kit.BindNavigationKey(2, keys::Right);
  kit.BindNavigationKey(1, keys::Left);
  // Settings from a damaged file are not taken: the defaults stand in.
  std::string settingsProblem;
  st.settings = LoadSettings(st.settingsPath, settingsProblem);
  kit.SetScreenLines(25);
  st.handover.mousePresent = static_cast<std::int16_t>(kit.MouseReset());
  kit.MouseHide();
  st.lottery.fileName = std::string(NoneMarker);
  st.analysis.strategyName = std::string(NoneMarker);
  st.analysis.wheelSizeText = std::string(NoneMarker);
  st.dataDrive = LocateDataDrive(app.services.dos, [&app, &kit] {
    app.OpenFramedWindow(16, 8, 65, 17, 53, 0x74, "", 0x4E);
    for (int i = 0; i < 3; ++i) kit.PrintCentred(win::MainWindow, 2 + 2 * i, 0x4E, DiskBoxLines[i]);
    kit.WaitKey();
    kit.CloseWindow(win::MainWindow, app.mainSave);
  });
  st.biasWeights = BuildBiasWeights();
  // A settings file that cannot be used (a pipe in its place, a record no
  // settings file holds) is passed over, not waited on: the user is told once.
  if (!settingsProblem.empty())
    kit::ShowFaultBox(kit, " SETTINGS NOT READ ", settingsProblem + ".",
                      "Colour, sound off and bias off are used; tickets cannot be made.");
  // A save killed half-way was finished (or its damaged journal set aside)
  // when the folder was locked: the user learns which files that touched.
  if (!st.recoveryReport.empty()) kit::ShowFaultBox(kit, " INTERRUPTED SAVE ", st.recoveryReport);
  NumbixExit exit = NumbixExit::Escape;
  while (MainScreenPass(app, exit)) {
  }
  return exit;
}

}  // namespace lottery
