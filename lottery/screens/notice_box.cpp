#include "lottery/screens/notice_box.h"

#include "kits/window_kit/dialogs.h"
#include "lottery/screens/play_sound_clip.h"

namespace lottery {
namespace {

struct Notice {
  const char* message;
  int column;
};

constexpr Notice kNotices[] = {
    {"", 22},
    {"No room for more data files", 22},
    {"Error in loading data files", 22},
    {"No file has been loaded ", 24},
    {"File does not exist ", 26},
    {"Duplicate number entry", 24},
    {"Posting ticket entry to datafile", 22},
    {"It appears that you have an older data file - Convert it.", 9},
    {"Whoops! You've entered a number higher than the highest number.", 4},
};

// The table entry of a code; codes outside the table show the empty entry.
const Notice& NoticeOf(NoticeCode code) {
  const int index = static_cast<int>(code);
  return index >= 1 && index <= 8 ? kNotices[index] : kNotices[0];
}

}  // namespace

std::string_view NoticeMessage(NoticeCode code) { return NoticeOf(code).message; }

int NoticeColumn(NoticeCode code) { return NoticeOf(code).column; }

void ShowNotice(LotteryServices& services, bool soundOn, bool mousePresent, NoticeCode& code, kit::WindowNumber window) {
  kit::WindowKit& kit = services.kit;
  if (mousePresent) kit.MouseHide();
  // With no audio to hear the clip on (or no clip), the bell says it instead.
  if (!soundOn || !PlaySoundClip(services.audio, 9000, 9000, "lottery.slb", "error")) kit.Beep();
  kit::SaveBuffer save;
  kit.OpenWindow(3, 19, 77, 23, 182, 0x4E, "NOTIFICATION BOX - PRESS ENTER KEY", save, window);
  kit.SetTitleAttribute(window, 0x4E);
  kit.ShowWindow(window);
  kit.BeginControls(window, 1, 1);
  kit.DefineButton(1, NoticeColumn(code), 0, 1, 0x9E, 0, NoticeMessage(code), 0x9E);
  kit.LimitMouseToControls();
  if (mousePresent) kit.MouseShow();
  // Enter, Esc or a click on the message; no letter chooses it. Keys typed
  // for the screen under the box before it showed are not its answer.
  kit.DropTypedAhead();
  kit::WaitForChoice(kit, " ", 1);
  if (code == NoticeCode::DuplicateNumber || code == NoticeCode::Posting) code = NoticeCode::None;
  kit.CloseWindow(window, save);
  kit.MouseHide();
}

}  // namespace lottery
