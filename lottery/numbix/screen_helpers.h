#pragma once
// Small pieces the analysis screens share: the mouse pointer shown only when
// a mouse exists, the help clips, the padded wheel size text.
#include <string>
#include <vector>

#include "kits/codepage/cp437.h"
#include "kits/window_kit/dialogs.h"
#include "lottery/screens/play_sound_clip.h"
#include "lottery/numbix/numbix_app.h"
#include "lottery/numbix/numbix_windows.h"

namespace lottery {

inline void ShowPointer(NumbixApp& app) {
  if (app.mousePresent()) app.kit().MouseShow();
}

// One of the spoken help clips ("file", "wheel", "strategy"), when sound is on.
inline void PlayHelpClip(NumbixApp& app, const char* clip) {
  if (app.soundOn()) PlaySoundClip(app.services.audio, 4864, 4449, "help.slb", clip);
}

// The line that says where a printed job went: the print queue, or the file
// under printouts/ (named from the data folder, where the user finds it).
inline std::string PrintedWhereLine(const std::string& title, const std::string& destination) {
  if (destination == "lp") return title + " went to the print queue.";
  if (destination.empty()) return title + " printed.";
  const std::size_t folder = destination.rfind("printouts/");
  const std::string shown = folder == std::string::npos ? destination : destination.substr(folder);
  // The file's name holds the title: the line fits one row of the screen.
  return "Printed to " + codepage::Utf8ToCp437(shown);
}

// Sends one print job; a printer that refuses it is reported, not passed
// over; where a printed one went is said on the main screen.
inline void SendToPrinter(NumbixApp& app, const std::string& title, const std::string& job) {
  const std::string fault = app.services.printer.Print(title, job);
  if (fault.empty()) {
    app.state.printedLines.push_back(PrintedWhereLine(title, app.services.printer.LastDestination()));
    return;
  }
  // The printer's message comes in lines: why, then where the job was kept.
  const std::size_t newline = fault.find('\n');
  kit::ShowFaultBox(app.kit(), " NOT PRINTED ", fault.substr(0, newline),
                    newline == std::string::npos ? std::string() : fault.substr(newline + 1));
}

// An upper-cased letter key, or the key unchanged.
inline int UpperKey(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

// Shows `items` (lettered A, B, ...) as a pick list in MainWindow, waits for
// the choice by Enter, a click or the item's letter, then takes the list and
// the window down again. The item chosen (from 1), or 0 when Esc was pressed
// while no item was chosen.
inline int ChooseLetteredItem(NumbixApp& app, int column, int row, int width,
                              const std::vector<std::string>& items) {
  kit::WindowKit& kit = app.kit();
  const int count = static_cast<int>(items.size());
  kit.BeginControls(numbix_windows::MainWindow, 1, 1);
  kit.PickList(1, column, row, width, count, 0, count, items, 0x71, 0x17, 0x71, 1);
  kit.LimitMouseToControls();
  ShowPointer(app);
  int choice = -1;
  while (choice < 0) {
    kit::PollResult r = kit.PollEvent();
    int key = UpperKey(r.key);
    if (r.flag == 1 && r.item == 1) choice = r.key;
    else if (key == kit::keys::Esc) choice = 0;
    else if (key >= 'A' && key < 'A' + count) choice = key - 'A' + 1;
  }
  kit.MouseHide();
  kit.EndControls();
  kit.CloseWindow(numbix_windows::MainWindow, app.mainSave);
  return choice;
}

}  // namespace lottery
