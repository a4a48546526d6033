#include "stock/screens/choice_box.h"

#include <algorithm>

#include "kits/window_kit/dialogs.h"
#include "kits/window_kit/text_wrap.h"
#include "stock/screens/stock_windows.h"

namespace stock {
namespace keys = kit::keys;
namespace win = stock_windows;

int ChoiceBox(StockScreen& screen, std::string_view title, const std::vector<std::string>& lines,
              const std::vector<std::string>& buttons) {
  kit::WindowKit& kit = screen.kit();
  constexpr int kWidth = 58;  // interior columns
  constexpr int kTextWidth = kWidth - 2;
  // As many rows as the screen holds between its top line and the shadow
  // under the box: 25 lines less the top, the frame, the blank rows, the
  // buttons and the shadow.
  constexpr int kRows = 25 - 1 - 2 - 3 - 1;
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    std::vector<std::string> wrapped = kit::WrapWords(line, kTextWidth);
    if (wrapped.empty()) wrapped.emplace_back();
    rows.insert(rows.end(), wrapped.begin(), wrapped.end());
  }
  rows = kit::KeepFirstAndLast(std::move(rows), kRows);
  const int shown = static_cast<int>(rows.size());
  const int height = shown + 3;  // a blank row above and below the text, then the buttons
  const int top = std::max(2, (25 - height - 2) / 2 + 1);
  const int left = (80 - kWidth - 2) / 2 + 1;
  const std::uint8_t text = screen.Colour(15, 1);
  kit.EndControls();
  screen.Open(win::Message, left, top, left + kWidth + 1, top + height + 1, 53, text, title);
  for (int i = 0; i < shown; ++i) kit.PrintAt(win::Message, 1, i + 1, text, rows[static_cast<size_t>(i)]);
  int total = 0;
  for (const std::string& b : buttons) total += static_cast<int>(b.size()) + 2;
  int column = std::max(0, (kWidth - total) / 2);
  std::vector<kit::ChoiceButton> choices;
  for (const std::string& b : buttons) {
    kit::ChoiceButton choice;
    choice.column = column;
    choice.row = height - 1;
    choice.caption = b;
    choice.attr = screen.Colour(0, 7);
    choice.highlight = screen.Colour(15, 4);
    choices.push_back(choice);
    column += static_cast<int>(b.size()) + 2;
  }
  kit.BindNavigationKey(1, keys::Left);
  kit.BindNavigationKey(2, keys::Right);
  FreeMouse(screen);
  int choice = kit::LetteredChoice(kit, win::Message, choices, 1, static_cast<int>(buttons.size()));
  kit.BindNavigationKey(1, 0);
  kit.BindNavigationKey(2, 0);
  screen.Close(win::Message);
  return choice;
}

}  // namespace stock
