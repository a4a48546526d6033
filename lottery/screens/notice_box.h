#pragma once
// The one-line error and status box of the lottery programs.
#include <string_view>

#include "lottery/screens/lottery_services.h"

namespace lottery {

// The message of a notice code, and the window column it starts at.
std::string_view NoticeMessage(int code);
int NoticeColumn(int code);

// Sounds the alert (the "error" clip with sound on, else the beep), shows the
// message in a red box across the bottom of the screen and waits for Enter
// or a click on the message. Codes 5 and 6 set the caller's code back to 0.
// `window` is the kit window record the box uses (not MainWindow).
void ShowNotice(LotteryServices& services, bool soundOn, bool mousePresent, int& code, int window);

}  // namespace lottery
