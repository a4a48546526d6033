#pragma once
// Small pieces the analysis screens share: the mouse pointer shown only when
// a mouse exists, the help clips, the padded wheel size text.
#include <string>

#include "lottery/common/play_sound_clip.h"
#include "lottery/numbix/numbix_app.h"

namespace lottery {

inline void ShowPointer(NumbixApp& app) {
  if (app.mousePresent()) app.kit().MouseShow();
}

// One of the spoken help clips ("file", "wheel", "strategy"), when sound is on.
inline void PlayHelpClip(NumbixApp& app, const char* clip) {
  if (app.soundOn()) PlaySoundClip(app.services.audio, 4864, 4449, "help.slb", clip);
}

// " 12 numbers" and so on, blank padded to 13 characters.
inline std::string WheelSizeText(int wheelSize) {
  std::string text = " " + std::to_string(wheelSize) + " numbers";
  text.resize(13, ' ');
  return text;
}

// Sends one print job; a printer that refuses it is reported, not passed over.
inline void SendToPrinter(NumbixApp& app, const std::string& title, const std::string& job) {
  const std::string fault = app.services.printer.Print(title, job);
  if (!fault.empty())
    ShowMessageBox(app, " NOT PRINTED ", fault.substr(0, 64), fault.size() > 64 ? fault.substr(64, 64) : "");
}

// An upper-cased letter key, or the key unchanged.
inline int UpperKey(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

// Waits on the current group's pick list (id 1) whose `count` items are
// lettered A, B, ...: the item chosen with Enter, a click or its letter (from
// 1), or 0 when Esc was pressed while no item was chosen.
inline int PollLetteredList(kit::WindowKit& kit, int count) {
  for (;;) {
    kit::PollResult r = kit.PollEvent();
    if (r.flag == 1 && r.item == 1) return r.key;
    int key = UpperKey(r.key);
    if (key == kit::keys::Esc) return 0;
    if (key >= 'A' && key < 'A' + count) return key - 'A' + 1;
  }
}

}  // namespace lottery
