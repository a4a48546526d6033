/*
 * Puts two caption buttons on one row as a single control group and, when asked, waits for the
 * answer, with the caller's mouse limits saved before and put back after.
 */
#include "lottery/screens/two_button_prompt.h"

#include <string>

#include "kits/window_kit/layout.h"

namespace lottery {

void TwoButtonPrompt(kit::WindowKit& kit, kit::WindowNumber window, int firstColumn, int secondColumn, int row,
                     int /*style: every button is drawn as its caption alone*/, std::string_view firstLabel, std::string_view secondLabel,
                     std::uint8_t firstColour, std::uint8_t secondColour, int current) {
  kit::Layout(kit, window)
      .At(firstColumn, row)
      .Button(firstLabel, firstColour)
      .At(secondColumn, row)
      .Button(secondLabel, secondColour)
      .Define(current);
}

int TwoButtonChoice(kit::WindowKit& kit, kit::WindowNumber window, int firstColumn, int secondColumn, int row,
                    int style, std::string_view firstLabel, std::string_view secondLabel,
                    std::uint8_t firstColour, std::uint8_t secondColour, int current, int escAnswer) {
  // Read before the prompt, which confines the mouse to its buttons; read later, the caller's
  // limits would be lost.
  const kit::WindowKit::MouseBox callers = kit.CurrentMouseLimits();
  TwoButtonPrompt(kit, window, firstColumn, secondColumn, row, style, firstLabel, secondLabel,
                  firstColour, secondColour, current);
  // Order matters: with captions starting Y and N, N answers 2. The braces make a two-character
  // string; parentheses would take the first letter as a repeat count.
  const std::string letters{kit::CaptionLetter(firstLabel), kit::CaptionLetter(secondLabel)};
  const int chosen = kit::WaitForChoice(kit, letters, escAnswer);
  kit.RestoreMouseLimits(callers);
  return chosen;
}

}  // namespace lottery
