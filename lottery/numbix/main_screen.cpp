// The analyser's start-up after the data directory, its main screen, the
// menu bar and the dispatch of every menu item.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "kits/dos/dos_services.h"
#include "kits/window_kit/dialogs.h"
#include "kits/window_kit/text_wrap.h"
#include "lottery/screens/screen_routines.h"
#include "lottery/common/settings_file.h"
#include "lottery/common/startup.h"
#include "lottery/numbix/commands.h"
#include "lottery/numbix/numbix_app.h"
#include "lottery/analysis/ranking.h"
#include "lottery/numbix/numbix_menu.h"
#include "lottery/numbix/numbix_windows.h"

namespace lottery {
namespace {

namespace win = numbix_windows;

namespace keys = kit::keys;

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

  std::span<const NumbixMenu> menus = NumbixMenus();
  std::vector<std::string> titles;
  for (const NumbixMenu& m : menus) titles.emplace_back(m.title);
  kit.MenuBarCreate(win::MainWindow, static_cast<int>(titles.size()), {0x17, 0x1F, 0x1F, 0x17}, titles);
  for (size_t menu = 0; menu < menus.size(); ++menu) {
    std::vector<std::string> captions;
    std::string letters;
    for (const NumbixCommand& c : menus[menu].commands) {
      captions.push_back(" " + std::string(CommandCaption(c, st.settings)));
      letters += CommandLetter(c, st.settings);
    }
    kit.MenuDefine(static_cast<int>(menu + 1), static_cast<int>(captions.size()), 50, {0x70, 0x70, 0x70, 0x74},
                   captions, letters);
  }
  kit.MenuActivate();
  if (app.mousePresent()) {
    kit.MouseShow();
    kit.MouseMoveTo(320, 24);
    kit.LimitMouseToMenuBar();
  }
}

// Starts a sibling program; when it cannot be started, says so and goes on.
bool StartSibling(NumbixApp& app, const std::string& name) {
  // ToggleSetting changes the settings but not the handover block, so the current display mode is
  // copied in before the block is serialized.
  app.state.handover.monochrome = app.state.settings.monochrome;
  // The working directory is the data directory by now: the started program
  // (and the analyser it starts again) stays where it is.
  app.state.handover.inDataDirectory = 1;
  // An empty string means the program was started; other text is the reason it was not, and is
  // shown to the user.
  std::string error = app.services.dos.StartProgram(name, SerializeHandover(app.state.handover));
  if (error.empty()) return true;
  kit::ShowFaultBox(app.kit(), " PROGRAM NOT AVAILABLE ", error);
  return false;
}

// The commands' routines, in the order of the menus.
bool RunLoad(NumbixApp& app, NumbixExit&) {
  int cancelled = 1;
  SelectLotteryFile(app, cancelled);
  return true;
}

// ADD and DELETE hand over to the builder, the hand-over's command word
// telling it which.
bool RunBuilder(NumbixApp& app, NumbixExit& exit, BuilderCommand command) {
  NumbixState& st = app.state;
  st.handover.commandWord = static_cast<std::int16_t>(command);
  if (StartSibling(app, "numbfile")) {
    exit = NumbixExit::StartedProgram;
    return false;
  }
  st.handover.commandWord = static_cast<std::int16_t>(BuilderCommand::None);
  return true;
}
bool RunAdd(NumbixApp& app, NumbixExit& exit) { return RunBuilder(app, exit, BuilderCommand::AddLottery); }
bool RunDelete(NumbixApp& app, NumbixExit& exit) { return RunBuilder(app, exit, BuilderCommand::DeleteLottery); }

// The commands that work on a lottery file ask for one first when none is loaded.
bool EnsureLotteryFile(NumbixApp& app) {
  if (app.state.lottery.fileName != NoneMarker) return true;
  int cancelled = 1;
  SelectLotteryFile(app, cancelled);
  return cancelled == 0 && app.state.lottery.fileName != NoneMarker;
}

bool RunEdit(NumbixApp& app, NumbixExit&) {
  if (!EnsureLotteryFile(app)) return true;
  app.kit().ClearScreen(app.monochrome() ? 0x07 : 0x17);
  int firstLine = 0;
  EditHistory(app, firstLine);
  return true;
}
bool RunEnterDrawing(NumbixApp& app, NumbixExit&) { WinningTicketScan(app); return true; }
bool RunPrintTickets(NumbixApp& app, NumbixExit&) {
  app.kit().ClearScreen(app.monochrome() ? 0x07 : 0x17);
  PrintTickets(app);
  return true;
}
bool RunDrawingHistory(NumbixApp& app, NumbixExit&) { PrintHistory(app); return true; }
bool RunPopularity(NumbixApp& app, NumbixExit&) { PopularityReport(app); return true; }
bool RunScanHistory(NumbixApp& app, NumbixExit&) {
  // A file chosen here and then cancelled still leaves none loaded: the
  // history is then not printed.
  if (app.state.lottery.fileName == NoneMarker) {
    int cancelled = 1;
    SelectLotteryFile(app, cancelled);
    if (app.state.lottery.fileName == NoneMarker) return true;
  }
  PrintScanHistory(app);
  return true;
}
bool RunWheelSize(NumbixApp& app, NumbixExit&) {
  int cancelled = 1;
  WheelSizeScreen(app, cancelled);
  return true;
}
bool RunStrategy(NumbixApp& app, NumbixExit&) {
  int cancelled = 1;
  StrategyScreen(app, cancelled);
  return true;
}
bool RunBias(NumbixApp& app, NumbixExit&) { ToggleSetting(app, SwitchedSetting::Bias); return true; }
bool RunDisplay(NumbixApp& app, NumbixExit&) { ToggleSetting(app, SwitchedSetting::Monochrome); return true; }
bool RunSound(NumbixApp& app, NumbixExit&) { ToggleSetting(app, SwitchedSetting::Sound); return true; }
bool RunConversion(NumbixApp& app, NumbixExit& exit) {
  if (!StartSibling(app, app.state.dataDrive + "remaker")) return true;
  exit = NumbixExit::StartedProgram;
  return false;
}
bool RunExitToDos(NumbixApp& app, NumbixExit& exit) {
  app.kit().ClearScreen(0x07);
  exit = NumbixExit::ExitToDos;
  return false;
}

// FILE CONVERSION changes files only after asking, and refuses on a
// read-only folder itself; the settings switches say when their change holds
// for the run only.
constexpr NumbixCommand kFiles[] = {
    {"Load", "LOAD", 'L', false, nullptr, {}, 0, RunLoad},
    {"Add", "ADD", 'A', true, nullptr, {}, 0, RunAdd},
    {"Delete", "DELETE", 'D', true, nullptr, {}, 0, RunDelete},
    {"Edit", "EDIT", 'E', true, nullptr, {}, 0, RunEdit},
};
constexpr NumbixCommand kTicket[] = {
    {"EnterDrawing", "ENTER DRAWING", 'E', true, nullptr, {}, 0, RunEnterDrawing},
    {"PrintTickets", "PRINT TICKETS", 'P', false, nullptr, {}, 0, RunPrintTickets},
};
constexpr NumbixCommand kPrint[] = {
    {"DrawingHistory", "DRAWING HISTORY", 'D', false, nullptr, {}, 0, RunDrawingHistory},
    {"NumberPopularity", "NUMBER POPULARITY", 'N', false, nullptr, {}, 0, RunPopularity},
    {"SynaptorHistory", "SYNAPTOR HISTORY", 'S', false, nullptr, {}, 0, RunScanHistory},
};
constexpr NumbixCommand kStrategy[] = {
    {"WheelSize", "WHEEL SIZE", 'W', false, nullptr, {}, 0, RunWheelSize},
    {"SelectionStrategy", "SELECTION STRATEGY", 'S', false, nullptr, {}, 0, RunStrategy},
};
constexpr NumbixCommand kUtilities[] = {
    {"Bias", "BIAS ON", 'B', false, &Settings::biasOn, "BIAS OFF", 'B', RunBias},
    {"DisplayMode", "MONOCHROME", 'M', false, &Settings::monochrome, "COLOR", 'C', RunDisplay},
    {"Sound", "SOUND ON", 'S', false, &Settings::soundOn, "SOUND OFF", 'S', RunSound},
    {"FileConversion", "FILE CONVERSION", 'F', false, nullptr, {}, 0, RunConversion},
};
constexpr NumbixCommand kQuit[] = {
    {"ExitToDos", "EXIT TO DOS", 'E', false, nullptr, {}, 0, RunExitToDos},
};

constexpr NumbixMenu kMenus[] = {
    {"FILES   ", kFiles},         {"TICKET     ", kTicket},       {"PRINT     ", kPrint},
    {"STRATEGY    ", kStrategy}, {"UTILITIES    ", kUtilities}, {"QUIT", kQuit},
};

}  // namespace

