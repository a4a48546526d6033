/*
 * Puts two buttons on one row of a window as a control group and, for callers that want the answer
 * at once, waits for it; the waiting call draws through the plain one first, so both show the same
 * prompt.
 */
#include "lottery/screens/two_button_prompt.h"

#include <string>

namespace lottery {

void TwoButtonPrompt(kit::WindowKit& kit, kit::WindowNumber window, int firstColumn, int secondColumn, int row,
                     int style, std::string_view firstLabel, std::string_view secondLabel,
                     std::uint8_t firstColour, std::uint8_t secondColour, int current) {
  kit.BeginControls(window, 2, current);
  kit.DefineButton(1, firstColumn, row, style, firstColour, 0, firstLabel, firstColour);
  kit.DefineButton(2, secondColumn, row, style, secondColour, 0, secondLabel, secondColour);
}

int TwoButtonChoice(kit::WindowKit& kit, kit::WindowNumber window, int firstColumn, int secondColumn, int row,
                    int style, std::string_view firstLabel, std::string_view secondLabel,
                    std::uint8_t firstColour, std::uint8_t secondColour, int current, int escAnswer) {
  TwoButtonPrompt(kit, window, firstColumn, secondColumn, row, style, firstLabel, secondLabel,
                  firstColour, secondColour, current);
  // Braces make a two-character string, button 1's letter first; parentheses would take the first
  // letter as a repeat count.
  const std::string letters{kit::CaptionLetter(firstLabel), kit::CaptionLetter(secondLabel)};
  return kit::WaitForChoice(kit, letters, escAnswer);
}

}  // namespace lottery
