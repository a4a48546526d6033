#include "lottery/screens/two_button_prompt.h"

namespace lottery {

void TwoButtonPrompt(kit::WindowKit& kit, int window, int firstColumn, int secondColumn, int row,
                     int style, std::string_view firstLabel, std::string_view secondLabel,
                     std::uint8_t firstColour, std::uint8_t secondColour, int current) {
  kit.BeginControls(window, 2, current);
  kit.DefineButton(1, firstColumn, row, style, firstColour, 0, firstLabel, firstColour);
  kit.DefineButton(2, secondColumn, row, style, secondColour, 0, secondLabel, secondColour);
}

}  // namespace lottery
