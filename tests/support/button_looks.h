#pragma once
// Checks that the current button of a dialog is the one that stands out:
// it looks like no other button of the dialog, and not like the plain text
// of the dialog, and where the buttons have a ground of their own it has
// another ground than theirs, as the display shows them (a monochrome or eight-colour
// terminal shows some different attributes alike).
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "kits/test_face/test_face.h"
#include "kits/window_kit/cell_screen.h"
#include "kits/window_kit/shown_look.h"
#include "tests/support/screen_fixture.h"

namespace testsupport {

// A button as the screen shows it: its caption on a screen line.
struct ShownButton {
  int line;
  std::string caption;
};

// Every kind of display a dialog is tried on: set `face.display.depth`
// before the dialog runs.
inline constexpr kit::ColourDepth kEveryDepth[] = {kit::ColourDepth::Sixteen, kit::ColourDepth::Eight,
                                                   kit::ColourDepth::None};

inline ::testing::AssertionResult CurrentButtonStandsOut(const kit::CellScreen& screen,
                                                         const std::vector<ShownButton>& buttons,
                                                         int current, std::uint8_t plain,
                                                         const kit::LookRule& rule = {}) {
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
  if (rule.Shown(mine) == rule.Shown(plain))
    return ::testing::AssertionFailure() << "the current \"" << buttons[static_cast<size_t>(current - 1)].caption
                                         << "\" looks like the plain text (" << int{plain} << ")";
  for (size_t i = 0; i < looks.size(); ++i)
    if (static_cast<int>(i) + 1 != current && rule.Shown(looks[i]) == rule.Shown(mine))
      return ::testing::AssertionFailure() << "the current \"" << buttons[static_cast<size_t>(current - 1)].caption
                                           << "\" looks like \"" << buttons[i].caption << "\" (" << int{mine} << ")";
  // Buttons on a ground of their own: on a colour display the current one
  // has another ground, not only another colour of text (yellow among white
  // captions, all on blue, is missed at a glance).
  for (size_t i = 0; i < looks.size(); ++i)
    if (static_cast<int>(i) + 1 != current && !rule.Monochrome() && rule.Ground(looks[i]) != rule.Ground(plain) &&
        rule.Ground(looks[i]) == rule.Ground(mine))
      return ::testing::AssertionFailure() << "the current \"" << buttons[static_cast<size_t>(current - 1)].caption
                                           << "\" differs from \"" << buttons[i].caption
                                           << "\" only in its text colour (" << int{mine} << ", " << int{looks[i]} << ")";
  return ::testing::AssertionSuccess();
}

// The same, as the test face's display shows the screen: its depth and the
// options it was last shown with (the programs' monochrome setting).
inline ::testing::AssertionResult CurrentButtonStandsOut(const kit::TestFace& face,
                                                         const std::vector<ShownButton>& buttons,
                                                         int current, std::uint8_t plain) {
  return CurrentButtonStandsOut(face.kit.Screen(), buttons, current, plain,
                                kit::LookRule{face.display.lastOptions, face.display.depth});
}

// The same for buttons found by their captions on the line where `row`
// shows (the buttons' line, from the first caption on: "Accept  Cancel
// Retry"); the plain text is the look of the cell just left of it.
inline ::testing::AssertionResult CurrentCaptionStandsOut(const ScreenFixture& f, const std::string& row,
                                                          const std::vector<std::string>& captions, int current) {
  const auto [column, line] = f.Where(row);
  if (line == 0) return ::testing::AssertionFailure() << "\"" << row << "\" is not shown\n" << f.Dump();
  std::vector<ShownButton> buttons;
  for (const std::string& caption : captions) buttons.push_back({line, caption});
  return CurrentButtonStandsOut(f.face, buttons, current, f.AttrAt(column - 1, line));
}

}  // namespace testsupport
