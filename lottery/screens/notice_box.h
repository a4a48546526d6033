#pragma once
// The one-line error and status box of the lottery programs.
#include <string_view>

#include "kits/window_kit/window_number.h"
#include "lottery/common/notice_code.h"
#include "lottery/screens/lottery_services.h"

namespace lottery {

// The message of a notice code, and the window column it starts at.
std::string_view NoticeMessage(NoticeCode code);
int NoticeColumn(NoticeCode code);

// Sounds the alert (the "error" clip with sound on, else the beep), shows the
// message in a red box across the bottom of the screen and waits for Enter
// or a click on the message. DuplicateNumber and Posting set the caller's code
// back to None.
// `window` is the kit window record the box uses (not MainWindow).
void ShowNotice(LotteryServices& services, bool soundOn, bool mousePresent, NoticeCode& code, kit::WindowNumber window);

}  // namespace lottery
