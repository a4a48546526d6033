#pragma once
// A question in a box: a few lines of text and push buttons on the last
// row. The first letter of a button chooses it, Left, Right and Tab move
// between them, Enter or a click chooses the highlighted one, Esc the last
// one (by custom Cancel, No or OK).
#include <string>
#include <string_view>
#include <vector>

#include "stock/screens/stock_screen.h"

namespace stock {

// Returns the chosen button, from 1. Each line wraps at whole words in the
// box's 56 columns; the box grows with them as far as the screen allows
// (18 rows), and a longer text keeps its first and last rows with "..."
// between. The box is centred and closed again before the choice is
// returned.
int ChoiceBox(StockScreen& screen, std::string_view title, const std::vector<std::string>& lines,
              const std::vector<std::string>& buttons);

}  // namespace stock