std::span<const NumbixMenu> NumbixMenus() { return kMenus; }

std::string_view CommandCaption(const NumbixCommand& command, const Settings& settings) {
  if (command.setting != nullptr && settings.*command.setting != 0) return command.captionWhenOn;
  return command.caption;
}

char CommandLetter(const NumbixCommand& command, const Settings& settings) {
  if (command.setting != nullptr && settings.*command.setting != 0) return command.letterWhenOn;
  return command.letter;
}

// Supplies the program's single save buffer to the shared routine. The attributes are narrowed to
// 8 bits, so they must lie in 0..255.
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
  // A name outside these four, the none marker included, leaves the present ranking untouched.
  if (name == LowestHitName) RankNumbers(app.state, RankMode::LowestHit);
  else if (name == HighestHitName) RankNumbers(app.state, RankMode::HighestHit);
  else if (name == HotNumbersName) RankNumbers(app.state, RankMode::HotNumbers);
  else if (name == HighScatterName)
    RankHighScatter(app.state, [&app] {
      // Tells the ranking whether the wheel size screen was completed: cancel starts at 0, and any
      // other value on return reports false.
      int cancel = 0;
      WheelSizeScreen(app, cancel);
      return cancel == 0;
    });
}

void ToggleSetting(NumbixApp& app, SwitchedSetting setting) {
  Settings& s = app.state.settings;
  int record = 0;
  std::int16_t value = 0;
  if (setting == SwitchedSetting::Bias) {
    s.biasOn = s.biasOn == 1 ? 0 : 1;
    if (app.state.analysis.strategyName != NoneMarker) RecomputeRanking(app);
    record = BiasOnRecord;
    value = s.biasOn;
  } else if (setting == SwitchedSetting::Monochrome) {
    s.monochrome = s.monochrome == 1 ? 0 : 1;
    app.kit().SetMonochromeMapping(s.monochrome != 0);
    record = MonochromeRecord;
    value = s.monochrome;
  } else {
    s.soundOn = s.soundOn == 1 ? 0 : 1;
    record = SoundOnRecord;
    value = s.soundOn;
  }
  // A damaged or missing settings file is not written to: it stays as it is.
  if (const std::string fault = SaveSetting(app.state.settingsPath, record, value); !fault.empty())
    kit::ShowFaultBox(app.kit(), " SETTINGS NOT SAVED ", fault, "It holds for this run only.");
}

