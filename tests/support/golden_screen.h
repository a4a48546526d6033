#pragma once
// Whole-screen comparisons against dumps checked in under tests/golden/: a
// change anywhere that moves a character or changes a colour shows as a diff
// of NAME.text (the characters) or NAME.attr (the attributes).
//
// SUITE_UPDATE_GOLDEN=1 in the environment writes the dumps from the screens
// instead of comparing (see CONTRIBUTING.md).
#include <gtest/gtest.h>

#include <string>

#include "kits/window_kit/cell_screen.h"
#include "tests/support/vt_screen.h"

namespace testsupport {

// NAME.text: one line per screen line, each cell's character as UTF-8 (code
// page 437 glyphs; byte 0x00 as U+2400, byte 0xFF as U+2423, as both would
// otherwise show as a blank), closed by '|'. NAME.attr: one line per screen
// line, each cell's attribute as two hex digits.
std::string GoldenText(const kit::CellScreen& screen);
std::string GoldenAttributes(const kit::CellScreen& screen);

// Compares both grids with tests/golden/NAME.text and NAME.attr; the failure
// names the first lines that differ.
::testing::AssertionResult MatchesGolden(const kit::CellScreen& screen, const std::string& name);

// The screen of the dumps NAME.text and NAME.attr, read back.
kit::CellScreen GoldenScreen(const std::string& name);

// How a terminal shows a screen's colours, compared with
// tests/golden/NAME.colours: first each look that occurs, as a letter with
// its foreground and background (ANSI numbers, palette entries p123 or RGB
// values #RRGGBB; b for bold), in the order they first occur, then one line
// of letters per screen line.
::testing::AssertionResult MatchesGoldenColours(const testsupport::VtScreen& vt, const std::string& name);

}  // namespace testsupport
