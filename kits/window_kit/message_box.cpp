/*
 * Shows two lines in a framed window, waits for Enter or Esc, then closes the window with the
 * buffer it was opened with.
 */
#include "kits/window_kit/message_box.h"

namespace kit {

void ShowMessageBox(WindowKit& kit, std::string_view title, std::string_view line1,
                    std::string_view line2) {
  constexpr int kMessageWindow = 7;
  SaveBuffer save;
  kit.OpenWindow(6, 9, 75, 15, 53, 0x4E, title, save, kMessageWindow);
  // Columns 6 to 75 leave 68 inside the frame, so 66 characters fit.
  kit.PrintCentred(kMessageWindow, 1, 0x4F, line1.substr(0, 66));
  kit.PrintCentred(kMessageWindow, 2, 0x4F, line2.substr(0, 66));
  kit.PrintCentred(kMessageWindow, 4, 0x4E, "Press Enter to continue");
  kit.Beep();
  for (;;) {
    int key = kit.WaitKey();
    if (key == keys::Enter || key == keys::Esc) break;
  }
  kit.CloseWindow(kMessageWindow, save);
}

}  // namespace kit