bool MainScreenPass(NumbixApp& app, NumbixExit& exit) {
  kit::WindowKit& kit = app.kit();
  NumbixState& st = app.state;
  BuildMainScreen(app);

  // The events up to a chosen item; Esc on the bar ends the program.
  int menu = 0, item = 0;
  st.handover.commandWord = static_cast<std::int16_t>(BuilderCommand::None);
  for (;;) {
    kit::MenuPollResult r = kit.MenuPoll();
    if (r.key == keys::Esc) {
      kit.CloseAllWindows();
      exit = NumbixExit::Escape;
      return false;
    }
    if (r.flag == 1) {
      menu = r.menu;
      item = r.item;
      break;
    }
  }
  kit.MouseHide();
  kit.ReleaseWindow(win::MainWindow);
  kit.MenuRemove();
  kit.MenuFree();

  std::span<const NumbixMenu> menus = NumbixMenus();
  if (menu < 1 || menu > static_cast<int>(menus.size())) return true;
  std::span<const NumbixCommand> commands = menus[static_cast<size_t>(menu - 1)].commands;
  if (item < 1 || item > static_cast<int>(commands.size())) return true;
  const NumbixCommand& command = commands[static_cast<size_t>(item - 1)];
  // On a folder that cannot be written the commands that change the lottery
  // files say so before asking anything.
  if (command.writes && !st.readOnlyReason.empty()) {
    kit::ShowFaultBox(kit, " READ-ONLY ", "The lottery files cannot be changed:", st.readOnlyReason + ".");
    return true;
  }
  return command.run(app, exit);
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
