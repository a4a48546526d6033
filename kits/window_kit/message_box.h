#pragma once
// A box for faults the user must know about (a program that is not there, a
// file that cannot be written): two centred lines, a beep, and Enter or Esc
// to go on. The screen under it comes back.
#include <string_view>

#include "kits/window_kit/window_kit.h"

namespace kit {

void ShowMessageBox(WindowKit& kit, std::string_view title, std::string_view line1,
                    std::string_view line2 = {});

}  // namespace kit
