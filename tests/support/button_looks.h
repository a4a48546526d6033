#pragma once
// Checks that the current button of a dialog is the one that stands out:
// its attribute is one no other button of the dialog shows, and not the
// plain look of the dialog's own text.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "kits/window_kit/cell_screen.h"

namespace testsupport {

// A button as the screen shows it: its caption on a screen line.
struct ShownButton {
  int line;
  std::string caption;
};

inline ::testing::AssertionResult CurrentButtonStandsOut(const kit::CellScreen& screen,
                                                         const std::vector<ShownButton>& buttons,
                                                         int current, std::uint8_t plain) {
  std::vector<std::uint8_t> looks;
  for (const ShownButton& b : buttons) {
    const size_t at = screen.LineText(b.line).find(b.caption);
    if (at == std::string::npos)
      return ::testing::AssertionFailure() << "\"" << b.caption << "\" is not on line " << b.line << "\n"
                                           << screen.Dump();
    // The whole caption in one look.
    const int column = static_cast<int>(at) + 1;
    for (int i = 1; i < static_cast<int>(b.caption.size()); ++i)
      if (screen.AttrAt(column + i, b.line) != screen.AttrAt(column, b.line))
        return ::testing::AssertionFailure() << "\"" << b.caption << "\" is not in one attribute";
    looks.push_back(screen.AttrAt(column, b.line));
  }
  const std::uint8_t mine = looks[static_cast<size_t>(current - 1)];
  if (mine == plain)
    return ::testing::AssertionFailure() << "the current \"" << buttons[static_cast<size_t>(current - 1)].caption
                                         << "\" looks like the plain text (" << int{plain} << ")";
  for (size_t i = 0; i < looks.size(); ++i)
    if (static_cast<int>(i) + 1 != current && looks[i] == mine)
      return ::testing::AssertionFailure() << "the current \"" << buttons[static_cast<size_t>(current - 1)].caption
                                           << "\" looks like \"" << buttons[i].caption << "\" (" << int{mine} << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace testsupport
