#pragma once
// Two push buttons on one row of an open window, as a group of two controls;
// the mouse pointer is kept over the two.
// The caller then polls the kit for the choice (button 1 or 2) and the key,
// or lets TwoButtonChoice wait for it.
#include <cstdint>
#include <string_view>

#include "kits/window_kit/dialogs.h"
#include "kits/window_kit/window_kit.h"

namespace lottery {

void TwoButtonPrompt(kit::WindowKit& kit, kit::WindowNumber window, int firstColumn, int secondColumn, int row,
                     int style, std::string_view firstLabel, std::string_view secondLabel,
                     std::uint8_t firstColour, std::uint8_t secondColour, int current);

// TwoButtonPrompt, then the wait for the answer: 1 or 2 for the button
// chosen with Enter, a click or its caption's first letter (either case);
// Esc gives escAnswer, or does nothing with kit::kEscDoesNothing. The
// caller's mouse limits come back when it returns.
int TwoButtonChoice(kit::WindowKit& kit, kit::WindowNumber window, int firstColumn, int secondColumn, int row,
                    int style, std::string_view firstLabel, std::string_view secondLabel,
                    std::uint8_t firstColour, std::uint8_t secondColour, int current,
                    int escAnswer = kit::kEscDoesNothing);

}  // namespace lottery
