#include "stock/screens/choice_box.h"

#include <algorithm>

#include "kits/window_kit/dialogs.h"

namespace stock {
namespace keys = kit::keys;
namespace win = screen_windows;

int ChoiceBox(StockScreen& screen, std::string_view title, const std::vector<std::string>& lines,
              const std::vector<std::string>& buttons) {
  kit::WindowKit& kit = screen.kit();
  constexpr int kWidth = 58;  // interior columns
  const int shown = std::min<int>(static_cast<int>(lines.size()), 8);
  const int height = shown + 3;  // a blank row above and below the text, then the buttons
  const int top = std::max(2, (25 - height - 2) / 2 + 1);
  const int left = (80 - kWidth - 2) / 2 + 1;
  const std::uint8_t text = screen.Colour(15, 1);
  const std::uint8_t button = screen.Colour(0, 7);
  const std::uint8_t current = screen.Colour(15, 4);
  kit.EndControls();
  screen.Open(win::Message, left, top, left + kWidth + 1, top + height + 1, 53, text, title);
  for (int i = 0; i < shown; ++i)
    kit.PrintAt(win::Message, 1, i + 1, text, std::string_view(lines[static_cast<size_t>(i)]).substr(0, kWidth - 2));
  int total = 0;
  for (const std::string& b : buttons) total += static_cast<int>(b.size()) + 2;
  int column = std::max(0, (kWidth - total) / 2);
  kit.BindNavigationKey(1, keys::Left);
  kit.BindNavigationKey(2, keys::Right);
  FreeMouse(screen);
  std::vector<kit::ChoiceButton> choices;
  for (const std::string& caption : buttons) {
    choices.push_back({column, height - 1, caption, button, current});
    column += static_cast<int>(caption.size()) + 2;
  }
  const int choice = kit::LetteredChoice(kit, win::Message, choices, 1, 0);
  kit.BindNavigationKey(1, 0);
  kit.BindNavigationKey(2, 0);
  screen.Close(win::Message);
  return choice;
}

}  // namespace stock
