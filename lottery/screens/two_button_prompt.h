#pragma once
// Two push buttons on one row of an open window, as a group of two controls.
// The caller then polls the kit for the choice (button 1 or 2) and the key.
#include <cstdint>
#include <string_view>

#include "kits/window_kit/window_kit.h"

namespace lottery {

void TwoButtonPrompt(kit::WindowKit& kit, int window, int firstColumn, int secondColumn, int row,
                     int style, std::string_view firstLabel, std::string_view secondLabel,
                     std::uint8_t firstColour, std::uint8_t secondColour, int current);

}  // namespace lottery
