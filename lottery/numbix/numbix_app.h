#pragma once
// The analyser as a whole: its services (window kit, dos layer, printer,
// audio), its program-wide state, and the one save buffer of MainWindow.
#include <string>

#include "kits/window_kit/window_kit.h"
#include "lottery/screens/lottery_services.h"
#include "lottery/numbix/numbix_state.h"

namespace lottery {

struct NumbixApp {
  LotteryServices services;
  NumbixState state;
  kit::SaveBuffer mainSave;  // the screen under MainWindow

  kit::WindowKit& kit() { return services.kit; }
  bool monochrome() const { return state.settings.monochrome != 0; }
  bool soundOn() const { return state.settings.soundOn != 0; }
  bool mousePresent() const { return state.handover.mousePresent == -1; }
  // The program's framed window (MainWindow) at a new place.
  void OpenFramedWindow(int left, int top, int right, int bottom, int frameCode, int attr,
                        std::string_view title, int titleAttr);
  // The lattice background; returns nothing, as callers never read the values back.
  void DrawBackground(int attribute, int foreground, int background);
};

// How the analyser ended.
enum class NumbixExit {
  Escape,         // Esc on the menu bar: the screen is left as it is
  ExitToDos,      // EXIT TO DOS: the screen was cleared to white on black
  StartedProgram, // numbfile or remaker took over (only seen by tests)
};

// Runs the start-up steps after the data directory was entered (settings,
// mouse, markers, data drive, weights) and then the main screen loop.
NumbixExit RunNumbix(NumbixApp& app);

// One build of the main screen and one choice from its menu bar, then that
// command: what the loop does on each pass. Returns false when the program ends.
bool MainScreenPass(NumbixApp& app, NumbixExit& exit);

// The settings UTILITIES switches.
enum class SwitchedSetting { Bias, Monochrome, Sound };

// Switches one setting and writes it at once (holding for the run only, after
// a box, when it cannot be written).
void ToggleSetting(NumbixApp& app, SwitchedSetting setting);

}  // namespace lottery
